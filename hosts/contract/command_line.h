// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A command line a host cannot run with; what() says why, in one line for the person.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a host's command line one argument at a time. Options take "--name value" or
// "--name=value"; what counts as an option, and what else may stand there, is the host's call.
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string_view>& args) : args_(args) {}

    bool more() const { return next_ < args_.size(); }
    std::string_view next();  // the next argument, whole; name() and value() then read it

    std::string_view name() const { return arg_.substr(0, eq_); }
    std::string_view value();  // after '=', else the argument that follows; throws when none
    bool flag() const;         // true; throws when the option came with "=value"

private:
    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
    std::string_view arg_;
    std::size_t eq_ = std::string_view::npos;
};

// Throws "OPTION: 'VALUE' is not WANT".
[[noreturn]] void badValue(std::string_view option, std::string_view value, std::string_view want);

// The whole of `text` as a number of T; nothing before or after it, no sign unless T has one.
template <class T>
bool parseWholeNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "WxH" in pixels, each side from 1 to kMaxSurfaceSide.
constexpr int kMaxSurfaceSide = 16384;
bool parseSize(std::string_view text, int& width, int& height);

bool isFolder(std::string_view path);
// A file name (not a folder) whose folder exists, so that it can be written.
bool isFileInExistingFolder(const std::filesystem::path& file);
// An http:// or https:// URL (the scheme in any case) with a well-formed host: a name, an IPv4
// address or a bracketed IPv6 one, an optional user and port from 1 to 65535, and no white space
// or control bytes anywhere.
bool isHttpUrl(std::string_view url);

// The text of a script file; throws OptionError when it cannot be read.
std::string readScriptFile(const std::filesystem::path& file);

}  // namespace sim
