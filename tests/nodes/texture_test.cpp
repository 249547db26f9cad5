// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include <zlib.h>

#include "scenekit/base/frame_work.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/image_png.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/texture.h"
#include "tests/support/asset_fixture.h"

using namespace scenekit;
using testing_assets::AssetFolder;
using testing_assets::encodePng;
using testing_assets::LogCapture;
using testing_assets::PngLayout;
using testing_assets::solidPng;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct DecodeCase {
    const char* name;
    PngLayout layout;
    Rgba first, second;  // the first two pixels of every row after decoding
};

constexpr int kRGB = 2, kGrey = 0, kGreyAlpha = 4, kPalette = 3, kRGBA = 6;

PngLayout layoutOf(int colorType, int bitDepth, std::vector<std::uint8_t> row, int height = 2) {
    PngLayout s;
    s.width = 2;
    s.height = height;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.row = std::move(row);
    return s;
}

PngLayout withPalette(PngLayout s, std::vector<std::uint8_t> rgb,
                      std::vector<std::uint8_t> alpha = {}) {
    s.paletteRGB = std::move(rgb);
    s.transparency = std::move(alpha);
    return s;
}

PngLayout withKey(PngLayout s, std::vector<std::uint8_t> key) {
    s.transparency = std::move(key);
    return s;
}

PngLayout interlaced(PngLayout s) {
    s.interlaced = true;
    return s;
}

Rgba pixelAt(const Texture2D& t, int x, int y) {
    const auto i = static_cast<std::size_t>((y * t.pixelsWide() + x) * 4);
    return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2], t.pixels()[i + 3]};
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A one-pixel PNG whose header claims another size (with a matching checksum), so only its
// tiny data betrays it.
std::vector<std::uint8_t> claimingSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = solidPng(1, 1);
    auto putBigEndian = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    putBigEndian(16, width);  // IHDR data starts after the signature, length and type
    putBigEndian(20, height);
    putBigEndian(29, crc32(png.data() + 12, 17));  // over the type and the 13 data bytes
    return png;
}

// A PNG of `side` x `side` RGBA pixels (row y all of colour (y, 2y, 3y, 255)) whose compressed
// stream goes on with `trailing` zero bytes after the picture's own and never ends, in IDAT
// chunks of 64 KiB: what a hostile file does to make the decoder inflate for seconds.
std::vector<std::uint8_t> pictureWithTrailingStream(int side, std::size_t trailing) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < side; ++x)
            raw.insert(raw.end(), {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(2 * y),
                                   static_cast<std::uint8_t>(3 * y), 255});
    }
    z_stream z{};
    deflateInit(&z, 9);
    std::vector<std::uint8_t> packed(deflateBound(&z, static_cast<uLong>(raw.size() + trailing)));
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    deflate(&z, Z_NO_FLUSH);
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    for (std::size_t left = trailing; left > 0;) {
        const std::size_t n = std::min(left, zeros.size());
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(n);
        deflate(&z, Z_NO_FLUSH);
        left -= n;
    }
    deflate(&z, Z_SYNC_FLUSH);  // flushed, but no end of stream
    packed.resize(packed.size() - z.avail_out);
    deflateEnd(&z);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&png](const char* type, const std::uint8_t* data, std::size_t size) {
        for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(size >> shift));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data, data + size);
        const std::uint32_t crc = crc32(png.data() + start, size + 4);
        for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    const auto s = static_cast<std::uint32_t>(side);
    const std::uint8_t header[13] = {static_cast<std::uint8_t>(s >> 24),
                                     static_cast<std::uint8_t>(s >> 16),
                                     static_cast<std::uint8_t>(s >> 8),
                                     static_cast<std::uint8_t>(s),
                                     static_cast<std::uint8_t>(s >> 24),
                                     static_cast<std::uint8_t>(s >> 16),
                                     static_cast<std::uint8_t>(s >> 8),
                                     static_cast<std::uint8_t>(s),
                                     8,
                                     6,
                                     0,
                                     0,
                                     0};
    chunk("IHDR", header, sizeof header);
    for (std::size_t at = 0; at < packed.size(); at += 65536)
        chunk("IDAT", packed.data() + at, std::min<std::size_t>(65536, packed.size() - at));
    chunk("IEND", nullptr, 0);
    return png;
}
}  // namespace

