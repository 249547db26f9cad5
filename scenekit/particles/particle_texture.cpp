// SPDX-License-Identifier: MIT
#include "scenekit/particles/particle_texture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/particles/base64.h"
#include "scenekit/particles/inflate.h"

namespace scenekit {
namespace {

bool isPNG(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// The image file named by the description, if there is one: null with `found` false when no such
// file exists, null with `found` true when it exists but is not an image.
RefPtr<Texture2D> loadNamedFile(const std::string& name, const std::string& file, bool& found) {
    found = false;
    if (name.empty()) return nullptr;
    std::vector<std::string> candidates;
    const auto folder = std::filesystem::path(file).parent_path();
    if (!folder.empty() && std::filesystem::path(name).is_relative()) {
        candidates.push_back((folder / name).generic_string());
    }
    candidates.push_back(name);
    TextureCache* cache = TextureCache::get();
    for (const std::string& candidate : candidates) {
        if (cache) {
            if (Texture2D* cached = cache->textureForKey(candidate)) return cached;
        }
        if (!Assets::locate(candidate)) continue;
        found = true;
        if (cache) return cache->addImage(candidate);  // the cache reports a bad image itself
        const auto bytes = Assets::read(candidate);
        RefPtr<Texture2D> texture = bytes ? Texture2D::createWithPNG(*bytes, candidate) : nullptr;
        if (!texture)
            logOnce("Particle file \"%s\": \"%s\" is not a valid image", file.c_str(),
                    candidate.c_str());
        return texture;
    }
    return nullptr;
}

RefPtr<Texture2D> decodeEmbedded(const ParticleConfig& config, const std::string& file) {
    const char* what = nullptr;
    std::string detail;
    auto bytes = decodeBase64(config.textureImageData);
    if (!bytes) {
        what = "is not valid base64";
    } else if (!isPNG(*bytes)) {
        // Editors compress the image; an image stored as it is works too.
        auto inflated = inflateBounded(*bytes, kMaxEmbeddedImageBytes, &detail);
        if (inflated) {
            bytes = std::move(inflated);
        } else {
            what = "cannot be inflated: ";
        }
    }
    RefPtr<Texture2D> texture;
    if (!what) {
        texture = Texture2D::createWithPNG(*bytes, config.textureFileName);
        if (!texture) what = "is not a PNG image";
    }
    if (what)
        logOnce("Particle file \"%s\": textureImageData %s%s", file.c_str(), what, detail.c_str());
    return texture;
}

}  // namespace

RefPtr<Texture2D> loadParticleTexture(const ParticleConfig& config, const std::string& file) {
    bool found = false;
    if (RefPtr<Texture2D> texture = loadNamedFile(config.textureFileName, file, found)) {
        return texture;
    }
    if (config.textureImageData.empty()) {
        if (config.textureFileName.empty()) {
            logOnce("Particle file \"%s\": names no texture", file.c_str());
        } else if (!found) {
            logOnce("Particle file \"%s\": texture \"%s\" not found and no textureImageData",
                    file.c_str(), config.textureFileName.c_str());
        }
        return nullptr;
    }
    // Embedded images are kept under the texture's name, so the next system made from the same
    // description skips the decoding.
    const std::string key =
        config.textureFileName.empty() ? file + "#textureImageData" : config.textureFileName;
    TextureCache* cache = TextureCache::get();
    if (cache) {
        if (Texture2D* cached = cache->textureForKey(key)) return cached;
    }
    RefPtr<Texture2D> texture = decodeEmbedded(config, file);
    if (texture && cache) cache->addTexture(key, texture);
    return texture;
}

}  // namespace scenekit
