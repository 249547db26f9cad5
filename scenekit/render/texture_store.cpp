// SPDX-License-Identifier: MIT
#include "scenekit/render/texture_store.h"

#include <algorithm>
#include <tuple>

#include "scenekit/render/gl.h"

namespace scenekit {
namespace {

constexpr int kWhiteSide = 4;

void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The image with its border pixels repeated `pad` times around it, so that filtering at the
// edge of a packed image never reaches its neighbour.
std::vector<std::uint8_t> padded(const Texture2D& image, int pad) {
    const int w = image.pixelsWide(), h = image.pixelsHigh();
    const int pw = w + 2 * pad, ph = h + 2 * pad;
    const std::uint8_t* src = image.pixels().data();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        // Rows and columns outside the image take the nearest edge pixel. With pad 2 and h 10, y
        // runs from 0 to 13 and sy goes 0, 0, 0, 1 ... 8, 9, 9, 9.
        const int sy = std::clamp(y - pad, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - pad, 0, w - 1);
            const std::uint8_t* s = src + (static_cast<std::size_t>(sy) * w + sx) * 4;
            std::copy(s, s + 4, out.data() + (static_cast<std::size_t>(y) * pw + x) * 4);
        }
    }
    return out;
}

bool overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

TextureStore::TextureStore(RenderStats& stats, Reporter report)
    : stats_(stats), report_(std::move(report)) {}

TextureStore::~TextureStore() {
    release();
}

int TextureStore::maxTextureSide() {
    // Asked once and kept; 0 means not asked yet. forget resets it, since another context may have
    // another limit.
    if (maxSide_ == 0) {
        GLint side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        maxSide_ = side > 0 ? side : 2048;
    }
    return maxSide_;
}

const GpuTexture* TextureStore::find(Texture2D* image) {
    if (!image || image->pixelsWide() <= 0 || image->pixelsHigh() <= 0) return nullptr;
    auto it = entries_.find(image);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        if (entry.frame != frame_) {
            entry.frame = frame_;
            stats_.imageBytes += std::size_t{4} * static_cast<std::size_t>(image->pixelsWide()) *
                                 static_cast<std::size_t>(image->pixelsHigh());
        }
        if (entry.generation == image->generation()) return &entry.gpu;
        // New pixels: into the same place when they fit it, else placed afresh.
        if (!upload(entry)) {
            dropFromPage(entry);
            if (entry.page < 0 && entry.gpu.id) glDeleteTextures(1, &entry.gpu.id);
            image->dropGpuCopy();
            entries_.erase(it);
            return nullptr;
        }
        return &entry.gpu;
    }
    Entry entry;
    entry.image = image;
    if (!upload(entry)) return nullptr;
    entry.frame = frame_;
    stats_.imageBytes += std::size_t{4} * static_cast<std::size_t>(image->pixelsWide()) *
                         static_cast<std::size_t>(image->pixelsHigh());
    image->addGpuCopy();
    return &entries_.emplace(image, std::move(entry)).first->second.gpu;
}

bool TextureStore::upload(Entry& entry) {
    // An image read from a file keeps its pixels only until they are on the GPU.
    std::string why;
    if (!entry.image->ensurePixels(why)) {
        report_("Renderer: image \"" + entry.image->name() +
                "\" cannot be put on the GPU again: " + why + "; it is not drawn");
        return false;
    }
    if (!uploadPixels(entry)) return false;
    entry.image->dropPixels();
    return true;
}

bool TextureStore::uploadPixels(Entry& entry) {
    const Texture2D& image = *entry.image;
    const int w = image.pixelsWide(), h = image.pixelsHigh();
    entry.generation = image.generation();
    entry.gpu.premultiplied = image.hasPremultipliedAlpha();
    const bool small = !image.name().empty() && w <= kMaxAtlasSide && h <= kMaxAtlasSide;
    if (entry.page >= 0) {
        if (small && entry.slot.width == w + 2 * kPadding &&
            entry.slot.height == h + 2 * kPadding) {
            glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(entry.page)].id);
            const auto block = padded(image, kPadding);
            glTexSubImage2D(GL_TEXTURE_2D, 0, entry.slot.x, entry.slot.y, entry.slot.width,
                            entry.slot.height, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
            ++stats_.textureUploads;
            return true;
        }
        dropFromPage(entry);
    }
    const GLuint ownTexture = entry.page < 0 ? entry.gpu.id : 0;
    entry.gpu.opaque = false;
    if (small && packIntoAtlas(entry)) {
        if (ownTexture) glDeleteTextures(1, &ownTexture);  // it had one of its own before
        return true;
    }
    return uploadAlone(entry);
}

