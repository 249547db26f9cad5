// SPDX-License-Identifier: MIT
#include "scenekit/particles/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace scenekit {

// Inflates through a fixed 16384-byte chunk, appending what each round produced until zlib reports
// the end of the stream. Once inflateInit2 has succeeded, each way out calls inflateEnd, because
// zlib holds memory of its own for the stream.
std::optional<std::vector<std::uint8_t>> inflateBounded(const std::vector<std::uint8_t>& compressed,
                                                        std::size_t maxBytes, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (compressed.empty()) return fail("no compressed data");
    // avail_in is a uInt, so a larger size would be cut short by the cast below.
    if (compressed.size() > UINT_MAX) return fail("compressed data too large");
    z_stream stream{};
    // 15 window bits, +32: accept both the zlib and the gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return fail("zlib could not start");
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            return fail(status == Z_BUF_ERROR ? "compressed data is truncated"
                                              : "compressed data is corrupt");
        }
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Tested before appending, so the result never exceeds maxBytes. With a limit of 20000, a
        // first full chunk of 16384 fits, and a second would make 32768 and is refused.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            return fail("compressed data inflates past the size limit");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            inflateEnd(&stream);
            return fail("compressed data is truncated");
        }
    }
    inflateEnd(&stream);
    return out;
}

}  // namespace scenekit
