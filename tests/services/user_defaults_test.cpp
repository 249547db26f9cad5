// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "scenekit/storage/defaults_codec.h"
#include "scenekit/storage/file_user_defaults.h"
#include "tests/services/service_fixture.h"

using namespace scenekit;
using service_testing::TempFolder;
using service_testing::TraceCapture;

namespace {

// Reads in binary mode so that carriage returns and control bytes come back unchanged. A file that
// cannot be opened gives an empty string, the same as an empty file, so tests that care which it
// was also check the folder's names.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the caller opens a store on it. What the file held before is dropped.
void writeAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Floats compare by their bits so that -0.0 and NaN count too.
template <class T>
bool sameBits(T a, T b) {
    // The second half accepts any NaN for any other, since a NaN's sign and payload may differ
    // after a trip through text.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Sets a value through the setter of its type.
struct Store {
    // Both members are references, so a Store may not outlive the defaults or the key. The tests
    // build it inside the std::visit call and drop it there.
    UserDefaults& defaults;
    const std::string& key;
    void operator()(bool v) const { defaults.setBool(key, v); }
    void operator()(int v) const { defaults.setInt(key, v); }
    void operator()(float v) const { defaults.setFloat(key, v); }
    void operator()(double v) const { defaults.setDouble(key, v); }
    void operator()(const std::string& v) const { defaults.setString(key, v); }
};

// Whether the getter of the value's type gives it back exactly.
struct ReadsBack {
    const UserDefaults& defaults;
    const std::string& key;
    // Each getter here gets a fallback that differs from the expected value, so a missing key or a
    // wrong type cannot pass as a match. For INT_MAX the fallback ~v is INT_MIN, and neither
    // 1234.5 nor "?" is among the stored values.
    bool operator()(bool v) const { return defaults.getBool(key, !v) == v; }
    bool operator()(int v) const { return defaults.getInt(key, ~v) == v; }
    bool operator()(float v) const { return sameBits(defaults.getFloat(key, 1234.5f), v); }
    bool operator()(double v) const { return sameBits(defaults.getDouble(key, 1234.5), v); }
    bool operator()(const std::string& v) const { return defaults.getString(key, "?") == v; }
};

// The type held in `value` picks the setter in Store and the getter in ReadsBack, so a case needs
// no type tag of its own.
struct RoundTrip {
    std::string key;
    DefaultsValue value;
};

TEST(FileUserDefaults, EveryTypeAndOddBytesSurviveAReopen) {
    // Keys must differ from each other, because the line count at the end expects one record per
    // case. The string with a nul inside passes its length, 12, as the constructor would otherwise
    // stop after "before".
    const RoundTrip cases[] = {
        {"OpenMainScreenPopup", false},
        {"isAdColonyAdAvailable", true},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"float", 0.1f},
        {"float negative zero", -0.0f},
        {"float inf", std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"double", 3.141592653589793},
        {"double tiny", 4.9e-324},
        {"double -inf", -std::numeric_limits<double>::infinity()},
        {"empty string", std::string()},
        {"lines", std::string("one\ntwo\r\nthree\n")},
        {"tabs and quotes", std::string("a\t\"b\"\t'c' = d")},
        {"backslashes", std::string("C:\\path\\n\\x41\\")},
        {"control bytes", std::string("\x01\x1f\x7f end")},
        {"nul inside", std::string("before\0after", 12)},
        {"utf-8", std::string("Wäsche \xe2\x80\x94 洗濯 🧺")},
        {"bytes that are not utf-8", std::string("\xff\xfe\x80")},
        {"", std::string("empty key")},
        {"key = with \"quotes\"\nand a line\tand tab \\", 7},
        {"scenekit-defaults 1", std::string("a key like the header")},
    };
    TempFolder folder;
    const auto file = folder / "defaults.txt";
    {
        FileUserDefaults defaults(file);
        for (const RoundTrip& c : cases) std::visit(Store{defaults, c.key}, c.value);
        // Flushing by hand shows that the write itself succeeded; the closing brace then ends this
        // store before the file is opened again.
        ASSERT_TRUE(defaults.flush());
    }
    // A second store has nothing in memory from the first, so every value it returns came from the
    // file.
    FileUserDefaults reopened(file);
    for (const RoundTrip& c : cases) {
        // Some keys hold line breaks or tabs, so the key is escaped to keep the failure message on
        // one line.
        SCOPED_TRACE("key " + escapeDefaultsText(c.key));
        ASSERT_TRUE(reopened.hasKey(c.key));
        EXPECT_TRUE(std::visit(ReadsBack{reopened, c.key}, c.value));
    }
    // One event per line in the file: nothing a value holds can break a record apart.
    const std::string text = readAll(file);
    // The extra one is the header line: 22 cases make 23 line breaks. An unescaped line break in a
    // key or value would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(cases) + 1);
}

TEST(FileUserDefaults, MissingKeysGiveTheDefaultAndNumbersConvert) {
    TempFolder folder;
    FileUserDefaults defaults(folder / "d");
    defaults.setInt("int", 3);
    defaults.setFloat("float", 3.7f);
    defaults.setDouble("huge", 1e20);
    defaults.setDouble("nan", std::nan(""));
    defaults.setBool("bool", true);
    defaults.setString("text", "12");

    EXPECT_EQ(defaults.getInt("missing", 42), 42);
    EXPECT_EQ(defaults.getString("missing", "fallback"), "fallback");
    EXPECT_TRUE(defaults.getBool("missing", true));
    EXPECT_FALSE(defaults.hasKey("missing"));

    EXPECT_EQ(defaults.getFloat("int"), 3.0f);
    EXPECT_EQ(defaults.getDouble("int"), 3.0);
    // Any check for a set number needs a nonzero value here: 3 reads as true, while the fallback
    // could not be told from a stored zero.
    EXPECT_TRUE(defaults.getBool("int"));
    EXPECT_EQ(defaults.getInt("float"), 3);      // truncated
    // 1e20 is far above INT_MAX, and converting such a double to int is undefined in C++, so the
    // getter has to check the range first and return the fallback. The NaN below needs the same
    // care.
    EXPECT_EQ(defaults.getInt("huge", -1), -1);  // out of int's range
    EXPECT_EQ(defaults.getInt("nan", -1), -1);
    EXPECT_EQ(defaults.getInt("bool"), 1);
    EXPECT_EQ(defaults.getInt("text", -1), -1);  // strings are not numbers
    // Conversion does not run towards text either: a stored int leaves getString with its
    // fallback.
    EXPECT_EQ(defaults.getString("int", "none"), "none");

    defaults.removeKey("int");
    // The fallback -5 is neither the removed 3 nor zero, so only a key that is really gone gives
    // it.
    EXPECT_EQ(defaults.getInt("int", -5), -5);
}

TEST(FileUserDefaults, TracesSetsAndFlushes) {
    TempFolder folder;
    TraceCapture capture;
    FileUserDefaults defaults(folder / "d");
    defaults.setBool("OpenMainScreenPopup", false);
    defaults.setBool("isAdColonyAdAvailable", true);
    defaults.setInt("level", -2);
    defaults.setFloat("volume", 0.5f);
    defaults.setString("note", "two\nlines");
    defaults.flush();
    defaults.flush();  // nothing changed: traced, not written again
    // The whole list is compared, so order counts and an extra event, such as one from opening the
    // store, would fail too. The line break in the note shows up as a backslash and an n, which
    // keeps the event on one line.
    EXPECT_EQ(capture.events, (std::vector<std::string>{
                                  "defaults set OpenMainScreenPopup false",
                                  "defaults set isAdColonyAdAvailable true",
                                  "defaults set level -2",
                                  "defaults set volume 0.5",
                                  "defaults set note two\\nlines",
                                  "defaults flush",
                                  "defaults flush",
                              }));
    EXPECT_TRUE(capture.logs.empty());
}

TEST(FileUserDefaults, AFailedWriteNeverReplacesTheStore) {
    using Step = AtomicFile::Step;
    // These are the steps up to and including the rename, so a failure in any of them must leave
    // the old file under its name. SyncFolder has its own test because there the new file is
    // already in place.
    const Step steps[] = {Step::Create, Step::Write, Step::Sync, Step::Rename};
    for (const Step failing : steps) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The folder is declared before the store and so destroyed after it: a store with pending
        // changes writes once more as it goes away and still needs its folder.
        TempFolder folder;
        TraceCapture capture;
        const auto file = folder / "defaults";
        FileUserDefaults defaults(file);
        defaults.setString("k", "old");
        ASSERT_TRUE(defaults.flush());
        const std::string before = readAll(file);

        defaults.setString("k", "new");
        // The hook returns true for the step that is to fail and false for the others, which then
        // run for real.
        defaults.setFaultHook([failing](Step step) { return step == failing; });
        EXPECT_FALSE(defaults.flush());
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults"});  // no temporary left
        EXPECT_EQ(capture.logs.size(), 1u);
        EXPECT_TRUE(defaults.hasPendingChanges());

        // The change was kept: the next flush that works writes it.
        defaults.setFaultHook({});
        EXPECT_TRUE(defaults.flush());
        // Read through a fresh store, since `defaults` would return "new" from memory even if
        // nothing had been written.
        EXPECT_EQ(FileUserDefaults(file).getString("k"), "new");
    }
}