// A header may claim any size; the decoder refuses sides beyond the largest texture and sizes
// that the file's data cannot hold, before it takes memory for the pixels. The largest side and
// a picture that compresses as well as deflate can still decode.
TEST(TextureDecoding, HeadersClaimingMoreThanTheFileHoldsAreRefusedFirst) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* reason;  // nullptr: decodes
    } cases[] = {
        {"16384 x 16384 in 70 bytes", claimingSize(16384, 16384),
         "larger than the largest texture"},
        {"4097 wide", solidPng(kMaxImageSide + 1, 1), "larger than the largest texture"},
        {"4096 x 4096 in 70 bytes", claimingSize(4096, 4096), "too short for its size"},
        {"2000 x 2000 in 70 bytes", claimingSize(2000, 2000), "too short for its size"},
        {"4096 wide", solidPng(kMaxImageSide, 1), nullptr},
        {"4096 high", solidPng(1, kMaxImageSide), nullptr},
        {"one colour, 1024 x 1024", solidPng(1024, 1024), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto image = decodePNG(c.file, &why);
        if (c.reason) {
            EXPECT_FALSE(image);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        } else {
            EXPECT_TRUE(image) << why;
        }
    }
}

TEST(TextureDecoding, EveryPngLayoutBecomesRgba8) {
    const DecodeCase cases[] = {
        {"rgba8",
         layoutOf(kRGBA, 8, {10, 20, 30, 40, 50, 60, 70, 80}),
         {10, 20, 30, 40},
         {50, 60, 70, 80}},
        {"rgb8", layoutOf(kRGB, 8, {1, 2, 3, 4, 5, 6}), {1, 2, 3, 255}, {4, 5, 6, 255}},
        {"grey8", layoutOf(kGrey, 8, {7, 200}), {7, 7, 7, 255}, {200, 200, 200, 255}},
        {"grey+alpha8",
         layoutOf(kGreyAlpha, 8, {9, 128, 250, 0}),
         {9, 9, 9, 128},
         {250, 250, 250, 0}},
        {"grey1", layoutOf(kGrey, 1, {0b10000000}), {255, 255, 255, 255}, {0, 0, 0, 255}},
        {"palette8+tRNS",
         withPalette(layoutOf(kPalette, 8, {0, 1}), {255, 0, 0, 0, 255, 0}, {255, 0}),
         {255, 0, 0, 255},
         {0, 255, 0, 0}},
        {"palette4",
         withPalette(layoutOf(kPalette, 4, {0x10}), {255, 0, 0, 0, 255, 0}),
         {0, 255, 0, 255},
         {255, 0, 0, 255}},
        {"rgb16",
         layoutOf(kRGB, 16, {0x12, 0x12, 0x80, 0x80, 0xff, 0xff, 0, 0, 0, 0, 0, 0}),
         {0x12, 0x80, 0xff, 255},
         {0, 0, 0, 255}},
        {"grey16+key",
         withKey(layoutOf(kGrey, 16, {0, 0, 0xff, 0xff}), {0, 0}),
         {0, 0, 0, 0},
         {255, 255, 255, 255}},
        {"rgb8+key",
         withKey(layoutOf(kRGB, 8, {1, 2, 3, 4, 5, 6}), {0, 1, 0, 2, 0, 3}),
         {1, 2, 3, 0},
         {4, 5, 6, 255}},
        {"interlaced",
         interlaced(layoutOf(kRGBA, 8, {10, 20, 30, 40, 50, 60, 70, 80}, 5)),
         {10, 20, 30, 40},
         {50, 60, 70, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* texture = Texture2D::createWithPNG(encodePng(c.layout), c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelsWide(), 2);
        EXPECT_EQ(texture->pixelsHigh(), c.layout.height);
        ASSERT_EQ(texture->pixels().size(), static_cast<std::size_t>(2 * c.layout.height * 4));
        for (int y = 0; y < c.layout.height; ++y) {
            EXPECT_EQ(pixelAt(*texture, 0, y), c.first) << "row " << y;
            EXPECT_EQ(pixelAt(*texture, 1, y), c.second) << "row " << y;
        }
    }
    AutoreleasePool::current().drain();
}

// Once the picture's bytes are in, the decoder stops inflating: compressed data that goes on
// after them (here 64 MiB that never reach the stream's end, from a 64 KiB file) is stepped over.
// Inflating it all took seconds for a 2 GB tail, and ended in "Not enough image data" here.
TEST(TextureDecoding, StopsInflatingOnceThePictureIsIn) {
    Director director;
    AssetFolder assets;
    assets.write("tail.png", pictureWithTrailingStream(64, std::size_t{64} << 20));
    LogCapture log;
    Texture2D* texture = TextureCache::get()->addImage("tail.png");
    ASSERT_NE(texture, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(texture->contentSize(), Size(64, 64));
    for (int y : {0, 1, 63}) {
        const auto v = static_cast<std::uint8_t>(y);
        EXPECT_EQ(pixelAt(*texture, 0, y), (Rgba{v, static_cast<std::uint8_t>(2 * y),
                                                 static_cast<std::uint8_t>(3 * y), 255}));
        EXPECT_EQ(pixelAt(*texture, 63, y), pixelAt(*texture, 0, y));
    }
}

TEST(TextureDecoding, RejectsPixelBuffersOfTheWrongSize) {
    LogCapture log;
    EXPECT_EQ(Texture2D::createWithPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture2D::createWithPixels(0, 2, {}), nullptr);
    EXPECT_EQ(Texture2D::createWithPixels(-1, -1, {}), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
}

// Files that are missing or not images: one log line naming the file, no texture, an empty
// sprite, and the game goes on (asking again stays quiet).
TEST(TextureCacheLoading, BadFilesLogOnceAndGiveEmptySprites) {
    Director director;
    AssetFolder assets;
    const auto good = solidPng(8, 8);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto badCrc = good;
    badCrc[18] ^= 0x5a;  // inside the header chunk, so its checksum no longer matches
    assets.write("empty file.png", {});
    assets.write("text.png", {'h', 'e', 'l', 'l', 'o'});
    assets.write("truncated.png", truncated);
    assets.write("bad crc.png", badCrc);
    assets.write("huge.png", solidPng(kMaxImageSide + 1, 1));

    for (const char* name : {"missing.png", "empty file.png", "text.png", "truncated.png",
                             "bad crc.png", "huge.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->contentSize(), Size(0, 0));
        EXPECT_EQ(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->fileName(), name);
        EXPECT_EQ(sprite->boundingBox().size, Size(0, 0));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("\"") + name + "\""), std::string::npos)
            << log.lines()[0];

        EXPECT_EQ(TextureCache::get()->addImage(name), nullptr);
        EXPECT_EQ(Sprite::create(name)->contentSize(), Size(0, 0));
        EXPECT_EQ(log.lines().size(), 1u) << "reported again";
    }
    EXPECT_EQ(TextureCache::get()->textureCount(), 0u);
    director.mainLoop(1.0f / 60);  // the empty sprites go with the frame's pool
}

// Decoded ahead on workers, images load as the files are when they are asked for: one rewritten
// since is read again, a bad one is reported just as without the workers, one added later loads.
TEST(TextureCacheLoading, ImagesDecodedAheadLoadAsTheFilesAreNow) {
    Director director;
    AssetFolder assets;
    assets.writeImage("kept.png", 4, 4);
    assets.writeImage("rewritten.png", 4, 4);
    auto truncated = solidPng(8, 8);
    truncated.resize(truncated.size() / 2);
    assets.write("truncated.png", truncated);
    const auto aheadBefore = frameWork().imagesDecodedAhead.load();
    TextureCache::get()->decodeAhead([](const Scene*) {
        return std::vector<std::string>{"kept.png", "rewritten.png", "truncated.png"};
    });
    // The two good files decoded (the bad one fails to); then one changes under the workers.
    for (int i = 0; i < 2000 && frameWork().imagesDecodedAhead.load() < aheadBefore + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    assets.writeImage("rewritten.png", 6, 2);
    assets.writeImage("later.png", 3, 5);

    LogCapture log;
    const auto mainBefore = frameWork().imagesDecoded.load();
    ASSERT_NE(TextureCache::get()->addImage("kept.png"), nullptr);
    EXPECT_EQ(TextureCache::get()->addImage("kept.png")->contentSize(), Size(4, 4));
    EXPECT_EQ(frameWork().imagesDecoded.load(), mainBefore) << "kept.png was not decoded ahead";
    ASSERT_NE(TextureCache::get()->addImage("rewritten.png"), nullptr);
    EXPECT_EQ(TextureCache::get()->addImage("rewritten.png")->contentSize(), Size(6, 2));
    ASSERT_NE(TextureCache::get()->addImage("later.png"), nullptr);
    EXPECT_EQ(TextureCache::get()->addImage("later.png")->contentSize(), Size(3, 5));
    EXPECT_EQ(TextureCache::get()->addImage("truncated.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Cannot load image \"truncated.png\""), std::string::npos)
        << log.lines()[0];
}

#ifdef __linux__
// The workers decode at idle priority, so on one CPU a frame never waits behind them; the main
// thread itself keeps its own.
TEST(TextureCacheLoading, FilesAreDecodedAheadAtIdlePriority) {
    AssetFolder assets;
    assets.writeImage("a.png", 2, 2);
    assets.writeImage("b.png", 2, 2);
    const int mainPolicy = sched_getscheduler(0);
    std::atomic<int> started{0};
    DecodeAhead<int> ahead(
        assets.path(), {"a.png", "b.png"},
        [&started](const std::filesystem::path&) {
            ++started;
            return sched_getscheduler(0);
        },
        2);
    for (int i = 0; i < 5000 && started < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const char* file : {"a.png", "b.png"}) {
        const std::optional<int> policy = ahead.take(file);  // waits while it is being decoded
        ASSERT_TRUE(policy) << file;
        EXPECT_EQ(*policy, SCHED_IDLE) << file;
    }
    EXPECT_EQ(sched_getscheduler(0), mainPolicy);
}
#endif

// Only the pictures the plan names are decoded ahead, in its order, and what decode-ahead holds
// stays within its budget: pictures no scene names (here eight of 1 MiB beside four of 16 KiB)
// are never decoded, and one taken makes room for the next.
TEST(TextureCacheLoading, DecodesAheadOnlyPlannedPicturesWithinTheBudget) {
    Director director;
    AssetFolder assets;
    const std::vector<std::string> planned = {"p1.png", "p2.png", "p3.png", "p4.png"};
    for (const std::string& name : planned) assets.writeImage(name, 64, 64);  // 16 KiB each
    for (int i = 0; i < 8; ++i) assets.writeImage("unused" + std::to_string(i) + ".png", 512, 512);
    TextureCache& cache = *TextureCache::get();
    constexpr std::size_t kPicture = 64 * 64 * 4;
    cache.setDecodeAheadBudget(2 * kPicture + kPicture / 2);
    const auto ahead = frameWork().imagesDecodedAhead.load();
    auto waitForAhead = [&](std::uint64_t n) {
        for (int i = 0; i < 4000 && frameWork().imagesDecodedAhead.load() < ahead + n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a third would be done now
        return frameWork().imagesDecodedAhead.load() - ahead;
    };
    cache.decodeAhead([&planned](const Scene*) { return planned; });
    EXPECT_EQ(waitForAhead(2), 2u) << "two fit the budget, a third does not";
    EXPECT_EQ(cache.decodedAheadBytes(), 2 * kPicture);

    const auto onMain = frameWork().imagesDecoded.load();
    ASSERT_NE(cache.addImage("p1.png"), nullptr);
    EXPECT_EQ(waitForAhead(3), 3u) << "taking one made room";
    for (const std::string& name : planned) ASSERT_NE(cache.addImage(name), nullptr);
    EXPECT_LE(frameWork().imagesDecoded.load(), onMain + 1)
        << "at most p4 decoded on the main thread";
    EXPECT_EQ(cache.decodedAheadBytes(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(frameWork().imagesDecodedAhead.load() - ahead, planned.size())
        << "a picture no scene names was decoded";
}

// When a scene starts, the cache lets go of the textures neither it nor the scenes that may
// follow it use, and keeps those still on screen (a node that moved over) and those to come.
TEST(TextureCacheLoading, LetsGoOfTexturesNoSceneToComeUsesWhenASceneStarts) {
    Director director;
    AssetFolder assets;
    for (const char* name : {"a.png", "shared.png", "moved.png", "b.png"})
        assets.writeImage(name, 4, 4);
    Scene* first = Scene::create();
    const RefPtr<Scene> second(Scene::create());  // outlives the first frame's pool
    TextureCache& cache = *TextureCache::get();
    cache.decodeAhead([plain = second.get()](const Scene* running) {
        return running == plain ? std::vector<std::string>{"b.png", "shared.png"}
                                : std::vector<std::string>{"a.png", "shared.png"};
    });
    for (const char* name : {"a.png", "shared.png", "moved.png"})
        first->addChild(Sprite::create(name));
    Sprite* moved = static_cast<Sprite*>(first->children().back());
    director.runWithScene(first);
    director.mainLoop(1.0f / 60);
    ASSERT_EQ(cache.textureCount(), 3u);

    RefPtr<Sprite> keep(moved);
    moved->removeFromParent();
    second->addChild(moved);
    second->addChild(Sprite::create("b.png"));
    director.replaceScene(second.get());
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    EXPECT_NE(cache.textureForKey("shared.png"), nullptr) << "the scene to come draws it";
    EXPECT_NE(cache.textureForKey("moved.png"), nullptr) << "still on screen";
    EXPECT_NE(cache.textureForKey("b.png"), nullptr);
}

// A picture only measured (a touch area) keeps its size but not its pixels, decoded ahead or not;
// drawn after all, it reads them again.
TEST(TextureCacheLoading, APictureOnlyMeasuredKeepsItsSizeNotItsPixels) {
    Director director;
    AssetFolder assets;
    assets.writeImage("area.png", 6, 3);
    assets.writeImage("ahead area.png", 5, 2);
    assets.writeImage("drawn.png", 4, 4);
    TextureCache& cache = *TextureCache::get();
    cache.setOnlyMeasured({"area.png", "ahead area.png"});
    cache.decodeAhead([](const Scene*) { return std::vector<std::string>{"ahead area.png"}; });
    for (const char* name : {"area.png", "ahead area.png"}) {
        SCOPED_TRACE(name);
        Texture2D* area = cache.addImage(name);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->byteSize(), 0u);
        std::string why;
        ASSERT_TRUE(area->ensurePixels(why)) << why;
        EXPECT_EQ(area->pixels().size(), area->pixelsWide() * area->pixelsHigh() * 4u);
    }
    EXPECT_EQ(cache.addImage("area.png")->contentSize(), Size(6, 3));
    EXPECT_EQ(cache.addImage("ahead area.png")->contentSize(), Size(5, 2));
    EXPECT_EQ(cache.addImage("drawn.png")->byteSize(), 4u * 4 * 4);
}

TEST(TextureCacheLoading, AFileThatAppearsLaterStillLoads) {
    Director director;
    AssetFolder assets;
    LogCapture log;
    EXPECT_EQ(TextureCache::get()->addImage("late.png"), nullptr);
    assets.writeImage("late.png", 3, 4);
    Texture2D* texture = TextureCache::get()->addImage("late.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentSize(), Size(3, 4));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TextureCacheLoading, WithoutADirectorImagesLoadStraightFromTheFolder) {
    AssetFolder assets;
    assets.writeImage("plain.png", 5, 7);
    ASSERT_EQ(TextureCache::get(), nullptr);
    Sprite* sprite = Sprite::create("plain.png");
    EXPECT_EQ(sprite->contentSize(), Size(5, 7));
    AutoreleasePool::current().drain();
}

TEST(TextureCacheLoading, LoadsEachFileOnceAndForgetsOnRequest) {
    Director director;
    AssetFolder assets;
    assets.writeImage("a.png", 2, 3);
    assets.writeImage("b image.png", 4, 5);
    TextureCache& cache = *TextureCache::get();

    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage("a.png"), a);
    ASSERT_NE(cache.addImage("b image.png"), nullptr);
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_EQ(cache.totalBytes(), 2u * 3 * 4 + 4u * 5 * 4);

    {
        LogCapture log;
        cache.dumpCachedTextureInfo();
        ASSERT_EQ(log.lines().size(), 3u);
        EXPECT_EQ(log.countContaining("\"a.png\""), 1u);
        EXPECT_NE(log.lines()[0].find("24 bytes"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[1].find("80 bytes"), std::string::npos) << log.lines()[1];
        EXPECT_NE(log.lines()[2].find("104 bytes"), std::string::npos) << log.lines()[2];
    }

    // A texture a sprite still shows survives the sweep; the unused one goes.
    RefPtr<Sprite> shown = Sprite::create("a.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("a.png"), a);
    EXPECT_EQ(cache.textureForKey("b image.png"), nullptr);

    // Removing a texture that is in use leaves the sprite's image alive.
    cache.removeTextureForKey("a.png");
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    EXPECT_EQ(shown->texture()->pixelsWide(), 2);

    cache.addImage("b image.png");
    cache.removeAllTextures();
    EXPECT_EQ(cache.textureCount(), 0u);
    {
        LogCapture log;
        cache.dumpCachedTextureInfo();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("0 bytes"), std::string::npos);
    }
}
