// SPDX-License-Identifier: MIT
#include "tools/assetgen/name_pattern.h"

#include <charconv>
#include <stdexcept>

namespace assetgen {
namespace {

// Expands a file name pattern and its column of number lists into the full list of names.
// expandNames drives the rest: it counts the placeholders, splits the column on spaces, parses
// each list, then crosses the lists and formats one name per combination. The helpers signal bad
// input by return value (false, -1 or an empty list), and expandNames turns that into
// std::invalid_argument.
bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring ptr to reach the end refuses trailing text such as "12x"; a number too big for int
    // shows up in ec.
    return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= lets a trailing separator yield a last empty part: "1," gives "1" and "", which
    // parseNumberList then rejects.
    while (start <= text.size()) {
        const std::size_t at = text.find(sep, start);
        const std::size_t stop = at == std::string_view::npos ? text.size() : at;
        parts.push_back(text.substr(start, stop - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

int countPlaceholders(std::string_view pattern) {
    int count = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 >= pattern.size()) return -1;
        if (pattern[i + 1] == 'd') {
            ++count;
        } else if (pattern[i + 1] != '%') {
            return -1;
        }
        // Steps over the second character, so "%%d" counts as a literal percent and a plain d, not
        // as a placeholder.
        ++i;
    }
    return count;
}

// Does not validate: once the numbers run out, a further %d is copied as it stands. expandNames
// checks the counts first, so its names never hit that case.
std::string formatName(std::string_view pattern, const std::vector<int>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 'd' && next < numbers.size()) {
                out += std::to_string(numbers[next++]);
                ++i;
                continue;
            }
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::vector<int> parseNumberList(std::string_view text) {
    std::vector<int> numbers;
    for (std::string_view item : split(text, ',')) {
        const std::size_t dots = item.find("..");
        int first = 0;
        int last = 0;
        if (dots == std::string_view::npos) {
            if (!parseInt(item, first)) return {};
            last = first;
        } else if (!parseInt(item.substr(0, dots), first) ||
                   !parseInt(item.substr(dots + 2), last) || last < first) {
            // One bad item drops the whole list. Empty can serve as the error value because a
            // valid item adds at least one number.
            return {};
        }
        for (int n = first; n <= last; ++n) numbers.push_back(n);
    }
    return numbers;
}

std::vector<std::vector<int>> combinations(const std::vector<std::vector<int>>& lists) {
    // Starts from one empty combination, so no lists at all still give one result and a plain name
    // expands to itself. Lists {1,2} and {5,6} grow it to {1},{2} and then
    // {1,5},{1,6},{2,5},{2,6}.
    std::vector<std::vector<int>> out{{}};
    for (const std::vector<int>& list : lists) {
        std::vector<std::vector<int>> grown;
        grown.reserve(out.size() * list.size());
        for (const std::vector<int>& prefix : out) {
            for (int n : list) {
                grown.push_back(prefix);
                grown.back().push_back(n);
            }
        }
        out = std::move(grown);
    }
    return out;
}

std::vector<std::string> expandNames(std::string_view pattern, std::string_view numbers) {
    const int placeholders = countPlaceholders(pattern);
    if (placeholders < 0) throw std::invalid_argument("only %d and %% may follow a '%'");
    std::vector<std::vector<int>> lists;
    if (!numbers.empty() && numbers != "-") {
        for (std::string_view part : split(numbers, ' ')) {
            if (part.empty()) continue;
            std::vector<int> list = parseNumberList(part);
            if (list.empty()) {
                throw std::invalid_argument("bad number list \"" + std::string(part) + "\"");
            }
            lists.push_back(std::move(list));
        }
    }
    if (static_cast<int>(lists.size()) != placeholders) {
        throw std::invalid_argument("the name has " + std::to_string(placeholders) +
                                    " %d but the numbers column gives " +
                                    std::to_string(lists.size()) + " list(s)");
    }
    std::vector<std::string> names;
    for (const std::vector<int>& combo : combinations(lists)) {
        names.push_back(formatName(pattern, combo));
    }
    return names;
}

}  // namespace assetgen