TEST(FileUserDefaults, AFailedFolderSyncComesAfterTheNewFileIsInPlace) {
    TempFolder folder;
    TraceCapture capture;
    FileUserDefaults defaults(folder / "defaults");
    defaults.setInt("k", 2);
    defaults.setFaultHook(
        [](AtomicFile::Step step) { return step == AtomicFile::Step::SyncFolder; });
    // False here means only that the folder sync failed. The rename came before it, so a caller
    // cannot take false to mean that the old file is still there.
    EXPECT_FALSE(defaults.flush());
    EXPECT_EQ(FileUserDefaults(folder / "defaults").getInt("k"), 2);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults"});
}

TEST(FileUserDefaults, AStoreInAMissingFolderFailsToFlushAndSaysWhy) {
    TempFolder folder;
    TraceCapture capture;
    FileUserDefaults defaults(folder / "no such folder" / "defaults");
    defaults.setBool("k", true);
    EXPECT_FALSE(defaults.flush());
    // One line covers both opening and flushing: a missing folder is not worth a log line until a
    // write fails.
    ASSERT_EQ(capture.logs.size(), 1u);
    EXPECT_NE(capture.logs[0].find("no such folder"), std::string::npos) << capture.logs[0];
}

TEST(FileUserDefaults, PendingChangesAreWrittenWhenTheStoreGoesAway) {
    // The unnamed store below is destroyed at the end of its statement without a call to flush, so
    // its destructor is what puts the 9 in the file.
    TempFolder folder;
    { FileUserDefaults(folder / "d").setInt("k", 9); }
    EXPECT_EQ(FileUserDefaults(folder / "d").getInt("k"), 9);
}

