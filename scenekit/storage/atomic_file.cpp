// SPDX-License-Identifier: MIT
#include "scenekit/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace scenekit {
namespace {

// Replaces a file by writing a temporary one beside it and renaming that over the target, and
// clears up temporary files left by interrupted runs. In replace the steps go through one helper
// that can fake a failure, while TempFile owns the descriptor and the name, so an early return
// before the rename cleans up both. Errors travel as text, and an empty string means success.
// removeLeftovers recognises files by the same suffix and random length that replace uses to name
// them, so the two must change together.
std::string failure(const char* what, const std::string& file, int error) {
    return std::string(what) + " " + file + ": " + std::strerror(error);
}

// Closes the descriptor and removes the temporary file unless the rename took it over.
class TempFile {
public:
    TempFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    // Gives up the descriptor even when close fails, so the destructor cannot close a number that
    // has since been reused.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }
    void keep() { kept_ = true; }

private:
    int fd_;
    std::string name_;
    bool kept_ = false;
};

constexpr std::string_view kTempSuffix = ".tmp-";
constexpr std::size_t kTempRandomLength = 6;  // the XXXXXX of mkostemp

}  // namespace

int AtomicFile::removeLeftovers() const {
    std::filesystem::path folder = path_.parent_path();
    // A bare file name has an empty parent path, which cannot be opened as a folder.
    if (folder.empty()) folder = ".";
    const std::string prefix = path_.filename().string() + std::string(kTempSuffix);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "prefs.dat" the prefix has 14 characters, so just names of 20 that start with
        // "prefs.dat.tmp-" match.
        if (name.size() != prefix.size() + kTempRandomLength || !name.starts_with(prefix)) continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        // Separate from ec, which ends the loop: one file that cannot be removed must not stop the
        // scan.
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

std::string AtomicFile::replace(std::string_view contents) const {
    const std::string target = path_.string();
    std::filesystem::path folder = path_.parent_path();
    if (folder.empty()) folder = ".";
    // Runs one step, or fails it with `fakeError` when the fault hook asks; false sets errno.
    auto run = [this](Step step, int fakeError, auto&& op) {
        if (fails(step)) {
            errno = fakeError;
            return false;
        }
        return op();
    };

    // Only a regular file is ever replaced (a link to one is replaced itself, its target kept):
    // renaming over a folder, pipe or device node would take a system file's place.
    struct stat st {};
    // A failed stat, as for a file that does not exist yet, falls through to the steps below.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return target + " is not a regular file; it is left as it is";

    std::string name = target + std::string(kTempSuffix) + std::string(kTempRandomLength, 'X');
    int fd = -1;
    if (!run(Step::Create, EACCES, [&] { return (fd = ::mkostemp(name.data(), O_CLOEXEC)) >= 0; }))
        return failure("cannot create a temporary file for", target, errno);
    // Built after mkostemp has succeeded and filled in the name, so a failed creation leaves
    // nothing to unlink.
    TempFile temp(fd, name);

    // write may take fewer bytes than asked, so the loop goes on from what was accepted; empty
    // contents skip it and yield an empty file.
    for (std::size_t written = 0; written < contents.size();) {
        ssize_t n = -1;
        const bool ok = run(Step::Write, EIO, [&] {
            n = ::write(temp.fd(), contents.data() + written, contents.size() - written);
            return n >= 0;
        });
        if (!ok && errno == EINTR) continue;
        if (!ok) return failure("cannot write", temp.name(), errno);
        written += static_cast<std::size_t>(n);
    }
    // Must precede the rename, or a crash could leave the target's name on data that had not
    // reached the disk.
    if (!run(Step::Sync, EIO, [&] { return ::fsync(temp.fd()) == 0; }))
        return failure("cannot sync", temp.name(), errno);
    // Closed before the rename so that an error reported late still leaves the old file in place.
    if (!temp.close()) return failure("cannot close", temp.name(), errno);
    if (!run(Step::Rename, EACCES,
             [&] { return std::rename(temp.name().c_str(), target.c_str()) == 0; }))
        return failure("cannot rename the temporary file over", target, errno);
    // The temporary name is gone now; later failures are reported but do not undo the replacement.
    temp.keep();

    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failure("cannot open the folder of", target, errno);
    const bool synced = run(Step::SyncFolder, EIO, [&] { return ::fsync(dir) == 0; });
    // Saved because the close below may change errno.
    const int syncError = errno;
    ::close(dir);
    if (!synced) return failure("cannot sync the folder of", target, syncError);
    return {};
}

}  // namespace scenekit
