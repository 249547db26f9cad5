/*
 * Turns a host's argument text into checked values. OptionReader walks the list: next() sets the
 * current argument and the place of its '=', and name(), value() and flag() all work from those
 * two. Values that cannot be used end in an OptionError, while the parse and test functions return
 * false and leave the message to the caller.
 */
#include "hosts/contract/command_line.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace sim {

// Does not check for the end, so more() must hold first. "--size=8x6" puts eq_ at 6, which makes
// name() "--size"; without '=' eq_ is npos and name() is the whole argument.
std::string_view OptionReader::next() {
    arg_ = args_[next_++];
    eq_ = arg_.find('=');
    return arg_;
}

// Without '=' this consumes the following argument, so call it once per option. "--name=" yields
// an empty value, not an error.
std::string_view OptionReader::value() {
    if (eq_ != std::string_view::npos) return arg_.substr(eq_ + 1);
    if (!more()) throw OptionError(std::string(name()) + " needs a value");
    return args_[next_++];
}

bool OptionReader::flag() const {
    if (eq_ != std::string_view::npos) throw OptionError(std::string(name()) + " takes no value");
    return true;
}

void badValue(std::string_view option, std::string_view value, std::string_view want) {
    throw OptionError(std::string(option) + ": '" + std::string(value) + "' is not " +
                      std::string(want));
}

// Writes width and height only when both sides pass. The split is at the first 'x', so "8x6x2"
// fails on "6x2".
bool parseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !parseWholeNumber(text.substr(0, x), w) ||
        !parseWholeNumber(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSurfaceSide ||
        h > kMaxSurfaceSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool isFolder(std::string_view path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isFileInExistingFolder(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare name such as "out.png" has no parent path, so the current folder is tested.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return !file.empty() && !file.filename().empty() && !std::filesystem::is_directory(file, ec) &&
           std::filesystem::is_directory(folder, ec);
}

bool isHttpUrl(std::string_view url) {
    const std::string_view host = url.starts_with("https://")  ? url.substr(8)
                                  : url.starts_with("http://") ? url.substr(7)
                                                               : std::string_view();
    return !host.empty() && url.find_first_of(" \t\r\n") == std::string_view::npos;
}

std::string readScriptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw OptionError("cannot read script '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace sim