TEST(FileUserDefaults, ABadFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text breaks one rule of the format. 2147483648 is INT_MAX + 1, and "cut short" ends
    // inside a value with no line break. In "extra field" and "key twice" a usable value for k
    // comes first, so the store has to drop what it has already read and not keep the good part.
    const Case cases[] = {
        {"not ours", "OpenMainScreenPopup=true\n"},
        {"newer format", "scenekit-defaults 2\n"},
        {"cut short", "scenekit-defaults 1\nb\tk\ttr"},
        {"unknown type", "scenekit-defaults 1\nx\tk\t1\n"},
        {"bad bool", "scenekit-defaults 1\nb\tk\tyes\n"},
        {"int overflow", "scenekit-defaults 1\ni\tk\t2147483648\n"},
        {"bad escape", "scenekit-defaults 1\ns\tk\ta\\qb\n"},
        {"half a hex escape", "scenekit-defaults 1\ns\tk\t\\x4\n"},
        {"raw control byte", "scenekit-defaults 1\ns\tk\ta\x01\n"},
        {"extra field", "scenekit-defaults 1\ni\tk\t1\t2\n"},
        {"key twice", "scenekit-defaults 1\ni\tk\t1\ni\tk\t2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TraceCapture capture;
        const auto file = folder / "defaults";
        writeAll(file, c.text);
        FileUserDefaults defaults(file);
        EXPECT_FALSE(defaults.hasKey("k"));
        ASSERT_EQ(capture.logs.size(), 1u);
        EXPECT_NE(capture.logs[0].find("defaults.corrupt-1"), std::string::npos) << capture.logs[0];
        // The old name is gone, so the file was moved and not copied, and the store wrote no new
        // one just by opening.
        EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults.corrupt-1"});
        EXPECT_EQ(readAll(folder / "defaults.corrupt-1"), c.text);  // nothing lost
    }
}

TEST(FileUserDefaults, KeptFilesAreNeverOverwritten) {
    TempFolder folder;
    TraceCapture capture;
    // With number 1 taken, the second bad file must go to number 2, and the later flush writes to
    // the plain name without touching either.
    writeAll(folder / "defaults.corrupt-1", "first bad file");
    writeAll(folder / "defaults", "second bad file");
    FileUserDefaults defaults(folder / "defaults");
    defaults.setInt("k", 1);
    ASSERT_TRUE(defaults.flush());
    EXPECT_EQ(readAll(folder / "defaults.corrupt-1"), "first bad file");
    EXPECT_EQ(readAll(folder / "defaults.corrupt-2"), "second bad file");
    EXPECT_EQ(FileUserDefaults(folder / "defaults").getInt("k"), 1);
}

// Opens a store on `file` while a helper stands ready to open a pipe for writing, so that a store
// that waits for a writer on a pipe is let go instead of hanging the test.
std::unique_ptr<FileUserDefaults> openBesidePipe(const std::filesystem::path& file) {
    // Atomic because this thread sets it while the helper reads it.
    std::atomic<bool> opened{false};
    std::thread writer([&] {
        // At most 300 tries 10 ms apart, about three seconds, after which the helper gives up.
        for (int i = 0; i < 300 && !opened; ++i) {
            // With O_NONBLOCK, opening a pipe for writing fails at once while nobody has it open
            // for reading, so the helper keeps trying. Once it succeeds, a reader stuck in its own
            // open is let go, and the close that follows gives it end of file.
            const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    auto defaults = std::make_unique<FileUserDefaults>(file);
    // Must come before the join, or the helper would go through all its tries first. The join must
    // come before the return, because the helper uses this function's locals by reference.
    opened = true;
    writer.join();
    return defaults;
}

// A folder, pipe or device given as the file (itself or through a link) is neither read, moved
// nor replaced: one log line, and the game runs on empty settings that are never written.
TEST(FileUserDefaults, SpecialFilesAreLeftAloneAndTheStoreRunsEmpty) {
    const struct {
        const char* name;
        bool (*make)(const std::filesystem::path& at);
        std::filesystem::file_type kind;
    } cases[] = {
        {"folder", [](const auto& at) { return std::filesystem::create_directory(at); },
         std::filesystem::file_type::directory},
        {"pipe", [](const auto& at) { return ::mkfifo(at.c_str(), 0600) == 0; },
         std::filesystem::file_type::fifo},
        {"link to a pipe",
         [](const auto& at) {
             // The pipe sits in the same folder as the link, so the comparison of names before and
             // after covers both.
             const auto pipe = at.parent_path() / "pipe";
             if (::mkfifo(pipe.c_str(), 0600) != 0) return false;
             std::filesystem::create_symlink(pipe, at);
             return true;
         },
         std::filesystem::file_type::fifo},
        // A zero device of our own, where the folder allows device nodes.
        {"zero device",
         [](const auto& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0; },
         std::filesystem::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "defaults";
        // Not every machine allows each kind; device nodes usually need extra rights. Such a case
        // is skipped and the others still run.
        if (!c.make(file)) {
            std::printf("skipped: cannot make a %s here\n", c.name);
            continue;
        }
        const std::vector<std::string> before = folder.names();
        TraceCapture capture;
        {
            std::unique_ptr<FileUserDefaults> defaults = openBesidePipe(file);
            ASSERT_EQ(capture.logs.size(), 1u);
            EXPECT_NE(capture.logs[0].find("leaving it alone"), std::string::npos)
                << capture.logs[0];
            EXPECT_FALSE(defaults->hasKey("k"));
            defaults->setInt("k", 1);
            // The flush fails, which leaves the change pending when the inner block ends. The
            // checks after the block therefore also cover the destructor's attempt: no second log
            // line and no changed name.
            EXPECT_FALSE(defaults->flush());
            EXPECT_EQ(defaults->getInt("k"), 1);  // kept for this run
        }
        EXPECT_EQ(capture.logs.size(), 1u);
        EXPECT_EQ(folder.names(), before);
        // status follows links, so for the link this shows that it still leads to a pipe.
        EXPECT_EQ(std::filesystem::status(file).type(), c.kind);
    }
}

// A link to a regular file reads its target; a flush replaces the link and never the target.
TEST(FileUserDefaults, ALinkReadsItsTargetAndAFlushReplacesTheLinkOnly) {
    TempFolder folder;
    TraceCapture capture;
    const std::string stored = "scenekit-defaults 1\ni\tk\t7\n";
    writeAll(folder / "target", stored);
    std::filesystem::create_symlink(folder / "target", folder / "defaults");
    FileUserDefaults defaults(folder / "defaults");
    EXPECT_EQ(defaults.getInt("k"), 7);
    defaults.setInt("k", 8);
    ASSERT_TRUE(defaults.flush());
    EXPECT_TRUE(capture.logs.empty());
    EXPECT_EQ(readAll(folder / "target"), stored);
    // The flush puts the new file in place by renaming it over the name, which replaces the link
    // itself, so "defaults" is now a regular file.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "defaults"));
    EXPECT_EQ(FileUserDefaults(folder / "defaults").getInt("k"), 8);
}

// The file is read up to a size limit; a larger one is kept aside like any unusable file.
TEST(FileUserDefaults, AFileOverTheSizeLimitIsKeptAside) {
    const std::string header = "scenekit-defaults 1\ns\tk\t";
    // The 1 taken off is for the closing line break, which makes the file exactly
    // kMaxDefaultsFileBytes long.
    const std::string atLimit =
        header + std::string(kMaxDefaultsFileBytes - header.size() - 1, 'a') + "\n";
    // The second text is one byte over the limit, so the pair shows that a file of exactly the
    // limit is still read.
    for (const std::string& text : {atLimit, atLimit + "\n"}) {
        SCOPED_TRACE(text.size());
        TempFolder folder;
        TraceCapture capture;
        writeAll(folder / "defaults", text);
        FileUserDefaults defaults(folder / "defaults");
        const bool fits = text.size() <= kMaxDefaultsFileBytes;
        EXPECT_EQ(defaults.hasKey("k"), fits);
        if (fits) {
            EXPECT_TRUE(capture.logs.empty());
        } else {
            ASSERT_EQ(capture.logs.size(), 1u);
            EXPECT_NE(capture.logs[0].find("larger than"), std::string::npos) << capture.logs[0];
            EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults.corrupt-1"});
            EXPECT_EQ(std::filesystem::file_size(folder / "defaults.corrupt-1"), text.size());
        }
    }
}

// A store read at the limit that grows past it keeps its last file: the next start reads it.
TEST(FileUserDefaults, AWriteOverTheSizeLimitIsRefusedAndTheLastFileKept) {
    const std::string header = "scenekit-defaults 1\ns\tk\t";
    const std::string atLimit =
        header + std::string(kMaxDefaultsFileBytes - header.size() - 1, 'a') + "\n";
    TempFolder folder;
    TraceCapture capture;
    const auto file = folder / "defaults";
    writeAll(file, atLimit);
    {
        FileUserDefaults defaults(file);
        ASSERT_TRUE(defaults.hasKey("k"));
        // The file is already exactly at the limit, so any further record takes it over.
        defaults.setInt("more", 1);
        EXPECT_FALSE(defaults.flush());
        defaults.setInt("more", 2);
        EXPECT_FALSE(defaults.flush());
        EXPECT_TRUE(defaults.hasPendingChanges());
        EXPECT_EQ(defaults.getInt("more"), 2);  // the game plays on with what it set
    }  // the store going away with changes pending tries once more
    // Two flushes and the destructor were each refused, yet there is only one line: the refusal is
    // logged once per store, not once per attempt.
    ASSERT_EQ(capture.logs.size(), 1u);
    EXPECT_NE(capture.logs[0].find("last saved file is kept"), std::string::npos)
        << capture.logs[0];
    EXPECT_EQ(readAll(file), atLimit);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults"});

    // Shrinking it under the limit writes again.
    FileUserDefaults defaults(file);
    // Still the one line from before, so opening a file of exactly the limit adds none.
    EXPECT_EQ(capture.logs.size(), 1u);
    // Replaces the value that filled the file. "more" has to be set again because its earlier
    // values never reached the disk.
    defaults.setString("k", "short");
    defaults.setInt("more", 3);
    EXPECT_TRUE(defaults.flush());
    EXPECT_EQ(FileUserDefaults(file).getInt("more"), 3);
}

TEST(FileUserDefaults, AnEmptyFileIsAnEmptyStore) {
    TempFolder folder;
    TraceCapture capture;
    writeAll(folder / "defaults", "");
    FileUserDefaults defaults(folder / "defaults");
    // A file of zero bytes has no header either, but unlike the bad files above it is neither
    // logged nor moved aside.
    EXPECT_TRUE(capture.logs.empty());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"defaults"});
}

}  // namespace
