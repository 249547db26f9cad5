// SPDX-License-Identifier: MIT
// Inflating in the browser build, where zlib is not at hand: stb_image's decoder (implemented in
// the nodes module's web backend). stb does not check the streams' own sums, so they are checked
// here: that is what tells a truncated or damaged stream from a good one.
#include <algorithm>
#include <climits>
#include <string_view>

#include "scenekit/particles/inflate.h"

#define STBI_ONLY_PNG
#include <stb_image.h>

namespace scenekit {
namespace {

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::uint32_t crc32(const std::vector<std::uint8_t>& data) {
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t littleEndian(const std::uint8_t* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// Where the deflate data of a gzip member starts (after its optional fields); 0 when the header
// is damaged.
std::size_t gzipBodyStart(const std::vector<std::uint8_t>& in) {
    if (in.size() < 18 || in[2] != 8) return 0;
    const std::uint8_t flags = in[3];
    std::size_t at = 10;
    if (flags & 4) {  // extra field
        if (at + 2 > in.size()) return 0;
        at += 2 + (std::size_t{in[at]} | std::size_t{in[at + 1]} << 8);
    }
    for (std::uint8_t bit : {std::uint8_t{8}, std::uint8_t{16}}) {  // name, comment
        if (!(flags & bit)) continue;
        while (at < in.size() && in[at] != 0) ++at;
        ++at;
    }
    if (flags & 2) at += 2;  // header sum
    return at + 8 <= in.size() ? at : 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateBounded(const std::vector<std::uint8_t>& compressed,
                                                        std::size_t maxBytes, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (compressed.empty()) return fail("no compressed data");
    if (compressed.size() > INT_MAX) return fail("compressed data too large");
    const bool gzip = compressed.size() >= 2 && compressed[0] == 0x1f && compressed[1] == 0x8b;
    const bool zlib = compressed.size() >= 2 && (compressed[0] & 0x0f) == 8 &&
                      (compressed[0] << 8 | compressed[1]) % 31 == 0;
    if (!gzip && !zlib) return fail("compressed data is corrupt");
    if (zlib && compressed.size() < 6) return fail("compressed data is truncated");
    const std::size_t body = gzip ? gzipBodyStart(compressed) : 0;
    if (gzip && body == 0) return fail("compressed data is truncated");

    // One byte more than allowed: a stream that fills it would grow past the bound. A first try
    // with a room that fits any ordinary image spares the whole bound's memory.
    const std::size_t limit = std::min<std::size_t>(maxBytes, INT_MAX - 1) + 1;
    const auto* from = reinterpret_cast<const char*>(compressed.data());
    std::vector<std::uint8_t> out;
    int got = -1;
    bool full = false;
    for (std::size_t room : {std::min(limit, compressed.size() * 16 + 4096), limit}) {
        out.resize(room);
        auto* to = reinterpret_cast<char*>(out.data());
        got = gzip ? stbi_zlib_decode_noheader_buffer(to, static_cast<int>(room), from + body,
                                                      static_cast<int>(compressed.size() - body))
                   : stbi_zlib_decode_buffer(to, static_cast<int>(room), from,
                                             static_cast<int>(compressed.size()));
        const char* reason = stbi_failure_reason();
        full = got < 0 && reason && std::string_view(reason) == "output buffer limit";
        if (!full || room == limit) break;
    }
    if (got < 0)
        return fail(full ? "compressed data inflates past the size limit"
                         : "compressed data is corrupt");
    if (static_cast<std::size_t>(got) > maxBytes)
        return fail("compressed data inflates past the size limit");
    out.resize(static_cast<std::size_t>(got));
    const std::uint8_t* tail = compressed.data() + compressed.size();
    const bool whole = gzip ? crc32(out) == littleEndian(tail - 8) &&
                                  static_cast<std::uint32_t>(out.size()) == littleEndian(tail - 4)
                            : adler32(out) == bigEndian(tail - 4);
    if (!whole) return fail("compressed data is truncated");
    return out;
}

}  // namespace scenekit
