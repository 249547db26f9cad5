// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/render/atlas_packer.h"
#include "scenekit/render/gpu_texture.h"
#include "scenekit/render/render_stats.h"

namespace scenekit {

// The GPU copies of the images the renderer draws. An image is uploaded the first time it is
// drawn and again when its generation changes. Small images from files share atlas pages, so
// sprites of many pictures draw with one texture; other images (labels, big pictures) get a
// texture of their own. A page also holds a white block, for plain colour fills.
//
// Images are held while they are on the GPU; at the end of a frame those that nobody else holds
// any more are let go. Images read from files let their pixels go once uploaded, and read them
// again when the context was lost.
//
// Pages are small (4 MiB) and their room is used again as images leave, so the GPU holds little
// more than what the scenes draw. Making a page still costs the driver a page of fresh memory at
// once, too much for a frame that is building a scene: when the pages are nearly full, the next
// one is made at the end of a frame that uploaded nothing. Pages are cleared shelf by shelf as
// images come to them, not whole. When the images left after a scene change fit on fewer pages
// (or leave room that none has) they are packed again, and an empty page is let go once the
// others have room again.
class TextureStore {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxAtlasSide = 256;  // larger images get their own texture
    static constexpr int kPadding = 2;         // edge pixels repeated around each packed image
    // A page is made ahead once no page has this many rows left on top.
    static constexpr int kSpareRows = kPageSide / 4;

    using Reporter = std::function<void(const std::string&)>;
    TextureStore(RenderStats& stats, Reporter report);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Null when the image cannot be put on the GPU (reported once).
    const GpuTexture* find(Texture2D* image);
    // A texture whose coordinates all fall on white pixels.
    const GpuTexture* white();

    void endFrame();
    void dropUnheld();  // lets go of the images nobody else holds any more
    void forget();      // the context is gone, and every texture with it
    void release();     // deletes every texture (the context must be current)

    std::size_t imageCount() const { return entries_.size(); }
    std::size_t pageCount() const { return pages_.size(); }
    // What the GPU holds for the renderer: the atlas pages and the images' own textures.
    std::size_t gpuBytes() const;

private:
    struct Page {
        unsigned id = 0;
        AtlasPacker packer{kPageSide, kPageSide};
        int images = 0;
        long area = 0;        // pixels its images' blocks take
        int clearedRows = 0;  // rows from the top made transparent once, before images came
    };
    struct Entry {
        RefPtr<Texture2D> image;
        unsigned long generation = 0;
        GpuTexture gpu;
        int page = -1;  // -1: a texture of its own, gpu.id
        AtlasSlot slot;
        unsigned long frame = 0;  // the last frame it was drawn in
    };

    bool upload(Entry& entry);
    bool uploadPixels(Entry& entry);
    bool packIntoAtlas(Entry& entry);
    bool uploadAlone(Entry& entry);
    int addPage();
    void addWhite(Page& page);
    void clearNewShelves(Page& page);
    void placeOnPage(Entry& entry, int page, const AtlasSlot& slot);
    static bool hasRoom(const Page& page);
    void makePageAheadOfNeed();
    void repackPages();
    void dropEmptyPages();
    void dropFromPage(Entry& entry);
    int maxTextureSide();

    RenderStats& stats_;
    Reporter report_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<Page> pages_;
    GpuTexture white_;
    int maxSide_ = 0;
    unsigned long frame_ = 1;
    bool released_ = false;  // a picture left a page since the pages were last packed again
    std::vector<std::uint8_t> clearRows_;  // transparent rows the width of a page
};

}  // namespace scenekit
