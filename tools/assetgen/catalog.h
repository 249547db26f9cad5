// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// What a file is, by its extension.
enum class FileKind { Image, Particle, Sound, Plain };

FileKind fileKindOf(std::string_view name);

// The key=value words of a catalog line's params column.
class Params {
public:
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback = 0) const;
    int integer(const std::string& key, int fallback = 0) const;
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

// One file of the pack.
struct Entry {
    std::string name;          // the file name, placeholders filled in
    std::vector<int> numbers;  // the numbers that filled them, in order
    FileKind kind = FileKind::Plain;
    int width = 0;  // images only
    int height = 0;
    std::string painter;  // how it is made
    Params params;
    std::string shows;  // what it shows (or says, or does), in words
    int line = 0;       // catalog line it came from
};

// One cloth picture number of one set ("coloured" 1..14, "white" 1..15).
struct Cloth {
    std::string set;
    int number = 0;
    std::string kind;     // tshirt, shirt, vest, trousers, shorts, dress, sock, towel
    std::string colour;   // a palette name
    std::string pattern;  // plain, stripes, dots, star, heart
};

struct Catalog {
    std::vector<Entry> entries;
    std::vector<Cloth> clothes;
    std::map<std::string, std::pair<int, int>> clothSizes;  // "view/kind" -> width, height

    const Cloth* cloth(std::string_view set, int number) const;
    const Entry* find(std::string_view name) const;
};

// A catalog that cannot be used, with the line at fault (0 when the file as a whole is).
class CatalogError : public std::runtime_error {
public:
    CatalogError(const std::string& source, int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// Reads a catalog: sections [files], [clothes] and [cloth-sizes]; fields separated by tabs
// (a run of tabs counts as one); '#' starts a comment line. Families ("color_dirty_cloth%d.png"
// with "1..14") are expanded into one entry per file; image sizes "cloth:VIEW" are looked up
// from the cloth table. Throws CatalogError.
Catalog parseCatalog(std::string_view text, const std::string& source = "catalog");
Catalog loadCatalog(const std::filesystem::path& path);

}  // namespace assetgen
