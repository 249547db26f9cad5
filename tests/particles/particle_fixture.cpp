// SPDX-License-Identifier: MIT
#include "tests/particles/particle_fixture.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"
#include "scenekit/base/ref.h"
#include "scenekit/particles/particle_descriptions.h"

// Gives a test a private world and builds its input files in memory. SetUp points the process-wide
// asset root, log sink and random seed at the test, and TearDown undoes root and sink in an order
// that matters. The free functions below need no fixture: the plist helpers join text into a
// document, while makePNG assembles chunks through appendChunk and takes its pixel stream from
// compress. Tests pass such results to writeAsset and search the captured lines with logged.
void ParticleTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             (std::string("lintleaf-particles-") + info->test_suite_name() + "-" + info->name());
    // A run that ended before TearDown may have left files under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Read before setRoot replaces it, or TearDown would restore the scratch folder.
    previousRoot = scenekit::Assets::root();
    scenekit::Assets::setRoot(folder);
    // The sink holds `this`, so it must be replaced before the fixture is destroyed; the view is
    // copied into a string to outlast the call.
    scenekit::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    scenekit::seedRandom(1);
    scenekit::forgetParticleDescriptions();
}

void ParticleTest::TearDown() {
    // Drained first, so that objects released here still find the test's sink and asset root in
    // place.
    scenekit::AutoreleasePool::current().drain();
    scenekit::setLogSink({});
    scenekit::Assets::setRoot(previousRoot);
    std::filesystem::remove_all(folder);
}

void ParticleTest::writeAsset(const std::string& name, const std::string& content) const {
    writeAsset(name, Bytes(content.begin(), content.end()));
}

void ParticleTest::writeAsset(const std::string& name, const Bytes& content) const {
    const auto path = folder / name;
    // The name may hold subfolders, as in "a/b.png".
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps newline bytes inside images and compressed data unchanged on every
    // platform.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
}

bool ParticleTest::logged(const std::string& fragment) const {
    for (const auto& line : logLines) {
        // The fragment must lie within one line; text split over two sink calls is not found.
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::string plistDocument(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

std::string realEntry(const std::string& key, double value) {
    char number[64];
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
    std::snprintf(number, sizeof number, "%.9g", value);
    return "  <key>" + key + "</key><real>" + number + "</real>\n";
}

// The value is inserted unescaped, so an ampersand must arrive as &amp;.
std::string stringEntry(const std::string& key, const std::string& value) {
    return "  <key>" + key + "</key><string>" + value + "</string>\n";
}

namespace {

void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    auto be32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // The length counts the data alone, whereas the CRC below covers type and data.
    be32(static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

Bytes makePNG(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (int v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    appendChunk(png, "IHDR", header);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // Rows take 1 + 4 * width bytes, so a 2x3 image has 27 raw bytes.
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) raw.insert(raw.end(), {r, g, b, a});
    }
    // PNG requires the zlib wrapper here, not gzip.
    appendChunk(png, "IDAT", compress(raw, false));
    appendChunk(png, "IEND", {});
    return png;
}

Bytes compress(const Bytes& data, bool gzip) {
    z_stream stream{};
    // Window bits of 15 give a zlib wrapper; adding 16 selects gzip.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8,
                 Z_DEFAULT_STRATEGY);
    // Room for the worst case lets a single Z_FINISH call write the whole stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string encodeBase64(const Bytes& data) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap around for fewer than two bytes. "Man" is
    // 0x4D616E, split into 19, 22, 5, 46: "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        const std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(v >> shift) & 63];
    }
    // One byte left gives two characters and two pads ("M" is "TQ=="), two bytes give three and
    // one ("Ma" is "TWE="); with none left, neither branch runs.
    if (i + 1 == data.size()) {
        const std::uint32_t v = data[i] << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        const std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}
