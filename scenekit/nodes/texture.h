// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "scenekit/base/decode_ahead.h"
#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/nodes/image_png.h"

namespace scenekit {

class Scene;

// A decoded image: RGBA8 pixels, rows from the top. The renderer uploads it when it draws.
//
// An image read from the asset folder lets its pixels go once the GPU has its copy (the renderer
// says so with dropPixels) and reads the file again when it needs them back, after a lost
// context: its size, name and generation stay.
class Texture2D : public Ref {
public:
    static Texture2D* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                       std::string name = {});
    // Decodes a PNG held in memory; null when the bytes are not a valid image.
    static Texture2D* createWithPNG(const std::vector<std::uint8_t>& bytes, std::string name = {});
    // Reads an image from the asset folder, bypassing any cache; logs one line and gives null
    // when the file is missing or not a valid image.
    static Texture2D* createWithFile(const std::string& file);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::size_t byteSize() const { return pixels_.size(); }  // the pixels held in memory now
    const std::string& name() const { return name_; }        // the file it came from, if any
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Every pixel's alpha is 255 (known for images decoded from files; others say no).
    bool isOpaque() const { return opaque_; }

    // Whether the pixels can be let go and read again from the file.
    bool canReload() const { return fromFile_; }
    // Lets the pixels go when they can be read again; the GPU's copy is what is drawn.
    void dropPixels();
    // The pixels in memory again, read from the file when they were let go; false (and `why`)
    // when the file no longer gives this image.
    bool ensurePixels(std::string& why);

    // The GPU copies renderers hold (each with a reference), so that the cache can tell when
    // nobody but itself and they hold the image.
    void addGpuCopy() { ++gpuCopies_; }
    void dropGpuCopy() { --gpuCopies_; }
    unsigned gpuCopies() const { return gpuCopies_; }

    // Bumped whenever the pixels change, so the renderer knows to upload again.
    unsigned long generation() const { return generation_; }

private:
    friend class TextureCache;
    Texture2D() = default;
    // These build an image without handing it to the autorelease pool.
    static RefPtr<Texture2D> make(int width, int height, std::vector<std::uint8_t> rgba,
                                  std::string name);
    static RefPtr<Texture2D> load(const std::string& file, std::string& why);  // null: see why
    static RefPtr<Texture2D> fromDecoded(DecodedImage& image, const std::string& file);
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    bool premultiplied_ = false;
    bool opaque_ = false;
    bool fromFile_ = false;
    unsigned gpuCopies_ = 0;
    unsigned long generation_ = 0;
};

// What decoding an image file ahead gives: its pixels, or why there are none.
struct DecodedAhead {
    std::optional<DecodedImage> image;
    std::string why;
};

// Images by file name, loaded from the asset folder once. A file that is missing or not a valid
// image is logged once by name and gives no texture.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The pictures to come for the running scene (none: before the first), in the order they
    // are wanted: its own, then those of the scenes that may follow it.
    using PicturePlan = std::function<std::vector<std::string>(const Scene* running)>;
    // What decode-ahead may hold at most by default: the largest set of pictures to come in the
    // game (the washing machine's later pictures and the clothesline's, 19 MiB), with room.
    static constexpr std::size_t kDefaultDecodeAheadBudget = 24u << 20;

    // Decodes on workers, ahead of need, the pictures `plan` names for the scene running now (the
    // first, before any), within the decode-ahead budget; again for each scene that starts
    // (sceneStarted). Images asked for later come from there when they are ready. Files no plan
    // names are never decoded ahead. Call again after the asset folder changed.
    void decodeAhead(PicturePlan plan);
    // Only keeps to the plan at each scene change, decoding nothing ahead (where there are no
    // threads): each picture is decoded when first needed.
    void followPlan(PicturePlan plan) { plan_ = std::move(plan); }
    // A scene became the running one: textures that neither it nor the scenes that may follow
    // use are let go, and the pictures to come are decoded ahead in their new order.
    void sceneStarted(const Scene* running);
    void setDecodeAheadBudget(std::size_t bytes) { budget_ = bytes; }
    // Pictures the game only measures and never draws (touch and drop areas): their pixels go as
    // soon as they are loaded, and are read again from the file only if one is drawn after all.
    void setOnlyMeasured(std::vector<std::string> files);
    std::size_t decodeAheadBudget() const { return budget_; }
    std::size_t decodedAheadBytes() const;  // held by decode-ahead now, not yet asked for

    static TextureCache* get();  // the engine's cache (the director provides it)

    Texture2D* addImage(const std::string& file);
    Texture2D* textureForKey(const std::string& file) const;
    void addTexture(const std::string& key, Texture2D* texture);
    void removeAllTextures();
    void removeUnusedTextures();  // those only the cache still holds
    void removeTextureForKey(const std::string& file);
    std::size_t textureCount() const { return textures_.size(); }
    // One line per image with its memory use, then the total, to the log.
    void dumpCachedTextureInfo() const;
    const std::map<std::string, RefPtr<Texture2D>>& textures() const { return textures_; }
    std::size_t totalBytes() const;  // pixels held in memory by the cached textures

private:
    RefPtr<Texture2D> loadFile(const std::string& file, std::string& why);
    void wantAhead();

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::unique_ptr<DecodeAhead<DecodedAhead>> prefetcher_;
    PicturePlan plan_;
    std::vector<std::string> toCome_;  // what the plan named last
    bool sceneSeen_ = false;
    std::size_t budget_ = kDefaultDecodeAheadBudget;
    std::map<std::string, bool> failed_;  // names already reported as unloadable
    std::unordered_set<std::string> onlyMeasured_;
};

// An image by file name: through the engine's cache while a director runs, straight from the asset
// folder otherwise. Null (after one log line) when the file cannot be loaded.
Texture2D* loadTexture(const std::string& file);

}  // namespace scenekit
