// SPDX-License-Identifier: MIT
#include "tools/assetgen/catalog.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/assetgen/name_pattern.h"

namespace assetgen {
namespace {

// Turns tab-separated catalog text into a Catalog of file entries, cloth pictures and cloth sizes.
// parseCatalog works in two passes: the first checks sections, stores cloth rows at once and sets
// [files] rows aside, and the second expands those rows into entries. That order lets a [files]
// row refer to cloths and sizes written further down. A row that breaks a rule here ends the parse
// with a CatalogError naming source and line, so no half-filled Catalog is returned. loadCatalog
// reads a file into memory and hands the text on.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Succeeds only when the whole text is one number: "12" passes, "12x" fails because from_chars
// stops at the x, and so do an empty text, a leading space and a value too big for int. `out` may
// already hold 12 after the failed "12x", so ignore it on false.
bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Strips spaces and the '\r' of Windows line ends, but leaves tabs alone because they separate
// fields. The result is a view into the caller's text.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Fields separated by runs of tabs.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == '\t') ++i;
        // Tabs at the end of a line lead here; without this check they would add an empty last
        // field and upset the field counts.
        if (i >= line.size()) break;
        const std::size_t end = line.find('\t', i);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        out.emplace_back(trim(line.substr(i, stop - i)));
        i = stop;
    }
    return out;
}

// "key=value key2="two words"".
Params parseParams(std::string_view text, const std::string& source, int line) {
    Params params;
    // A lone "-" marks an empty column, since two tabs in a row count as a single separator.
    if (text == "-") return params;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const std::size_t eq = text.find('=', i);
        const std::size_t space = text.find(' ', i);
        // The '=' must come before the next space. In "big a=1" the space is at 3 and the '=' at
        // 5, so "big" is refused instead of "big a" becoming a key.
        if (eq == std::string_view::npos || (space != std::string_view::npos && space < eq)) {
            throw CatalogError(source, line,
                               "a param is not key=value: \"" + std::string(text.substr(i)) + "\"");
        }
        const std::string key(text.substr(i, eq - i));
        std::size_t v = eq + 1;
        std::string value;
        // Quotes let a value hold spaces and '='. There is no escape sign, so the next quote
        // always ends the value.
        if (v < text.size() && text[v] == '"') {
            const std::size_t close = text.find('"', v + 1);
            if (close == std::string_view::npos) {
                throw CatalogError(source, line, "unclosed quote in params");
            }
            value = std::string(text.substr(v + 1, close - v - 1));
            i = close + 1;
        } else {
            // An unquoted value runs to the next space and may be empty: "a= b=1" gives a an empty
            // text.
            const std::size_t stop = text.find(' ', v);
            value =
                std::string(text.substr(v, stop == std::string_view::npos ? text.npos : stop - v));
            i = stop == std::string_view::npos ? text.size() : stop;
        }
        if (key.empty()) throw CatalogError(source, line, "a param has no key");
        // Checked before `set`, which would silently replace the earlier value.
        if (params.has(key)) throw CatalogError(source, line, "param \"" + key + "\" repeats");
        params.set(key, value);
    }
    return params;
}

// Both sides must be 1 to 4096. The text is split at the first 'x', so "64x64x2" fails on "64x2".
// As with parseInt, w and h can be changed even when the result is false.
bool parseSize(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && parseInt(text.substr(0, x), w) &&
           parseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// A [files] row kept for the second pass, with its line number so that later errors can still
// point at it.
struct FileLine {
    std::vector<std::string> f;
    int line;
};

}  // namespace

// The comparison is case-sensitive: "a.png" is an Image, "a.PNG" is Plain.
FileKind fileKindOf(std::string_view name) {
    if (endsWith(name, ".png")) return FileKind::Image;
    if (endsWith(name, ".plist")) return FileKind::Particle;
    if (endsWith(name, ".mp3") || endsWith(name, ".m4a")) return FileKind::Sound;
    return FileKind::Plain;
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Reads the number at the front and ignores what follows a space, so "0.5 wide" gives 0.5. A
// missing key or a text without a number gives the fallback.
double Params::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    std::istringstream in(it->second);
    double v = 0;
    return (in >> v) ? v : fallback;
}

// Stricter than `number`: the whole value must be an integer, so "3.5" gives the fallback.
int Params::integer(const std::string& key, int fallback) const {
    int v = 0;
    auto it = values_.find(key);
    return it != values_.end() && parseInt(it->second, v) ? v : fallback;
}

// The pointer refers into `clothes` and goes stale once that vector grows or the Catalog is
// destroyed.
const Cloth* Catalog::cloth(std::string_view set, int number) const {
    for (const Cloth& c : clothes) {
        if (c.set == set && c.number == number) return &c;
    }
    return nullptr;
}

