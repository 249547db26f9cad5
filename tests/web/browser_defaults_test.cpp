// SPDX-License-Identifier: MIT
#include "hosts/web/browser_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenekit/base/log.h"

namespace {

// The browser's storage as one string, which may refuse to be read or written.
class FakeStore : public web::TextStore {
public:
    // Refusal is tested first, so it hides whatever text is kept. An absent text reads as Empty,
    // while a present one reads as Kept even when it has no characters.
    Read read() override {
        if (refuseRead) return {Status::Refused, {}};
        return text ? Read{Status::Kept, *text} : Read{Status::Empty, {}};
    }
    bool write(std::string_view value) override {
        // Counted before the refusal check, so a refused attempt counts too. The tests use this to
        // tell a write that failed from one that was not tried.
        ++writes;
        if (refuseWrite) return false;
        text = std::string(value);
        return true;
    }
    std::optional<std::string> text;
    bool refuseRead = false;
    bool refuseWrite = false;
    int writes = 0;
};

class BrowserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not clear each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lintleaf-web-defaults-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The sink captures this fixture, so TearDown has to take it out again before the fixture
        // is destroyed.
        scenekit::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        scenekit::setLogSink({});
        std::filesystem::remove_all(folder_);
    }
    // A new visit: the page's memory starts empty, the browser's storage is what it was.
    std::filesystem::path freshFile() {
        // The counter gives a new path at each call, visit-0 and then visit-1, so settings found
        // by a second object must have come through the store and not from a file left by the
        // first.
        const auto file = folder_ / ("visit-" + std::to_string(visits_++));
        return file;
    }

    FakeStore store;
    std::vector<std::string> log;

private:
    std::filesystem::path folder_;
    int visits_ = 0;
};

TEST_F(BrowserDefaultsTest, SettingsFlushedInOneVisitAreThereInTheNext) {
    {
        web::BrowserUserDefaults defaults(store, freshFile());
        EXPECT_EQ(defaults.keptKeyCount(), 0u);
        defaults.setBool("OpenMainScreenPopup", true);
        defaults.setFloat("volume", 0.25f);
        // The tab checks that a control character inside a value survives the trip through the
        // kept text.
        defaults.setString("name", "tab\there");
        EXPECT_TRUE(defaults.flush());
    }
    ASSERT_TRUE(store.text.has_value());
    web::BrowserUserDefaults again(store, freshFile());
    EXPECT_EQ(again.keptKeyCount(), 3u);
    EXPECT_TRUE(again.getBool("OpenMainScreenPopup"));
    EXPECT_EQ(again.getFloat("volume"), 0.25f);
    EXPECT_EQ(again.getString("name"), "tab\there");
    EXPECT_EQ(again.getInt("OpenMainScreenPopup"), 1);  // the file store's conversions
    EXPECT_FALSE(again.inMemoryOnly());
}

TEST_F(BrowserDefaultsTest, ARefusedStorageKeepsTheSettingsInMemoryWithOneLine) {
    store.refuseRead = true;
    web::BrowserUserDefaults defaults(store, freshFile());
    EXPECT_TRUE(defaults.inMemoryOnly());
    defaults.setBool("isAdColonyAdAvailable", true);
    // Flushing still reports success, because memory is now where the settings live. The write
    // count of 0 shows that the storage is not asked again after the refused read.
    EXPECT_TRUE(defaults.flush());
    EXPECT_TRUE(defaults.getBool("isAdColonyAdAvailable"));
    EXPECT_EQ(store.writes, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("kept in memory"), std::string::npos) << log[0];
}

TEST_F(BrowserDefaultsTest, AStorageThatStopsTakingWritesIsSaidOnceAndTheGameGoesOn) {
    store.refuseWrite = true;
    web::BrowserUserDefaults defaults(store, freshFile());
    defaults.setInt("a", 1);
    // This flush finds out that the storage refuses and reports it. The next one succeeds without
    // a second attempt, which is why the write count stays at 1.
    EXPECT_FALSE(defaults.flush());
    defaults.setInt("a", 2);
    EXPECT_TRUE(defaults.flush());  // in memory from then on
    EXPECT_EQ(defaults.getInt("a"), 2);
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BrowserDefaultsTest, UnreadableKeptTextStartsEmptyAndIsReplacedOnTheNextFlush) {
    store.text = "not the settings format\n";
    web::BrowserUserDefaults defaults(store, freshFile());
    EXPECT_EQ(defaults.keptKeyCount(), 0u);
    EXPECT_FALSE(defaults.hasKey("not the settings format"));
    defaults.setBool("OpenMainScreenPopup", false);
    EXPECT_TRUE(defaults.flush());
    web::BrowserUserDefaults again(store, freshFile());
    // One key means that the unreadable text was replaced as a whole, not kept beside the new
    // setting.
    EXPECT_EQ(again.keptKeyCount(), 1u);
    EXPECT_TRUE(again.hasKey("OpenMainScreenPopup"));
}

}  // namespace