bool TextureStore::packIntoAtlas(Entry& entry) {
    const Texture2D& image = *entry.image;
    const int w = image.pixelsWide() + 2 * kPadding, h = image.pixelsHigh() + 2 * kPadding;
    std::optional<AtlasSlot> slot;
    int page = 0;
    for (; page < static_cast<int>(pages_.size()) && !slot; ++page)
        slot = pages_[static_cast<std::size_t>(page)].packer.insert(w, h);
    if (slot) {
        --page;
    } else {
        page = addPage();
        if (page < 0) return false;
        slot = pages_[static_cast<std::size_t>(page)].packer.insert(w, h);
        if (!slot) return false;
    }
    Page& p = pages_[static_cast<std::size_t>(page)];
    clearNewShelves(p);
    glBindTexture(GL_TEXTURE_2D, p.id);
    const auto block = padded(image, kPadding);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, slot->width, slot->height, GL_RGBA,
                    GL_UNSIGNED_BYTE, block.data());
    ++stats_.textureUploads;
    placeOnPage(entry, page, *slot);
    return true;
}

void TextureStore::placeOnPage(Entry& entry, int page, const AtlasSlot& slot) {
    Page& p = pages_[static_cast<std::size_t>(page)];
    ++p.images;
    p.area += long{slot.width} * slot.height;
    entry.page = page;
    entry.slot = slot;
    constexpr float kInv = 1.0f / kPageSide;
    entry.gpu.id = p.id;
    entry.gpu.scaleU = entry.gpu.scaleV = kInv;
    entry.gpu.offsetU = static_cast<float>(slot.x + kPadding) * kInv;
    entry.gpu.offsetV = static_cast<float>(slot.y + kPadding) * kInv;
}

bool TextureStore::uploadAlone(Entry& entry) {
    const Texture2D& image = *entry.image;
    const int w = image.pixelsWide(), h = image.pixelsHigh();
    if (w > maxTextureSide() || h > maxTextureSide()) {
        report_("Renderer: image \"" + image.name() + "\" (" + std::to_string(w) + " x " +
                std::to_string(h) + ") is larger than the GPU takes (" +
                std::to_string(maxTextureSide()) + "); it is not drawn");
        return false;
    }
    if (!entry.gpu.id || entry.page >= 0) {
        GLuint id = 0;
        glGenTextures(1, &id);
        if (!id) return false;
        entry.gpu.id = id;
    }
    entry.page = -1;
    glBindTexture(GL_TEXTURE_2D, entry.gpu.id);
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    ++stats_.textureUploads;
    entry.gpu.scaleU = 1.0f / static_cast<float>(w);
    entry.gpu.scaleV = 1.0f / static_cast<float>(h);
    entry.gpu.offsetU = entry.gpu.offsetV = 0;
    // Atlas pages hold pictures with and without alpha; a picture of its own may be drawn
    // without blending.
    entry.gpu.opaque = image.isOpaque();
    return true;
}

// Returns the new page's index, or -1 when the GPU cannot take a page of this size or gives no id.
// Small images then get textures of their own.
int TextureStore::addPage() {
    if (kPageSide > maxTextureSide()) return -1;
    Page page;
    glGenTextures(1, &page.id);
    if (!page.id) return -1;
    glBindTexture(GL_TEXTURE_2D, page.id);
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No pixels yet: shelves are cleared as they open (clearNewShelves), so that no frame sends a
    // whole page.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ++stats_.textureUploads;
    pages_.push_back(std::move(page));
    // Only the first page carries the white block, so white_ needs a single id and position.
    if (pages_.size() == 1) addWhite(pages_.front());
    return static_cast<int>(pages_.size()) - 1;
}

void TextureStore::addWhite(Page& page) {
    // The first block of the first page, for as long as the page lives.
    const auto slot = page.packer.insert(kWhiteSide, kWhiteSide);
    clearNewShelves(page);
    glBindTexture(GL_TEXTURE_2D, page.id);
    // The block is 4 x 4 and is sampled where its four middle pixels meet, so linear filtering
    // mixes white with white and needs no padding.
    const std::vector<std::uint8_t> block(kWhiteSide * kWhiteSide * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, kWhiteSide, kWhiteSide, GL_RGBA,
                    GL_UNSIGNED_BYTE, block.data());
    ++stats_.textureUploads;
    white_.id = page.id;
    white_.scaleU = white_.scaleV = 0;  // every point samples the middle of the block
    white_.offsetU = (static_cast<float>(slot->x) + kWhiteSide / 2.0f) / kPageSide;
    white_.offsetV = (static_cast<float>(slot->y) + kWhiteSide / 2.0f) / kPageSide;
    white_.premultiplied = false;  // straight, like images: fills batch with sprites
}

