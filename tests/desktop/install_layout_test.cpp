// SPDX-License-Identifier: MIT
// Where the program finds its asset pack: asked for, installed beside it, or the build's own.
#include "hosts/desktop/install_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

using namespace desktop;

namespace {

// Moves a scratch tree through its states and asks assetFolder for the pack in each one: built
// only, built and installed, and neither. An explicit folder is returned as given, even though the
// test never creates it. A second test checks the path reported for the running program.
TEST(InstallLayout, FindsThePackAskedForElseInstalledElseBuilt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "layout-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    // Relative to the program's own folder: from prefix/bin it leads to
    // prefix/share/lintleaf/assets, the tidy form the checks expect.
    const std::filesystem::path installed = "../share/lintleaf/assets";
    const auto build = root / "build";
    const auto builtPack = build / "assets";
    const auto buildProgram = build / "hosts/desktop/lintleaf";
    const auto prefix = root / "opt/games";
    const auto installedProgram = prefix / "bin/lintleaf";
    std::filesystem::create_directories(builtPack);
    std::filesystem::create_directories(prefix / "bin");

    EXPECT_EQ(assetFolder("/given", installedProgram, installed, builtPack), "/given");
    EXPECT_EQ(assetFolder({}, buildProgram, installed, builtPack), builtPack);
    EXPECT_EQ(assetFolder({}, installedProgram, installed, builtPack), builtPack)
        << "no installed pack yet: the build's";
    std::filesystem::create_directories(prefix / "share/lintleaf/assets");
    EXPECT_EQ(assetFolder({}, installedProgram, installed, builtPack),
              prefix / "share/lintleaf/assets");

    // Nothing anywhere: the message names the pack that belongs to the program.
    std::filesystem::remove_all(builtPack);
    std::filesystem::remove_all(prefix / "share");
    EXPECT_EQ(assetFolder({}, installedProgram, installed, builtPack),
              prefix / "share/lintleaf/assets");
    EXPECT_EQ(assetFolder({}, buildProgram, installed, builtPack), builtPack);
    // With no program path there is nothing to resolve the installed folder against, so the built
    // pack is the answer.
    EXPECT_EQ(assetFolder({}, {}, installed, builtPack), builtPack);
    std::filesystem::remove_all(root);
}

TEST(InstallLayout, KnowsItsOwnProgramFile) {
    const std::filesystem::path self = programFile();
    EXPECT_TRUE(self.is_absolute());
    // Tied to the name of the test executable; renaming that target means changing this string.
    EXPECT_EQ(self.filename(), "desktop_host_tests");
}

}  // namespace
