// The user-default file under a process that is killed at any moment, mid-flush included: what
// the next start reads back was written whole by one of its flushes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"
#include "scenekit/storage/defaults_codec.h"
#include "scenekit/storage/file_user_defaults.h"
#include "tests/services/service_fixture.h"

using namespace scenekit;
using service_testing::TempFolder;

namespace {

// What the store holds after its n-th flush: sizes change from one flush to the next (up to some
// tens of kilobytes, so a write takes a while) and one key comes and goes.
DefaultsMap contentsOf(int n) {
    DefaultsMap values;
    values["flushes"] = n;
    values["payload"] = std::string(100 + (n * 7919) % 40000, static_cast<char>('a' + n % 26));
    values["ratio"] = n / 7.0;
    values["name"] = "flush " + std::to_string(n) + "\n\tend";
    if (n % 3 == 0) values["every third"] = true;
    return values;
}

struct Store {
    UserDefaults& defaults;
    const std::string& key;
    void operator()(bool v) const { defaults.setBool(key, v); }
    void operator()(int v) const { defaults.setInt(key, v); }
    void operator()(float v) const { defaults.setFloat(key, v); }
    void operator()(double v) const { defaults.setDouble(key, v); }
    void operator()(const std::string& v) const { defaults.setString(key, v); }
};

// The child: goes on from what it finds and flushes new contents until it is killed.
[[noreturn]] void flushForever(const std::filesystem::path& file) {
    setTraceSink({});
    setLogSink([](std::string_view) {});
    FileUserDefaults defaults(file);
    for (int n = defaults.getInt("flushes", 0) + 1;; ++n) {
        const DefaultsMap values = contentsOf(n);
        for (const auto& [key, value] : values) std::visit(Store{defaults, key}, value);
        if (!values.contains("every third")) defaults.removeKey("every third");
        defaults.flush();
    }
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UserDefaultsUnderKill, EveryKillLeavesContentsOfOneWholeFlush) {
    constexpr int kKills = 50;
    TempFolder folder;
    const auto file = folder / "defaults";
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    int flushes = 0;  // as far as the file shows
    int leftovers = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // The file as it was left: none yet, or the contents of one whole flush, never older.
        if (std::filesystem::exists(file)) {
            DefaultsMap values;
            std::string error;
            ASSERT_TRUE(decodeDefaults(readAll(file), values, error)) << error;
            ASSERT_TRUE(values.contains("flushes"));
            const int n = std::get<int>(values.at("flushes"));
            EXPECT_EQ(values, contentsOf(n)) << "after flush " << n;
            EXPECT_GE(n, flushes);
            flushes = n;
        }
        for (const std::string& name : folder.names()) leftovers += name != "defaults";

        // The next start reads the same, keeps nothing aside and clears what the kill left.
        FileUserDefaults reloaded(file);
        EXPECT_EQ(reloaded.getInt("flushes", 0), flushes);
        const auto onlyTheFile =
            flushes > 0 ? std::vector<std::string>{"defaults"} : std::vector<std::string>{};
        EXPECT_EQ(folder.names(), onlyTheFile);
    }
    EXPECT_GT(flushes, kKills);  // the children got far enough for the kills to land anywhere
    RecordProperty("flushes", flushes);
    RecordProperty("kills that left a temporary file", leftovers);
}

}  // namespace
