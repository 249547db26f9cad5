// SPDX-License-Identifier: MIT
// The desktop backend of the font cache: FreeType and fontconfig.
#include "scenekit/text/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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

FT_LibraryRec_* FontCache::freetype() const {
    return library_->freetype;
}

}  // namespace scenekit
