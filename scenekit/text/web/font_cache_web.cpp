// SPDX-License-Identifier: MIT
// The font cache's backend in the browser build: there is no fontconfig and no installed font,
// so every font comes from the asset pack. The web host's pack holds each font name the game asks
// for as NAME.ttf / NAME.otf, found before any match, and the default face as "default-sans.ttf".
#include "scenekit/base/assets.h"
#include "scenekit/base/service.h"
#include "scenekit/text/font_cache.h"

namespace scenekit {

struct FontCache::Library {};  // stb_truetype needs no library object

FontCache::FontCache() : library_(std::make_unique<Library>()) {
    if (!Service<FontCache>::get()) Service<FontCache>::provide(this);
}

FontCache::~FontCache() {
    faces_.clear();
    if (Service<FontCache>::get() == this) Service<FontCache>::provide(nullptr);
}

std::optional<FontFile> FontCache::match(const std::string&) const {
    if (auto path = Assets::locate("default-sans.ttf")) return FontFile{path->string(), 0};
    return std::nullopt;
}

FT_LibraryRec_* FontCache::freetype() const {
    return nullptr;
}

}  // namespace scenekit
