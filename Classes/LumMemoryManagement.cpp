// SPDX-License-Identifier: MIT
#include "LumMemoryManagement.h"

#include "scenekit/nodes/texture.h"

using scenekit::TextureCache;

// Passes each request to the shared texture cache, looked up anew in every call and tested for
// null first. The methods range from dropping all textures to dropping one by its file key.
void LumMemoryManagement::releaseAllImageCatch() {
    if (TextureCache* cache = TextureCache::get()) cache->removeAllTextures();
}

void LumMemoryManagement::releaseUnusedImageCatch() {
    if (TextureCache* cache = TextureCache::get()) cache->removeUnusedTextures();
}

// The file name is the cache key, so it has to match the key the texture was cached under.
void LumMemoryManagement::releaseImageCatchForName(const std::string& file) {
    if (TextureCache* cache = TextureCache::get()) cache->removeTextureForKey(file);
}

void LumMemoryManagement::fetchImageCatchMemory() {
    if (TextureCache* cache = TextureCache::get()) cache->dumpCachedTextureInfo();
}
