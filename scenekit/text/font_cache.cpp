// SPDX-License-Identifier: MIT
#include "scenekit/text/font_cache.h"

#include <cmath>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"

// What does not depend on the font library: names resolved once and faces kept. The library,
// the construction and the family match are the backend's (font_cache_fontconfig.cpp, web/).

namespace scenekit {

// Turns a font name and pixel size into a shared face in two cached steps: resolve() maps the name
// to a file and face index, and face() opens that file once per size. The cache owns the faces it
// returns, so pointers from face() die with removeAllFaces() or with the cache.
FontCache* FontCache::get() {
    return Service<FontCache>::get();
}

std::optional<FontFile> FontCache::resolve(const std::string& name) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    std::optional<FontFile> file;
    for (const char* suffix : {"", ".ttf", ".otf"}) {
        if (auto path = Assets::locate(name + suffix)) {
            file = FontFile{path->string(), 0};
            break;
        }
    }
    if (!file) file = match(name);
    if (!file) log("FontCache: no installed font for \"%s\", not even a default one", name.c_str());
    // A failed lookup is stored as well, as an empty optional, so later calls with that name
    // neither search nor log again.
    resolved_.emplace(name, file);
    return file;
}

FontFace* FontCache::face(const std::string& name, float pixelSize) {
    const auto file = resolve(name);
    if (!file || !std::isfinite(pixelSize) || pixelSize <= 0) return nullptr;
    // Sizes are keyed in 1/64 pixel: 12 and 12.001 both give 768 and share one face.
    const long size26 = std::lround(pixelSize * 64);
    const auto key = std::make_tuple(file->path, file->faceIndex, size26);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    // Failures are kept per file and index, whatever the size, which limits the log to one line.
    if (failed_.count({file->path, file->faceIndex})) return nullptr;
    std::string error;
    auto opened = FontFace::open(freetype(), file->path, file->faceIndex,
                                 static_cast<float>(size26) / 64, &error);
    if (!opened) {
        log("FontCache: cannot load font \"%s\" from %s: %s", name.c_str(), file->path.c_str(),
            error.c_str());
        failed_.insert({file->path, file->faceIndex});
        return nullptr;
    }
    return faces_.emplace(key, std::move(opened)).first->second.get();
}

}  // namespace scenekit
