// SPDX-License-Identifier: MIT
// The user-default file under a process that is killed at any moment, mid-flush included: what
// the next start reads back was written whole by one of its flushes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The child: goes on from what it finds and flushes new contents until it is killed, writing a
// byte to `flushed` after each flush.
[[noreturn]] void flushForever(const std::filesystem::path& file, int flushed) {
    setTraceSink({});
    setLogSink([](std::string_view) {});
    FileUserDefaults defaults(file);
    for (int n = defaults.getInt("flushes", 0) + 1;; ++n) {
        const DefaultsMap values = contentsOf(n);
        for (const auto& [key, value] : values) std::visit(Store{defaults, key}, value);
        if (!values.contains("every third")) defaults.removeKey("every third");
        if (defaults.flush()) [[maybe_unused]]
            const ssize_t sent = ::write(flushed, "f", 1);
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
        int fds[2];  // the child's "flushed" bytes
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            flushForever(file, fds[1]);
        }
        ::close(fds[1]);
        // Killed at a random moment after its first flush, so that every life adds one.
        char byte = 0;
        const bool flushedOnce = ::read(fds[0], &byte, 1) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(flushedOnce);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // The file as it was left: the contents of one whole flush, newer than the last life's.
        DefaultsMap values;
        std::string error;
        ASSERT_TRUE(decodeDefaults(readAll(file), values, error)) << error;
        ASSERT_TRUE(values.contains("flushes"));
        const int n = std::get<int>(values.at("flushes"));
        EXPECT_EQ(values, contentsOf(n)) << "after flush " << n;
        EXPECT_GT(n, flushes);  // this life's first flush at least
        flushes = n;
        for (const std::string& name : folder.names()) leftovers += name != "defaults";

        // The next start reads the same, keeps nothing aside and clears what the kill left.
        FileUserDefaults reloaded(file);
        EXPECT_EQ(reloaded.getInt("flushes", 0), flushes);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults"});
    }
    RecordProperty("flushes", flushes);
    RecordProperty("kills that left a temporary file", leftovers);
}

TEST(UserDefaultsUnderKill, StartingRemovesOnlyTheTemporaryFilesOfCutFlushes) {
    TempFolder folder;
    const char* removed[] = {"defaults.tmp-a1B2c3", "defaults.tmp-ZZZZZZ"};
    const char* kept[] = {"defaults.tmp-short", "defaults.tmp-seven77", "defaults.tmp-",
                          "other.tmp-a1B2c3",   "defaults.corrupt-1",   "xdefaults.tmp-a1B2c3"};
    for (const char* name : removed) std::ofstream(folder / name) << "scenekit-defaults 1\n";
    for (const char* name : kept) std::ofstream(folder / name) << "keep me";
    std::filesystem::create_directory(folder / "defaults.tmp-folder");
    std::ofstream(folder / "defaults") << "scenekit-defaults 1\ni\tk\t4\n";

    FileUserDefaults defaults(folder / "defaults");
    EXPECT_EQ(defaults.getInt("k"), 4);
    std::vector<std::string> left(std::begin(kept), std::end(kept));
    left.insert(left.end(), {"defaults", "defaults.tmp-folder"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder.names(), left);
}

}  // namespace
