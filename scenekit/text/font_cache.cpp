#include "scenekit/text/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"

namespace scenekit {

struct FontCache::Library {
    FT_Library freetype = nullptr;
    FcConfig* fontconfig = nullptr;

    Library() {
        if (FT_Init_FreeType(&freetype) != 0) {
            freetype = nullptr;
            log("FontCache: FreeType could not start; labels will be empty");
        }
        fontconfig = FcInitLoadConfigAndFonts();
        if (!fontconfig) {
            log("FontCache: fontconfig could not load its configuration");
            return;
        }
        // The asset pack maps the game's font names to installed fonts.
        if (const auto found = Assets::locate("fonts.conf")) {
            // fontconfig reads relative names against its own folder, not ours.
            std::error_code ec;
            const std::string aliases = std::filesystem::absolute(*found, ec).string();
            if (!FcConfigParseAndLoad(fontconfig, reinterpret_cast<const FcChar8*>(aliases.c_str()),
                                      FcTrue))
                log("FontCache: could not read the font aliases in %s", aliases.c_str());
        }
    }
    ~Library() {
        if (fontconfig) FcConfigDestroy(fontconfig);
        if (freetype) FT_Done_FreeType(freetype);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

FontCache::FontCache() : library_(std::make_unique<Library>()) {
    if (!Service<FontCache>::get()) Service<FontCache>::provide(this);
}

FontCache::~FontCache() {
    faces_.clear();  // faces go before the library that made them
    if (Service<FontCache>::get() == this) Service<FontCache>::provide(nullptr);
}

FontCache* FontCache::get() {
    return Service<FontCache>::get();
}

std::optional<FontFile> FontCache::match(const std::string& family) const {
    if (!library_->fontconfig) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // A weaker second family: an unknown name ends on the default sans font, whatever the
    // configuration does with names it does not know.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(library_->fontconfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(library_->fontconfig, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) {
        int index = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        file = FontFile{reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(found);
    return file;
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
    resolved_.emplace(name, file);
    return file;
}

FontFace* FontCache::face(const std::string& name, float pixelSize) {
    const auto file = resolve(name);
    if (!file || !std::isfinite(pixelSize) || pixelSize <= 0) return nullptr;
    const long size26 = std::lround(pixelSize * 64);
    const auto key = std::make_tuple(file->path, file->faceIndex, size26);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    if (failed_.count({file->path, file->faceIndex})) return nullptr;
    std::string error;
    auto opened = FontFace::open(library_->freetype, file->path, file->faceIndex,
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
