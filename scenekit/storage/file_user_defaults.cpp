// SPDX-License-Identifier: MIT
#include "scenekit/storage/file_user_defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"

namespace scenekit {
namespace {

// The number a value stands for, when it is one.
bool asNumber(const DefaultsValue& value, double& number) {
    // A double holds a 32-bit int or a float exactly, so the getters can share this one
    // conversion. A string returns false and leaves number untouched.
    if (const auto* b = std::get_if<bool>(&value))
        number = *b ? 1 : 0;
    else if (const auto* i = std::get_if<int>(&value))
        number = *i;
    else if (const auto* f = std::get_if<float>(&value))
        number = *f;
    else if (const auto* d = std::get_if<double>(&value))
        number = *d;
    else
        return false;
    return true;
}

// What a path names, links followed: the store reads and replaces only regular files.
enum class PathKind { Missing, Regular, Special, Unknown };

// Fills what only for Special and Unknown; load() relies on it staying empty for a regular file.
PathKind kindOf(const std::filesystem::path& path, std::string& what) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return PathKind::Missing;  // also a link to nothing
        what = std::string("it cannot be examined: ") + std::strerror(errno);
        return PathKind::Unknown;
    }
    if (S_ISREG(st.st_mode)) return PathKind::Regular;
    if (S_ISDIR(st.st_mode))
        what = "a folder";
    else if (S_ISFIFO(st.st_mode))
        what = "a pipe";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        what = "a device";
    else if (S_ISSOCK(st.st_mode))
        what = "a socket";
    else
        what = "not a regular file";
    return PathKind::Special;
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two copies would close the same number twice, and the second close could hit a descriptor
    // opened in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Unusable makes load() move the file aside; Special makes it refuse the path.
enum class ReadResult { Read, Unusable, Special };

// Reads a regular file of at most kMaxDefaultsFileBytes. A file that turned into something else
// since it was looked at is not read (opened without blocking, so a pipe cannot hang the start).
ReadResult readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // O_NOCTTY keeps a terminal at this path from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::string("it cannot be opened: ") + std::strerror(errno);
        return ReadResult::Unusable;
    }
    struct stat st {};
    // fstat examines the file that was opened, not the path, so the answer holds for the bytes
    // read below even if the path is renamed meanwhile.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadResult::Special;
    }
    const auto tooLarge = [&error] {
        error = "it is larger than " + std::to_string(kMaxDefaultsFileBytes) + " bytes";
        return ReadResult::Unusable;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxDefaultsFileBytes) return tooLarge();
    // One byte more than allowed is asked for, to see a file that grew meanwhile.
    std::string buffer(kMaxDefaultsFileBytes + 1, '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until end of file or a full
    // buffer; an interruption by a signal is simply retried.
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd.get(), buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("it cannot be read: ") + std::strerror(errno);
            return ReadResult::Unusable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // With a limit of 1048576 the buffer holds 1048577 bytes: a file of exactly the limit passes,
    // and filling the last byte proves it is larger.
    if (got > kMaxDefaultsFileBytes) return tooLarge();
    buffer.resize(got);
    text = std::move(buffer);
    return ReadResult::Read;
}

