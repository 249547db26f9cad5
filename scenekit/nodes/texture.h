#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenekit/base/decode_ahead.h"
#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/nodes/image_png.h"

namespace scenekit {

// A decoded image: RGBA8 pixels, rows from the top. The renderer uploads it when it draws.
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
    std::size_t byteSize() const { return pixels_.size(); }
    const std::string& name() const { return name_; }  // the file it came from, if any
    bool hasPremultipliedAlpha() const { return premultiplied_; }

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

    // Starts decoding every image of the asset folder on workers (once; again after the folder
    // changed). Images asked for later come from there when they are ready.
    void prefetchAssetFolder();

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
    std::size_t totalBytes() const;

private:
    RefPtr<Texture2D> loadFile(const std::string& file, std::string& why);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::unique_ptr<DecodeAhead<DecodedAhead>> prefetcher_;
    std::map<std::string, bool> failed_;  // names already reported as unloadable
};

// An image by file name: through the engine's cache while a director runs, straight from the asset
// folder otherwise. Null (after one log line) when the file cannot be loaded.
Texture2D* loadTexture(const std::string& file);

}  // namespace scenekit
