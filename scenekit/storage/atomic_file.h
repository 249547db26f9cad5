// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace scenekit {

// A file whose contents are replaced as a whole: the new text goes to a temporary file in the same
// folder, which is synced and then renamed over the old one, and the folder is synced. A crash at
// any moment leaves either the old contents or the new ones; a failed write leaves the old file
// as it was and no temporary file behind. A path that names anything but a regular file (links
// followed) is never replaced.
class AtomicFile {
public:
    enum class Step { Create, Write, Sync, Rename, SyncFolder };
    // Tests make a step fail by returning true for it.
    using FaultHook = std::function<bool(Step)>;

    explicit AtomicFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // Empty on success, otherwise what went wrong. A failure of the last step (syncing the folder)
    // comes after the rename: the new contents are in place but may not survive a power cut.
    std::string replace(std::string_view contents) const;
    // Deletes the temporary files that replacements cut off by a crash or a kill left beside the
    // file (they never became its contents); the number removed. Only for the file's one writer:
    // a replacement running elsewhere at the same moment would lose its temporary file.
    int removeLeftovers() const;
    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

private:
    bool fails(Step step) const { return faultHook_ && faultHook_(step); }

    std::filesystem::path path_;
    FaultHook faultHook_;
};

}  // namespace scenekit
