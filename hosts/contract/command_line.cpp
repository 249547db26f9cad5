// SPDX-License-Identifier: MIT
#include "hosts/contract/command_line.h"

#include <arpa/inet.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "scenekit/net/http_request.h"

namespace sim {

// Walks a host's arguments and checks the values they carry. A host asks more() and then calls
// next(), which reads args_ unchecked and sets the arg_ and eq_ that name(), value() and flag()
// rely on. The free functions below judge one value each and answer false for a bad one, so the
// host picks the message, often through badValue(). Mistakes in the command line itself and an
// unreadable script surface as OptionError.
std::string_view OptionReader::next() {
    arg_ = args_[next_++];
    eq_ = arg_.find('=');
    return arg_;
}

// Only the first '=' splits, so "--a=b=c" gives "b=c" and "--a=" gives an empty value without
// throwing. Without '=' each call uses up one more argument, even one that starts with dashes, so
// call it once per option.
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

// "1024x768" splits at the first 'x' into 1024 and 768; a second 'x' makes the height fail to
// parse. The results go through w and h so that the caller's width and height stay untouched on
// failure.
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
    // The error_code overload makes a path that cannot be examined answer false instead of
    // throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isFileInExistingFolder(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare name such as "out.txt" has no parent path and would be written to the current folder,
    // so that is the folder checked.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // A path ending in a slash has an empty filename() and is refused here.
    return !file.empty() && !file.filename().empty() && !std::filesystem::is_directory(file, ec) &&
           std::filesystem::is_directory(folder, ec);
}

namespace {

// Letters, digits, "-._~", the sub-delimiters and %HH escapes: what a host name or user may hold.
bool isNameText(std::string_view text, std::string_view alsoAllowed = {}) {
    constexpr std::string_view kMarks = "-._~!$&'()*+,;=";
    // The cast matters: isxdigit is undefined for a negative char, which a byte above 0x7F can be.
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%41" passes, "%4" at the end does not. The
            // step of 2 plus the loop's own ++i then moves past the whole escape.
            if (i + 2 >= text.size() || !hex(text[i + 1]) || !hex(text[i + 2])) return false;
            i += 2;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) &&
                   kMarks.find(c) == std::string_view::npos &&
                   alsoAllowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// HOST or HOST:PORT, HOST a name, an IPv4 address or a bracketed IPv6 address.
bool isHostAndPort(std::string_view authority) {
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // inet_pton needs a terminated string, hence the copy. For "[::1]:80" the bracket closes
        // at index 4 and the address is "::1".
        const std::string address(authority.substr(1, close - 1));
        in6_addr parsed{};
        if (::inet_pton(AF_INET6, address.c_str(), &parsed) != 1) return false;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return false;
        port = after.empty() ? std::string_view() : after.substr(1);
        // A colon with nothing after it is an error, not a missing port; the other branch refuses
        // it too.
        if (!after.empty() && port.empty()) return false;
    } else {
        // An IPv6 address without brackets fails here: "::1" splits at its last colon into the
        // host ":" and port "1", and ':' is not name text.
        if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || !isNameText(host)) return false;
    }
    unsigned number = 0;
    // An empty port can only mean that no colon was given, as a bare colon has already returned
    // false. The length limit also refuses long runs of leading zeros.
    return port.empty() ||
           (port.size() <= 5 && parseWholeNumber(port, number) && number >= 1 && number <= 65535);
}

}  // namespace

// The clients' own rule (scheme and a host), then what a well-formed authority must be.
bool isHttpUrl(std::string_view url) {
    if (!scenekit::isHttpUrl(url)) return false;
    // Relies on the check above having found a scheme; without "://" the sum would wrap round to a
    // wrong offset.
    const std::size_t scheme = url.find("://") + 3;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;  // spaces, controls
    const std::string_view rest = url.substr(scheme);
    // Cutting at the path, query or fragment first keeps an '@' or ':' further on from being read
    // as part of the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "me:pw@host:80" leaves "host:80". The split is at the last '@', so an earlier one lands in
    // the user part and is refused there.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        if (!isNameText(authority.substr(0, at), ":")) return false;
        authority.remove_prefix(at + 1);
    }
    return isHostAndPort(authority);
}

std::string readScriptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw OptionError("cannot read script '" + file.string() + "'");
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, yet str() still returns an empty string, so it
    // counts as an empty script and not as an error.
    text << in.rdbuf();
    return text.str();
}

}  // namespace sim