// Moves a bad file to FILE.corrupt-N; the new name, or empty when that failed too. Only a
// regular file (or a link to one, which is what moves) is ever moved.
std::filesystem::path keepAside(const std::filesystem::path& path) {
    std::string what;
    if (kindOf(path, what) != PathKind::Regular) return {};
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        // The check is needed because rename silently replaces an existing file on POSIX. With
        // .corrupt-1 taken, the file goes to .corrupt-2; a name that cannot be checked is skipped
        // too.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace

FileUserDefaults::FileUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

FileUserDefaults::~FileUserDefaults() {
    // A failure here is logged by write(), but the pending changes are lost with the object.
    if (dirty_) write();
}

void FileUserDefaults::load() {
    // A flush cut short by a kill leaves its temporary file; the store never read from it.
    file_.removeLeftovers();
    std::string error;
    switch (kindOf(path(), error)) {
        case PathKind::Missing:
            return;  // a first start
        case PathKind::Special:
            refuse(error);
            return;
        case PathKind::Regular:
        case PathKind::Unknown:
            break;
    }
    std::string text;
    // An Unknown path already has its reason in error, so reading is skipped and it is handled as
    // a bad file.
    if (error.empty()) {
        switch (readFile(path(), text, error)) {
            case ReadResult::Read:
                if (decodeDefaults(text, values_, error)) return;
                break;
            case ReadResult::Special:
                refuse(error);
                return;
            case ReadResult::Unusable:
                break;
        }
    }
    // dirty_ stays false, so starting empty writes nothing until a setting changes.
    values_.clear();
    const std::filesystem::path aside = keepAside(path());
    if (aside.empty()) {
        log("user defaults: %s is unusable (%s) and could not be moved aside; starting empty, "
            "the next flush replaces it",
            path().c_str(), error.c_str());
    } else {
        log("user defaults: %s is unusable (%s); kept as %s, starting empty", path().c_str(),
            error.c_str(), aside.c_str());
    }
}

void FileUserDefaults::refuse(const std::string& what) {
    // Settings still work in memory from here on, but once one changes, flush() keeps returning
    // false.
    refused_ = true;
    log("user defaults: %s is %s, not a settings file; starting empty and leaving it alone",
        path().c_str(), what.c_str());
}

// The pointer leads into the map and is good until that key is removed. The map's transparent
// comparison lets the lookup run without building a string.
const DefaultsValue* FileUserDefaults::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool FileUserDefaults::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

bool FileUserDefaults::getBool(std::string_view key, bool defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    // NaN differs from 0 and so reads as true, as does 0.5.
    return value && asNumber(*value, number) ? number != 0 : defaultValue;
}

int FileUserDefaults::getInt(std::string_view key, int defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    if (!value || !asNumber(*value, number)) return defaultValue;
    // Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3. The range is checked while
    // still a double, because casting an out-of-range value to int is undefined.
    const double whole = std::trunc(number);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return defaultValue;  // NaN and numbers out of range
    return static_cast<int>(whole);
}

float FileUserDefaults::getFloat(std::string_view key, float defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    // Large ints may be rounded: 16777217 comes back as 16777216.
    return value && asNumber(*value, number) ? static_cast<float>(number) : defaultValue;
}

double FileUserDefaults::getDouble(std::string_view key, double defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    return value && asNumber(*value, number) ? number : defaultValue;
}

std::string FileUserDefaults::getString(std::string_view key, std::string_view defaultValue) const {
    const DefaultsValue* value = find(key);
    if (const auto* s = value ? std::get_if<std::string>(value) : nullptr) return *s;
    return std::string(defaultValue);
}

void FileUserDefaults::set(std::string_view key, DefaultsValue value) {
    // Traced before value is moved from, and also when the set turns out to change nothing.
    trace("defaults", "set " + escapeDefaultsText(key) + " " + defaultsValueText(value));
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        // Different types compare unequal, so int 1 over bool true is a change. NaN differs from
        // itself, so storing it again also marks the store dirty.
        it->second = std::move(value);
        dirty_ = true;
    }
}

void FileUserDefaults::removeKey(std::string_view key) {
    trace("defaults", "remove " + escapeDefaultsText(key));
    auto it = values_.find(key);
    // Removing an absent key is traced but leaves nothing to write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool FileUserDefaults::flush() {
    trace("defaults", "flush");
    return !dirty_ || write();
}

bool FileUserDefaults::write() {
    if (refused_) return false;  // said once, when the store was opened
    const std::string text = encodeDefaults(values_);
    // A file the next start would refuse loses every setting: keep the last good one instead.
    if (text.size() > kMaxDefaultsFileBytes) {
        if (!tooLargeSaid_) {
            log("user defaults: not writing %s: the settings take %zu bytes, more than the %zu "
                "it reads back; the last saved file is kept",
                path().c_str(), text.size(), kMaxDefaultsFileBytes);
        }
        tooLargeSaid_ = true;
        return false;
    }
    tooLargeSaid_ = false;
    const std::string error = file_.replace(text);
    if (!error.empty()) {
        log("user defaults: %s", error.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace scenekit
