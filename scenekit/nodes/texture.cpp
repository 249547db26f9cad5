// SPDX-License-Identifier: MIT
#include "scenekit/nodes/texture.h"

#include <fstream>
#include <iterator>

#include "scenekit/base/allocator.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/nodes/image_png.h"

namespace scenekit {
namespace {

// Makes textures from raw pixels, PNG bytes or asset files, and keeps them in a cache keyed by
// name. An image read from a file goes through fromDecoded, whether load decoded it on the spot or
// the prefetcher did so earlier, and only that route marks it as reloadable. A scene change runs
// the plan again, lets unneeded textures go and then hands the names still missing to the
// prefetcher. The counter here numbers each built texture from 1, so the pixels of two textures
// never share a generation.
unsigned long nextGeneration() {
    static unsigned long counter = 0;
    return ++counter;
}

// Nobody draws a cached texture when the cache's reference (and the renderer's, with its GPU
// copy) is all there is.
bool onlyCacheHolds(const Texture2D& texture) {
    // With one GPU copy the limit is 2: the cache and the renderer alone pass, while a sprite's
    // extra reference makes 3 and keeps the texture.
    return texture.referenceCount() <= 1u + texture.gpuCopies();
}

// Gives a handle's object to the autorelease pool, the factories' way of returning it.
Texture2D* autoreleased(const RefPtr<Texture2D>& texture) {
    if (!texture) return nullptr;
    // The pool will release one reference later. This retain supplies it, so the handle's own
    // reference is not the one given up.
    texture->retain();
    texture->autorelease();
    return texture.get();
}

}  // namespace

// ---- Texture2D ----

RefPtr<Texture2D> Texture2D::make(int width, int height, std::vector<std::uint8_t> rgba,
                                  std::string name) {
    // Negative sides become 0 before the cast, since -1 would turn into a huge unsigned number. A
    // 2 x 3 image must bring exactly 24 bytes.
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t h = height > 0 ? static_cast<std::size_t>(height) : 0;
    if (w == 0 || h == 0 || rgba.size() != w * h * 4) {
        log("Texture2D: %d x %d pixels need %zu bytes of RGBA, got %zu", width, height, w * h * 4,
            rgba.size());
        return nullptr;
    }
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->name_ = std::move(name);
    texture->generation_ = nextGeneration();
    return texture;
}

RefPtr<Texture2D> Texture2D::load(const std::string& file, std::string& why) {
    const auto bytes = Assets::read(file);
    if (!bytes) {
        why = "not found in the asset folder";
        return nullptr;
    }
    auto image = decodePNG(*bytes, &why);
    if (!image) return nullptr;
    FrameWork::count(frameWork().imagesDecoded);
    // Counted before fromDecoded, which moves the pixels out of the image.
    FrameWork::count(frameWork().imageBytesDecoded, image->rgba.size());
    return fromDecoded(*image, file);
}

// Empties image.rgba into the texture. The file name has to become the texture's name, because
// ensurePixels reads the file again through name_.
RefPtr<Texture2D> Texture2D::fromDecoded(DecodedImage& image, const std::string& file) {
    RefPtr<Texture2D> texture = make(image.width, image.height, std::move(image.rgba), file);
    if (texture) {
        texture->opaque_ = image.opaque;
        texture->fromFile_ = true;
    }
    return texture;
}

void Texture2D::dropPixels() {
    // Swapping with an empty temporary frees the memory at once, where clear() would keep the
    // capacity. Textures not made from a file keep their pixels, as nothing could bring them back.
    if (fromFile_) std::vector<std::uint8_t>().swap(pixels_);
}

bool Texture2D::ensurePixels(std::string& why) {
    if (!pixels_.empty()) return true;
    if (!fromFile_) {
        why = "its pixels are gone";
        return false;
    }
    const auto bytes = Assets::read(name_);
    if (!bytes) {
        why = "not found in the asset folder";
        return false;
    }
    auto image = decodePNG(*bytes, &why);
    if (!image) return false;
    // The size was fixed when the texture was made, so pixels of another size would no longer
    // match width_ and height_. pixels_ is assigned only after this check, and a failed reload
    // leaves it empty.
    if (image->width != width_ || image->height != height_) {
        why = "the file now holds another picture";
        return false;
    }
    FrameWork::count(frameWork().imagesDecoded);
    FrameWork::count(frameWork().imageBytesDecoded, image->rgba.size());
    pixels_ = std::move(image->rgba);
    return true;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                       std::string name) {
    return autoreleased(make(width, height, std::move(rgba), std::move(name)));
}

// Takes the raw pixel route, so the texture is not reloadable, keeps its pixels through dropPixels
// and reports isOpaque() as false even if the PNG has no transparency. Bad bytes give null without
// a log line here.
Texture2D* Texture2D::createWithPNG(const std::vector<std::uint8_t>& bytes, std::string name) {
    auto image = decodePNG(bytes);
    if (!image) return nullptr;
    return createWithPixels(image->width, image->height, std::move(image->rgba), std::move(name));
}

Texture2D* Texture2D::createWithFile(const std::string& file) {
    std::string why;
    RefPtr<Texture2D> texture = load(file, why);
    if (!texture) log("Cannot load image \"%s\": %s", file.c_str(), why.c_str());
    return autoreleased(texture);
}

// ---- TextureCache ----

TextureCache::~TextureCache() = default;

void TextureCache::decodeAhead(PicturePlan plan) {
    plan_ = std::move(plan);
    const std::filesystem::path& folder = Assets::root();
    // A prefetcher is tied to one folder and is replaced when the asset root changes. Otherwise
    // the present one stays and only its list of wanted files is renewed.
    if (!prefetcher_ || prefetcher_->folder() != folder) {
        // Runs on the workers, so it stops at decoded pixels and touches neither the cache nor any
        // texture. The texture is made later, in loadFile.
        auto decode = [](const std::filesystem::path& path) {
            DecodedAhead result;
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                result.why = "not found in the asset folder";  // as Assets::read would have it
                return result;
            }
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            result.image = decodePNG(bytes, &result.why);
            if (result.image) FrameWork::count(frameWork().imagesDecodedAhead);
            return result;
        };
        DecodeAhead<DecodedAhead>::Budget budget;
        // The budget is copied here, so a later setDecodeAheadBudget takes effect only when the
        // next prefetcher is built.
        budget.bytes = budget_;
        budget.estimate = [](const std::filesystem::path& path) -> std::size_t {
            std::uint8_t head[24] = {};
            // Reads just the head of the file to learn the decoded size without decoding. gcount
            // passes on the bytes really read, so a shorter file gives a shorter span and not one
            // padded with zeros.
            std::ifstream in(path, std::ios::binary);
            in.read(reinterpret_cast<char*>(head), sizeof head);
            // Not a picture: decoding it fails at once and holds nothing.
            return decodedSizeOfPNG({head, static_cast<std::size_t>(in.gcount())});
        };
        budget.held = [](const DecodedAhead& result) -> std::size_t {
            return result.image ? result.image->rgba.size() : 0;
        };
        prefetcher_ = std::make_unique<DecodeAhead<DecodedAhead>>(
            folder, std::vector<std::string>{}, decode, 2, std::move(budget));
    }
    // Before any scene has started, the plan is asked with null for the first pictures. Afterwards
    // toCome_ still holds the running scene's list, which is what a new folder's prefetcher should
    // get.
    if (!sceneSeen_ && plan_) toCome_ = plan_(nullptr);
    wantAhead();
}

