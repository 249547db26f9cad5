// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "scenekit/text/font_face.h"

namespace scenekit {

// Where a font name leads: a file and the face inside it.
struct FontFile {
    std::string path;
    int faceIndex = 0;
    bool operator==(const FontFile&) const = default;
};

// The text system's fonts: one FreeType library, font names resolved once, and faces kept by file
// and size. While it lives it is the engine's font cache (FontCache::get()), unless another one
// was made first.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    static FontCache* get();

    // A font file in the asset folder (the name itself, or with ".ttf" / ".otf"), else the
    // installed font fontconfig picks for the family name, else the default sans font.
    std::optional<FontFile> resolve(const std::string& name);
    // The face for a font name at a pixel size; null when it cannot be loaded (logged once per
    // file).
    FontFace* face(const std::string& name, float pixelSize);

    std::size_t faceCount() const { return faces_.size(); }
    void removeAllFaces() { faces_.clear(); }

private:
    std::optional<FontFile> match(const std::string& family) const;
    FT_LibraryRec_* freetype() const;  // what the backend opens faces with

    struct Library;
    std::unique_ptr<Library> library_;
    std::map<std::string, std::optional<FontFile>> resolved_;
    std::map<std::tuple<std::string, int, long>, std::unique_ptr<FontFace>> faces_;
    std::set<std::pair<std::string, int>> failed_;
};

}  // namespace scenekit
