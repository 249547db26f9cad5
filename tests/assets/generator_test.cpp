// SPDX-License-Identifier: MIT
// The generator as a program: the same catalog gives the same bytes, and a catalog it cannot
// follow stops it with a message before anything is made.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/assets/pack_fixture.h"

using namespace assettest;

namespace {

// The pack from the build serves as the first generation, so only one run is needed here. Output
// that depended on time, on unseeded randomness or on the output folder would show up as differing
// files.
TEST(AssetGenerator, ASecondGenerationGivesTheSameBytes) {
    TempDir again;
    std::string output;
    ASSERT_EQ(runGenerator({"--catalog", catalogFile().string(), "--out", again.path().string()},
                           &output),
              0)
        << output;
    std::vector<std::string> differ;
    for (const assetgen::Entry& e : catalog().entries) {
        const std::vector<std::uint8_t> first = readBytes(packDir() / e.name);
        // readBytes gives an empty vector for a file it cannot open, so without the empty check a
        // file absent from both folders would pass as equal.
        if (first.empty() || first != readBytes(again.path() / e.name)) differ.push_back(e.name);
    }
    // The message is built only when the check fails, so differ[0] is not touched while the list
    // is empty.
    EXPECT_TRUE(differ.empty()) << differ.size() << " files differ, the first: " << differ[0];
}

// Two builds of one tree may run the generator into one folder at once: both finish, and the
// pack is what a lone run makes (they once shared half-written work files).
TEST(AssetGenerator, TwoGenerationsIntoOneFolderAtOnceMakeTheSamePack) {
    TempDir dir;
    const auto file = dir.path() / "catalog.tsv";
    // The stream is a temporary that closes at the end of the statement, so the catalog is fully
    // on disk before a generator reads it.
    std::ofstream(file) << "[files]\n"
                           "a.m4a\t-\t-\tsfx\trecipe=click\tx\n"
                           "b.mp3\t-\t-\tsfx\trecipe=door\tx\n"
                           "c.m4a\t-\t-\tsfx\trecipe=beat\tx\n"
                           "d.m4a\t-\t-\tvoice\t-\tsays d\n"
                           "e.png\t-\t64x64\thitarea\t-\tx\n";
    auto generate = [&](const std::filesystem::path& out, int* status, std::string* output) {
        *status = runGenerator({"--catalog", file.string(), "--out", out.string(), "--jobs", "1"},
                               output);
    };
    int alone = 0, first = 0, second = 0;
    std::string aloneSays, firstSays, secondSays;
    // The lone run goes first and into its own folder, giving the reference bytes that the shared
    // folder is compared with.
    generate(dir.path() / "alone", &alone, &aloneSays);
    ASSERT_EQ(alone, 0) << aloneSays;
    {
        // The jthread joins at the closing brace of this block. Both runs are therefore over, and
        // second and secondSays fully written, before they are read below; without the block those
        // reads would race with the thread.
        std::jthread other(generate, dir.path() / "both", &second, &secondSays);
        generate(dir.path() / "both", &first, &firstSays);
    }
    EXPECT_EQ(first, 0) << firstSays;
    EXPECT_EQ(second, 0) << secondSays;
    for (const char* name : {"a.m4a", "b.mp3", "c.m4a", "d.m4a", "e.png"}) {
        EXPECT_EQ(readBytes(dir.path() / "both" / name), readBytes(dir.path() / "alone" / name))
            << name;
    }
}

TEST(AssetGenerator, RefusesACatalogItCannotFollow) {
    const struct {
        const char* files;
        const char* says;
    } cases[] = {
        {"a.png\t-\t8x8\tcrayon\t-\tx\n", "no painter \"crayon\""},
        {"a.plist\t-\t-\tparticle\teffect=fireworks texture=b.png\tx\n", "no particle effect"},
        {"a.plist\t-\t-\tparticle\teffect=mist texture=none.png\tx\n", "is not a catalogued image"},
        {"a.mp3\t-\t-\tsfx\trecipe=trumpet\tx\n", "no sound recipe \"trumpet\""},
        {"a.png\t-\t8\tscene\t-\tx\n", "needs a size"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so nothing made for one catalog can be found while checking
        // the next.
        TempDir dir;
        const auto file = dir.path() / "catalog.tsv";
        std::ofstream(file) << "[files]\n" << c.files;
        std::string output;
        // Status 2 is what the generator returns for a catalog it refuses. Checking for exactly 2
        // tells a refusal from a crash, which runGenerator reports as -1.
        EXPECT_EQ(runGenerator({"--catalog", file.string(), "--out", (dir.path() / "out").string()},
                               &output),
                  2)
            << c.files;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "a.png"));
    }
}

TEST(AssetGenerator, RemovesWhatAnEarlierCatalogMadeAndNoLongerLists) {
    TempDir dir;
    const auto file = dir.path() / "catalog.tsv";
    const auto out = dir.path() / "out";
    // Each call overwrites the same catalog file and generates into the same folder, so the second
    // run meets what the first one left.
    auto generate = [&](const std::string& files) {
        std::ofstream(file) << "[files]\n" << files;
        std::string output;
        EXPECT_EQ(runGenerator({"--catalog", file.string(), "--out", out.string()}, &output), 0)
            << output;
    };
    generate("a.png\t-\t8x8\thitarea\t-\tx\nb.png\t-\t8x8\thitarea\t-\ty\n");
    // Written between the runs: the first run has to create the folder, and the second has to find
    // a file there that no catalog ever listed.
    std::ofstream(out / "notes.txt") << "someone's file";
    generate("b.png\t-\t8x8\thitarea\t-\ty\n");
    EXPECT_FALSE(std::filesystem::exists(out / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "b.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "notes.txt"));  // not ours: left alone
}

}  // namespace