void TextureCache::sceneStarted(const Scene* running) {
    if (!plan_) return;
    sceneSeen_ = true;
    toCome_ = plan_(running);
    const std::unordered_set<std::string> wanted(toCome_.begin(), toCome_.end());
    // A texture outside the plan still stays while something besides the cache and the renderers
    // refers to it. It gets another chance to go at the next scene change.
    std::erase_if(textures_, [&wanted](const auto& entry) {
        return !wanted.count(entry.first) && onlyCacheHolds(*entry.second);
    });
    wantAhead();
    // Comes after the erase, which is what frees the pixels.
    returnFreedMemory();
}

void TextureCache::wantAhead() {
    if (!prefetcher_) return;
    std::vector<std::string> files;
    // Keeps the plan's order, which is the order of need. Names already cached or known to fail
    // are left out, so no worker repeats that work.
    for (const std::string& file : toCome_)
        if (!textures_.count(file) && !failed_.count(file)) files.push_back(file);
    prefetcher_->want(files);
}

std::size_t TextureCache::decodedAheadBytes() const {
    return prefetcher_ ? prefetcher_->heldBytes() : 0;
}

RefPtr<Texture2D> TextureCache::loadFile(const std::string& file, std::string& why) {
    // Only plain names: anything else is not one of the folder's own files.
    if (prefetcher_ && prefetcher_->folder() == Assets::root() &&
        file.find('/') == std::string::npos)
        if (std::optional<DecodedAhead> ahead = prefetcher_->take(file)) {
            // A failure found ahead is final for this call: its reason is passed on and the file
            // is not tried a second time.
            if (!ahead->image) {
                why = ahead->why;
                return nullptr;
            }
            return Texture2D::fromDecoded(*ahead->image, file);
        }
    return Texture2D::load(file, why);
}