void TextureStore::clearNewShelves(Page& page) {
    // Transparent before images come. Room an image gave back keeps its pixels: the padding
    // keeps filtering from reaching them. (Cleared from here: a page the GPU drew into once
    // samples slower on llvmpipe for the rest of the run.)
    constexpr int kRowsAtOnce = 32;
    // Shelves open downwards, so the rows from clearedRows to the used height are the new ones.
    // With 0 cleared and 70 used, strips of 32, 32 and 6 rows are sent.
    const int used = page.packer.usedHeight();
    if (used <= page.clearedRows) return;
    if (clearRows_.empty())
        clearRows_.assign(static_cast<std::size_t>(kPageSide) * kRowsAtOnce * 4, 0);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = page.clearedRows; y < used; y += kRowsAtOnce)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kPageSide, std::min(kRowsAtOnce, used - y), GL_RGBA,
                        GL_UNSIGNED_BYTE, clearRows_.data());
    page.clearedRows = used;
}

void TextureStore::makePageAheadOfNeed() {
    if (pages_.empty() || stats_.textureUploads > 0) return;
    for (const Page& page : pages_)
        if (hasRoom(page)) return;
    addPage();
}

const GpuTexture* TextureStore::white() {
    // Asking for white makes the first page when there is none; null means that no page can be
    // made.
    if (pages_.empty() && addPage() < 0) return nullptr;
    return &white_;
}

void TextureStore::dropFromPage(Entry& entry) {
    if (entry.page < 0) return;
    Page& page = pages_[static_cast<std::size_t>(entry.page)];
    page.packer.remove(entry.slot);
    --page.images;
    released_ = true;
    page.area -= long{entry.slot.width} * entry.slot.height;
    entry.page = -1;
    entry.gpu.id = 0;
}

std::size_t TextureStore::gpuBytes() const {
    std::size_t bytes = pages_.size() * std::size_t{kPageSide} * kPageSide * 4;
    for (const auto& [image, entry] : entries_)
        if (entry.page < 0)
            bytes += std::size_t{4} * static_cast<std::size_t>(image->pixelsWide()) *
                     static_cast<std::size_t>(image->pixelsHigh());
    return bytes;
}

void TextureStore::dropUnheld() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.image->referenceCount() > 1) {
            ++it;
            continue;
        }
        entry.image->dropGpuCopy();
        if (entry.page >= 0)
            dropFromPage(entry);
        else if (entry.gpu.id)
            glDeleteTextures(1, &entry.gpu.id);
        it = entries_.erase(it);
    }
}

void TextureStore::endFrame() {
    ++frame_;
    dropUnheld();
    repackPages();
    dropEmptyPages();
    makePageAheadOfNeed();
}

bool TextureStore::hasRoom(const Page& page) {
    return kPageSide - page.packer.usedHeight() >= kSpareRows;
}