const Entry* Catalog::find(std::string_view name) const {
    for (const Entry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// Gives "source:12: what", or "source: what" when line is 0.
CatalogError::CatalogError(const std::string& source, int line, const std::string& what)
    : std::runtime_error(source + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what),
      line_(line) {}

Catalog parseCatalog(std::string_view text, const std::string& source) {
    Catalog catalog;
    std::vector<FileLine> fileLines;
    std::string section;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        // With no newline left, pos moves past size, which is what ends the `<=` loop.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view line = trim(raw);
        while (!line.empty() && line.front() == '\t') line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            section = std::string(line);
            if (section != "[files]" && section != "[clothes]" && section != "[cloth-sizes]") {
                throw CatalogError(source, lineNo, "unknown section " + section);
            }
            continue;
        }
        std::vector<std::string> f = fields(raw);
        if (section == "[files]") {
            if (f.size() != 6) {
                throw CatalogError(source, lineNo,
                                   "a file line has 6 fields (name, numbers, size, painter, "
                                   "params, shows), this one has " +
                                       std::to_string(f.size()));
            }
            // Not expanded yet, because the cloth tables may still be incomplete.
            fileLines.push_back({std::move(f), lineNo});
        } else if (section == "[clothes]") {
            Cloth c;
            if (f.size() != 5 || !parseInt(f[1], c.number) || c.number <= 0) {
                throw CatalogError(source, lineNo,
                                   "a cloth line is: set, number, kind, colour, pattern");
            }
            c.set = f[0];
            c.kind = f[2];
            c.colour = f[3];
            c.pattern = f[4];
            // Set and number together identify a cloth; `cloth` returns the first match, so a
            // second one could not be reached.
            if (catalog.cloth(c.set, c.number)) {
                throw CatalogError(source, lineNo, "cloth " + c.set + " " + f[1] + " repeats");
            }
            catalog.clothes.push_back(std::move(c));
        } else if (section == "[cloth-sizes]") {
            int w = 0;
            int h = 0;
            if (f.size() != 3 || !parseSize(f[2], w, h)) {
                throw CatalogError(source, lineNo, "a cloth size line is: view, kind, WxH");
            }
            // A repeated view and kind replaces the earlier size.
            catalog.clothSizes[f[0] + "/" + f[1]] = {w, h};
        } else {
            throw CatalogError(source, lineNo, "a line before the first section");
        }
    }

    std::set<std::string> seen;
    for (const FileLine& fl : fileLines) {
        const std::vector<std::string>& f = fl.f;
        std::vector<std::string> names;
        try {
            // expandNames knows nothing of the catalog, so its invalid_argument is rethrown with
            // the line number added.
            names = expandNames(f[0], f[1]);
        } catch (const std::invalid_argument& e) {
            throw CatalogError(source, fl.line, f[0] + ": " + e.what());
        }
        const Params params = parseParams(f[4], source, fl.line);
        std::vector<std::vector<int>> lists;
        if (f[1] != "-") {
            std::istringstream in(f[1]);
            std::string part;
            while (in >> part) lists.push_back(parseNumberList(part));
        }
        // combos[i] must belong to names[i]: combinations has to give the same count and order as
        // expandNames, also when the numbers column is "-" and `lists` is empty.
        const std::vector<std::vector<int>> combos = combinations(lists);
        for (std::size_t i = 0; i < names.size(); ++i) {
            Entry e;
            e.name = names[i];
            e.numbers = combos[i];
            e.kind = fileKindOf(e.name);
            e.painter = f[3];
            e.params = params;
            e.shows = f[5];
            e.line = fl.line;
            if (e.kind == FileKind::Image) {
                // The size depends on the cloth's kind. For "cloth:line", the `set` param and the
                // entry's first number pick a cloth; if that is a sock, the size is looked up
                // under "line/sock".
                if (f[2].rfind("cloth:", 0) == 0) {
                    const std::string set = params.text("set");
                    const Cloth* c = e.numbers.empty() ? nullptr : catalog.cloth(set, e.numbers[0]);
                    if (!c) {
                        throw CatalogError(source, fl.line,
                                           e.name + ": no cloth \"" + set + "\" number " +
                                               (e.numbers.empty() ? std::string("?")
                                                                  : std::to_string(e.numbers[0])));
                    }
                    auto size = catalog.clothSizes.find(f[2].substr(6) + "/" + c->kind);
                    if (size == catalog.clothSizes.end()) {
                        throw CatalogError(
                            source, fl.line,
                            e.name + ": no cloth size for " + f[2].substr(6) + "/" + c->kind);
                    }
                    e.width = size->second.first;
                    e.height = size->second.second;
                } else if (!parseSize(f[2], e.width, e.height)) {
                    throw CatalogError(
                        source, fl.line,
                        e.name + ": an image needs a size WxH, not \"" + f[2] + "\"");
                }
            } else if (f[2] != "-") {
                throw CatalogError(source, fl.line, e.name + ": only images have a size");
            }
            // Compares expanded names across all rows, so two families that overlap in one file
            // are caught too.
            if (!seen.insert(e.name).second) {
                throw CatalogError(source, fl.line, e.name + " is catalogued twice");
            }
            catalog.entries.push_back(std::move(e));
        }
    }
    if (catalog.entries.empty()) throw CatalogError(source, 0, "no files catalogued");
    return catalog;
}

Catalog loadCatalog(const std::filesystem::path& path) {
    // Binary mode passes the bytes on unchanged; trim deals with any '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogError(path.string(), 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseCatalog(text.str(), path.string());
}

}  // namespace assetgen