// Replaces the earlier set and affects later loads only; textures already cached keep their
// pixels.
void TextureCache::setOnlyMeasured(std::vector<std::string> files) {
    onlyMeasured_ = {std::make_move_iterator(files.begin()), std::make_move_iterator(files.end())};
}

TextureCache* TextureCache::get() {
    return Service<TextureCache>::get();
}

Texture2D* TextureCache::addImage(const std::string& file) {
    // The cache keeps the reference and the caller gets a plain pointer, so whoever needs the
    // texture beyond a later eviction must retain it.
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    std::string why;
    RefPtr<Texture2D> texture = loadFile(file, why);
    if (!texture) {
        // Once per name: a scene that asks for a missing image every frame must not flood the log.
        if (failed_.emplace(file, true).second)
            log("Cannot load image \"%s\": %s", file.c_str(), why.c_str());
        return nullptr;
    }
    // A file that loads after all may be reported again should it fail later.
    failed_.erase(file);
    if (onlyMeasured_.count(file)) texture->dropPixels();
    // Taken before the move below, which leaves the handle empty.
    Texture2D* raw = texture.get();
    textures_.emplace(file, std::move(texture));
    return raw;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    textures_[key] = texture;
    failed_.erase(key);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return onlyCacheHolds(*entry.second); });
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(file);
}

std::size_t TextureCache::totalBytes() const {
    std::size_t total = 0;
    for (const auto& [key, texture] : textures_) total += texture->byteSize();
    return total;
}

void TextureCache::dumpCachedTextureInfo() const {
    for (const auto& [key, texture] : textures_)
        log("\"%s\" rc=%u %d x %d RGBA8 => %zu bytes", key.c_str(), texture->referenceCount(),
            texture->pixelsWide(), texture->pixelsHigh(), texture->byteSize());
    const std::size_t total = totalBytes();
    log("TextureCache: %zu textures, %zu bytes (%.2f MB)", textures_.size(), total,
        static_cast<double>(total) / (1024.0 * 1024.0));
}

// With a cache, repeated calls return the same texture, held by the cache. Without one, each call
// decodes the file anew and the result belongs to the autorelease pool.
Texture2D* loadTexture(const std::string& file) {
    if (TextureCache* cache = TextureCache::get()) return cache->addImage(file);
    return Texture2D::createWithFile(file);
}

}  // namespace scenekit