void TextureStore::repackPages() {
    // After a scene change the pages keep the pictures that later scenes still show, spread
    // over rows the last scene's pictures left: packed again from empty (copied on the GPU, as
    // their pixels are gone) when that saves a page or leaves room that none has now, so that
    // no page need be kept spare. In a frame that uploaded nothing, like making a page, after
    // pictures went.
    if (!released_ || stats_.textureUploads > 0) return;
    released_ = false;
#ifdef __EMSCRIPTEN__
    // WebGL reads pixels back by waiting on the browser's GPU process, a stall in the frame (and a
    // headless Chromium's software GL has stopped for good in one): the browser keeps its pages.
    return;
#endif
    const auto inUse =
        static_cast<std::size_t>(1 + std::count_if(pages_.begin() + 1, pages_.end(),
                                                   [](const Page& p) { return p.images > 0; }));
    bool roomNow = false;  // on a page in use: an empty one goes once another has room
    for (std::size_t i = 0; i < pages_.size(); ++i)
        roomNow = roomNow || ((i == 0 || pages_[i].images > 0) && hasRoom(pages_[i]));
    if (inUse < 2 && roomNow) return;
    std::vector<Entry*> moving;
    for (auto& [image, entry] : entries_)
        if (entry.page >= 0) moving.push_back(&entry);
    // The tallest first, for the packing; in an order of their own, not the map's.
    std::sort(moving.begin(), moving.end(), [](const Entry* a, const Entry* b) {
        const AtlasSlot &x = a->slot, &y = b->slot;
        return std::tie(y.height, a->page, x.y, x.x) < std::tie(x.height, b->page, y.y, y.x);
    });
    std::vector<AtlasPacker> packers(1, AtlasPacker(kPageSide, kPageSide));
    packers.front().insert(kWhiteSide, kWhiteSide);  // where the white block is
    std::vector<std::pair<int, AtlasSlot>> places;
    for (const Entry* entry : moving) {
        std::optional<AtlasSlot> slot;
        int to = 0;
        for (; to < static_cast<int>(packers.size()) && !slot; ++to)
            slot =
                packers[static_cast<std::size_t>(to)].insert(entry->slot.width, entry->slot.height);
        if (!slot) {
            if (packers.size() + 1 > inUse) return;
            packers.emplace_back(kPageSide, kPageSide);
            slot = packers.back().insert(entry->slot.width, entry->slot.height);
            if (!slot) return;
            to = static_cast<int>(packers.size());
        }
        places.emplace_back(to - 1, *slot);
    }
    const bool room = std::any_of(packers.begin(), packers.end(), [](const AtlasPacker& p) {
        return kPageSide - p.usedHeight() >= kSpareRows;
    });
    if (packers.size() == inUse && (roomNow || !room)) return;  // nothing gained

    // Each block to its new place, read from the old one (rows read as they were sent) only
    // just before something is written over it, so that few are held at once.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLuint attached = 0;
    auto attach = [this, &attached](int page) {
        if (attached == pages_[static_cast<std::size_t>(page)].id) return;
        attached = pages_[static_cast<std::size_t>(page)].id;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, attached, 0);
    };
    attach(0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        std::vector<std::vector<std::uint8_t>> blocks(moving.size());
        std::vector<bool> read(moving.size(), false);
        auto readBlock = [&](std::size_t i) {
            const AtlasSlot& old = moving[i]->slot;
            attach(moving[i]->page);
            blocks[i].resize(std::size_t{4} * static_cast<std::size_t>(old.width) *
                             static_cast<std::size_t>(old.height));
            glReadPixels(old.x, old.y, old.width, old.height, GL_RGBA, GL_UNSIGNED_BYTE,
                         blocks[i].data());
            read[i] = true;
        };
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            Page& p = pages_[page];
            p.images = 0;
            p.area = 0;
            p.packer = page < packers.size() ? packers[page] : AtlasPacker(kPageSide, kPageSide);
            if (page < packers.size()) clearNewShelves(p);  // rows no block was ever on
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (std::size_t i = 0; i < moving.size(); ++i) {
            const auto& [page, slot] = places[i];
            if (moving[i]->page == page && moving[i]->slot == slot) {  // stays where it is
                placeOnPage(*moving[i], page, slot);
                continue;
            }
            for (std::size_t j = i; j < moving.size(); ++j)
                if (!read[j] &&
                    (j == i || (moving[j]->page == page && overlap(moving[j]->slot, slot))))
                    readBlock(j);
            glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].id);
            glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, slot.width, slot.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, blocks[i].data());
            std::vector<std::uint8_t>().swap(blocks[i]);
            ++stats_.textureUploads;
            placeOnPage(*moving[i], page, slot);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
}

void TextureStore::dropEmptyPages() {
    // An empty page goes once another has room again (else it is the one made ahead): the
    // first stays, as it holds the white block.
    auto roomBesides = [this](std::size_t page) {
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (i != page && hasRoom(pages_[i])) return true;
        return false;
    };
    for (std::size_t page = pages_.size(); page-- > 1;) {
        if (pages_[page].images > 0 || !roomBesides(page)) continue;
        glDeleteTextures(1, &pages_[page].id);
        pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(page));
        for (auto& [image, entry] : entries_)
            if (entry.page > static_cast<int>(page)) --entry.page;
    }
}

void TextureStore::forget() {
    for (auto& [image, entry] : entries_) entry.image->dropGpuCopy();
    entries_.clear();
    pages_.clear();
    white_ = {};
    maxSide_ = 0;
}

void TextureStore::release() {
    // Packed entries are passed over because their id is the page's, which the next loop deletes
    // once.
    for (auto& [image, entry] : entries_)
        if (entry.page < 0 && entry.gpu.id) glDeleteTextures(1, &entry.gpu.id);
    for (Page& page : pages_) glDeleteTextures(1, &page.id);
    forget();
}

}  // namespace scenekit
