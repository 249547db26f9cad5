// SPDX-License-Identifier: MIT
#include "scenekit/net/http_request.h"

#include <cctype>

namespace scenekit {
namespace {

// Accepts a URL by its scheme, in any case, and by a first character after it that can begin a
// host; prefixes must be given in lower case, as only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isHttpUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    const std::string_view host = url.substr(rest);
    return !host.empty() && host[0] != '/' && host[0] != '?' && host[0] != '#';
}

}  // namespace scenekit
