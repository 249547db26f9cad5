// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The settings folder as XDG says: $XDG_CONFIG_HOME/lintleaf, else ~/.config/lintleaf, else a
// folder under the temporary folder (relative paths in the variables do not count).
std::filesystem::path settingsFolder();
// The user-defaults file there: the game's settings and the window's last size and state.
std::filesystem::path userDefaultsFile();
// The file older versions used: $XDG_DATA_HOME/lintleaf/UserDefault.xml, else under
// ~/.local/share; empty when neither variable is usable.
std::filesystem::path oldUserDefaultsFile();
// Moves `old` to `file` when `file` does not exist yet; one log line when it moved or failed.
void adoptOldSettings(const std::filesystem::path& old, const std::filesystem::path& file);

// Why the folder of a settings file cannot hold it (it cannot be made, or is not a folder one may
// write in); empty when it can. The folder is made when missing.
std::string settingsFolderProblem(const std::filesystem::path& file);

// A settings file for this run alone, in a folder of its own under the temporary folder, removed
// with it: where a game whose settings folder is unusable keeps its settings while it plays, so
// the trouble costs one line at the start and none after.
class ScratchSettings {
public:
    ScratchSettings();  // throws std::filesystem::filesystem_error when no folder can be made
    ~ScratchSettings();
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    std::filesystem::path file() const { return folder_ / "UserDefault.xml"; }

private:
    std::filesystem::path folder_;
};

}  // namespace desktop
