// SPDX-License-Identifier: MIT
#include "hosts/desktop/settings_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "scenekit/base/log.h"

namespace desktop {
namespace {

// An XDG base folder: the variable when it holds an absolute path, else `fallback` under $HOME.
std::filesystem::path xdgFolder(const char* variable, const char* fallback) {
    // getenv gives null for an unset variable, hence the pointer test first; an empty value fails
    // the slash test and falls through to HOME.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / fallback;
    // Empty tells the callers that neither variable helped: settingsFolder() then takes the
    // temporary folder, oldUserDefaultsFile() passes the empty path on.
    return {};
}

}  // namespace

std::filesystem::path settingsFolder() {
    const std::filesystem::path config = xdgFolder("XDG_CONFIG_HOME", ".config");
    return (config.empty() ? std::filesystem::temp_directory_path() : config) / "lintleaf";
}

std::filesystem::path userDefaultsFile() {
    return settingsFolder() / "UserDefault.xml";
}

std::filesystem::path oldUserDefaultsFile() {
    const std::filesystem::path data = xdgFolder("XDG_DATA_HOME", ".local/share");
    // Joining onto an empty path would give the relative lintleaf/UserDefault.xml, looked up in
    // the current folder.
    return data.empty() ? data : data / "lintleaf" / "UserDefault.xml";
}

void adoptOldSettings(const std::filesystem::path& old, const std::filesystem::path& file) {
    std::error_code ec;
    // rename would silently replace an existing file, so this test protects newer settings. An
    // error from exists() leaves the answer unknown and also stops the move.
    if (old.empty() || old == file || std::filesystem::exists(file, ec) || ec ||
        !std::filesystem::is_regular_file(old, ec))
        return;
    // rename makes no folders. A failure here needs no check of its own, because the rename and
    // the copy then fail too.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::rename(old, file, ec);
    if (ec) {
        // Another file system: a copy, and the old one goes only once the copy is whole.
        ec.clear();
        std::filesystem::copy_file(old, file, ec);
        if (!ec) std::filesystem::remove(old, ec);
    }
    // Looks for the file instead of reading ec, so a copy whose old file could not be removed
    // still counts as moved.
    if (std::filesystem::exists(file, ec))
        scenekit::log("settings: moved %s to %s", old.c_str(), file.c_str());
    else
        scenekit::log("settings: could not move %s to %s; starting with the defaults", old.c_str(),
                      file.c_str());
}

std::string settingsFolderProblem(const std::filesystem::path& file) {
    // A bare file name has no parent, so the current folder is tested.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // Creating a file takes search permission on the folder as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write in " + folder.string() + ": " + std::strerror(errno);
    return {};
}

ScratchSettings::ScratchSettings() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "lintleaf-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a folder for this run's settings",
                                                pattern,
                                                std::error_code(errno, std::generic_category()));
    folder_ = pattern;
}

ScratchSettings::~ScratchSettings() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace desktop
