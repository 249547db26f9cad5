// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/assetgen/catalog.h"
#include "tools/assetgen/name_pattern.h"

using assetgen::CatalogError;
using assetgen::expandNames;
using assetgen::parseCatalog;

namespace {

using Names = std::vector<std::string>;

// Both "-" and an empty string mean no numbers, and the pattern then stands for one name. Ranges
// include both ends and mix with single numbers, so "1,3..4,7" gives 1, 3, 4, 7. Each %d takes its
// own list, lists are parted by a space, and %% is a plain percent sign.
TEST(NamePattern, ExpandsFamiliesFromTheirNumberLists) {
    struct Case {
        const char* pattern;
        const char* numbers;
        Names names;
    };
    const Case cases[] = {
        {"Button.mp3", "-", {"Button.mp3"}},
        {"down_arrow 3.png", "", {"down_arrow 3.png"}},
        {"frame%d.png", "9..11", {"frame9.png", "frame10.png", "frame11.png"}},
        {"c%d.png", "1,3..4,7", {"c1.png", "c3.png", "c4.png", "c7.png"}},
        // Two lists: every combination, the first number varying slowest.
        {"P%d_%d.png", "1..2 2..3", {"P1_2.png", "P1_3.png", "P2_2.png", "P2_3.png"}},
        {"100%%_%d.png", "5", {"100%_5.png"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expandNames(c.pattern, c.numbers), c.names) << c.pattern << " " << c.numbers;
    }
}

// A misfit between placeholders and lists has to throw rather than yield fewer names or none,
// since a quietly shortened family would look like a valid one.
TEST(NamePattern, RejectsNumbersThatDoNotFitThePattern) {
    const std::pair<const char*, const char*> cases[] = {
        {"c%d.png", "-"},        // a placeholder without numbers
        {"plain.png", "1..3"},   // numbers without a placeholder
        {"c%d_%d.png", "1..3"},  // one list for two placeholders
        {"c%d.png", "5..3"},     // a range running backwards
        {"c%d.png", "1..x"},     // not a number
        {"c%d.png", "1,,2"},     // an empty item
        {"c%s.png", "1"},        // only %d is a placeholder
    };
    for (const auto& [pattern, numbers] : cases) {
        EXPECT_THROW(expandNames(pattern, numbers), std::invalid_argument)
            << pattern << " " << numbers;
    }
}

const char* const kClothTables =
    "[clothes]\n"
    "coloured\t1\ttshirt\tred\tplain\n"
    "coloured\t2\tsock\tblue\tstripes\n"
    "[cloth-sizes]\n"
    "basket\ttshirt\t84x76\n"
    "basket\tsock\t44x62\n";

TEST(Catalog, ExpandsFamiliesAndTakesClothSizesFromTheClothTable) {
    const std::string text =
        std::string(kClothTables) +
        "[files]\n"
        "# a comment\n"
        "bg.png\t\t-\t1024x768\tscene\twhich=home\tthe home room\n"
        "c%d.png\t1..2\tcloth:basket\tcloth\tset=coloured look=dirty\tclothes\n"
        "Orange Bucket.m4a\t-\t-\tvoice\ttext=\"Orange Bucket\"\tsays it\n";
    const assetgen::Catalog c = parseCatalog(text);
    // One entry for the scene, two from the c%d family and one for the voice; the comment line
    // adds none.
    ASSERT_EQ(c.entries.size(), 4u);
    EXPECT_EQ(c.entries[0].kind, assetgen::FileKind::Image);
    EXPECT_EQ(c.entries[0].width, 1024);
    EXPECT_EQ(c.entries[0].params.text("which"), "home");
    // Cloth 1 is a shirt, cloth 2 a sock: each family member gets its own kind's size.
    EXPECT_EQ(c.entries[1].name, "c1.png");
    EXPECT_EQ(c.entries[1].width, 84);
    EXPECT_EQ(c.entries[2].name, "c2.png");
    EXPECT_EQ(c.entries[2].height, 62);
    // A member keeps the number it was expanded from, which is what ties c2.png to row 2 of the
    // cloth table.
    EXPECT_EQ(c.entries[2].numbers, std::vector<int>{2});
    // Lines are counted from the top of the whole text, comments included: six table lines,
    // "[files]" on 7, the comment on 8, bg.png on 9, the family on 10.
    EXPECT_EQ(c.entries[2].line, 10);
    EXPECT_EQ(c.entries[3].kind, assetgen::FileKind::Sound);
    // The quotes let a value hold a space and are not part of the value.
    EXPECT_EQ(c.entries[3].params.text("text"), "Orange Bucket");
    EXPECT_EQ(c.cloth("coloured", 2)->pattern, "stripes");
}

TEST(Catalog, NamesTheLineOfEveryMistake) {
    struct Case {
        const char* files;  // lines after "[files]", which is line 7
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"a.png\t-\t10x10\tscene\t-\tx\na.png\t-\t10x10\tscene\t-\ty\n", 9, "catalogued twice"},
        {"a%d.png\t1..2\t10x10\tscene\t-\tx\na1.png\t-\t10x10\tscene\t-\ty\n", 9, "twice"},
        {"a.png\t-\t-\tscene\t-\tno size\n", 8, "needs a size"},
        {"a.png\t-\t0x10\tscene\t-\tzero\n", 8, "needs a size"},
        {"a.mp3\t-\t10x10\tsfx\t-\tsized sound\n", 8, "only images have a size"},
        {"a.png\t-\t10x10\tscene\n", 8, "6 fields"},
        {"c%d.png\t3\tcloth:basket\tcloth\tset=coloured\tno cloth 3\n", 8, "no cloth"},
        {"c%d.png\t1\tcloth:rope\tcloth\tset=coloured\tno rope size\n", 8, "no cloth size"},
        {"c%d.png\t-\t10x10\tcloth\t-\tx\n", 8, "%d"},
        {"a.png\t-\t10x10\tscene\tnovalue\tx\n", 8, "key=value"},
        {"a.png\t-\t10x10\tscene\tk=\"open\tx\n", 8, "unclosed quote"},
        {"[sounds]\n", 8, "unknown section"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(kClothTables) + "[files]\n" + c.files;
        try {
            parseCatalog(text, "cat.tsv");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.files;
        } catch (const CatalogError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // opens with the file name passed to parseCatalog.
            EXPECT_EQ(std::string(e.what()).rfind("cat.tsv:", 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(parseCatalog(kClothTables), CatalogError);  // a catalog without files
}

}  // namespace
