// SPDX-License-Identifier: MIT
#include "hosts/desktop/desktop_services.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "Classes/JavaClasses.h"
#include "hosts/desktop/dialog_message_box.h"
#include "scenekit/base/service.h"
#include "tests/desktop/sound_fixture.h"

using namespace desktop;
using desktop_testing::LogCapture;

namespace {

// Checks that the desktop host's services answer the scenekit::Service lookups while a
// DesktopServices object lives, and that the audio and Java lookups give null once it is gone.
// Requests go in through the scenekit free functions or the services themselves; the effects are
// read back from captured log lines, a quit counter and a settings file in a scratch folder. A
// second test times message boxes with no display set.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "desktop-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a mutable string, and
        // returns a pointer into it that path_ copies.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(DesktopServices, AreTheEnginesWhileTheyLiveAndLogTheJavaSide) {
    TempFolder temp;
    // Neither folder above the file exists yet, so the check after the block passes only if the
    // services made both.
    const auto defaultsFile = temp.path() / "first" / "launch" / "UserDefault.xml";
    LogCapture logs;
    int quits = 0;
    {
        // The log capture is already in place here, because the muted line is expected from the
        // constructor.
        DesktopServices services(defaultsFile, /*mute=*/true, /*dialogs=*/false, [&] { ++quits; });
        EXPECT_EQ(scenekit::Service<scenekit::AudioEngine>::get(), &services.audio());
        EXPECT_EQ(scenekit::Service<scenekit::UserDefaults>::get(), &services.defaults());
        ASSERT_NE(scenekit::Service<scenekit::JavaBridge>::get(), nullptr);
        EXPECT_TRUE(contains(logs.lines, "sound: muted"));

        // The back key of the first screens asks for the activity: the desktop quits.
        EXPECT_TRUE(scenekit::callStaticObject(java_classes::kGameActivity, "getInstance",
                                               java_classes::kReturnsActivity));
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(contains(logs.lines, std::string("java: ") + java_classes::kGameActivity +
                                             " getInstance " + java_classes::kReturnsActivity));
        EXPECT_TRUE(scenekit::callStaticVoid(java_classes::kEngineActivity, "showInterstitialAd",
                                             java_classes::kReturnsVoid));
        EXPECT_FALSE(scenekit::callStaticVoid("com/example/Nothing", "x", "()V"));

        scenekit::showMessageBox("AdColony ad Available", "AdColony ad Available");
        EXPECT_TRUE(contains(logs.lines, "message box: AdColony ad Available | AdColony"));

        services.defaults().setBool("OpenMainScreenPopup", false);
        EXPECT_TRUE(services.defaults().flush());
    }
    EXPECT_TRUE(std::filesystem::exists(defaultsFile)) << "the folder is made on a first launch";
    EXPECT_EQ(scenekit::Service<scenekit::AudioEngine>::get(), nullptr);
    EXPECT_EQ(scenekit::Service<scenekit::JavaBridge>::get(), nullptr);
}

// A dialog waits for its OK on its own thread: the game does not stop for it, and with no
// display to show it on nothing hangs.
TEST(DialogMessageBox, NeverHoldsUpTheGame) {
    // Copied into a string, since unsetenv may invalidate what getenv returned. An empty DISPLAY
    // counts as unset and is not put back.
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    LogCapture logs;
    const auto start = std::chrono::steady_clock::now();
    {
        DialogMessageBox box;
        box.showMessageBox("Title", "Text");
        box.showMessageBox("Second", "Text");
        // Taken inside the block, so the bound covers the constructor and both calls but not the
        // destructor.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
    EXPECT_EQ(logs.lines.size(), 2u);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
