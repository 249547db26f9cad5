// SPDX-License-Identifier: MIT
// The game's window on a real X display (ctest runs this under xvfb-run, a 1280 x 1024 screen):
// full screen on and off with the window's own size kept to come back to, a remembered size cut
// to the screen, the icon and name the desktop shows, the cursor and the screen saver.
#include "hosts/desktop/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scenekit/base/log.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace desktop;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Lets SDL see what the X server did, until `done` or a second has passed.
template <class Done>
bool settle(Done done) {
    for (int i = 0; i < 100; ++i) {
        SDL_PumpEvents();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool sizeIs(const GameWindow& w, int width, int height) {
    const WindowGeometry g = w.geometry();
    return g.width == width && g.height == height;
}

TEST(GameWindow, FullScreenCoversTheScreenAndComesBackToTheWindowsOwnSize) {
    GameWindow window("Lintleaf", {800, 600, false});
    ASSERT_TRUE(settle([&] { return sizeIs(window, 800, 600); }));
    ASSERT_TRUE(window.setFullscreen(true));
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(settle([&] { return sizeIs(window, kScreenWidth, kScreenHeight); }));
    window.resized();  // the screen's size is not the window's
    EXPECT_EQ(window.state(), (WindowState{800, 600, true}));

    ASSERT_TRUE(window.setFullscreen(false));
    EXPECT_TRUE(settle([&] { return sizeIs(window, 800, 600); }));
    window.resized();
    EXPECT_EQ(window.state(), (WindowState{800, 600, false}));
    EXPECT_TRUE(window.setFullscreen(false)) << "already in a window";
}

TEST(GameWindow, StartsInFullScreenWithItsWindowSizeToComeBackTo) {
    GameWindow window("Lintleaf", {700, 500, true});
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(settle([&] { return sizeIs(window, kScreenWidth, kScreenHeight); }));
    ASSERT_TRUE(window.setFullscreen(false));
    EXPECT_TRUE(settle([&] { return sizeIs(window, 700, 500); }));
}

// A remembered size from a bigger screen, or a --size no screen here holds: each frame of a
// 16384 x 16384 window would take seconds and more than a gigabyte.
TEST(GameWindow, ASizeLargerThanTheScreenIsCutToItWithALogLine) {
    const struct {
        WindowState start;
        int width, height;  // at most
        bool logged;
    } cases[] = {
        {{4000, 700, false}, kScreenWidth, 700, true},
        {{16384, 16384, false}, kScreenWidth, kScreenHeight, true},
        {{640, 480, false}, 640, 480, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.width);
        std::vector<std::string> lines;
        scenekit::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
        {
            GameWindow window("Lintleaf", c.start);
            EXPECT_LE(window.state().width, c.width);
            EXPECT_LE(window.state().height, c.height);
            EXPECT_TRUE(settle([&] {
                const WindowGeometry g = window.geometry();
                return g.width <= c.width && g.height <= c.height;
            }));
        }
        scenekit::setLogSink({});
        ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(lines[0].find("larger than the screen allows"), std::string::npos);
        }
    }
    int w = 20000, h = 100;
    EXPECT_TRUE(capSize(w, h, 16384, 0));
    EXPECT_EQ(w, 16384);
    EXPECT_EQ(h, 100);
    EXPECT_FALSE(capSize(w, h, 0, 0));
}

// What the desktop reads off the window: its title, its class (what menu entries and docks match
// it by: StartupWMClass in lintleaf.desktop) and its icon.
TEST(GameWindow, ShowsTheDesktopItsNameClassAndIcon) {
    GameWindow window("Lintleaf", {320, 240, false});
    scenekit::DecodedImage icon{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 0)};
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        icon.rgba[i] = 0xff;      // red
        icon.rgba[i + 3] = 0xff;  // opaque
    }
    window.setIcon(icon);
    SDL_PumpEvents();

    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    Window rootWindow = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &rootWindow, &parent, &children, &count);
    Window game = 0;
    for (unsigned i = 0; i < count && !game; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == "Lintleaf") game = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    ASSERT_TRUE(game) << "no window named Lintleaf";

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display, game, &hint));
    EXPECT_STREQ(hint.res_name, "lintleaf");
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, game, XInternAtom(display, "_NET_WM_ICON", False), 0, 64,
                                 False, XA_CARDINAL, &type, &format, &items, &after, &data),
              Success);
    ASSERT_TRUE(data);
    ASSERT_EQ(items, 2u + 4 * 2);
    // Xlib hands 32-bit items over as longs; copied out, as a byte pointer promises no alignment.
    unsigned long cards[3];
    std::memcpy(cards, data, sizeof cards);
    EXPECT_EQ(cards[0], 4u);
    EXPECT_EQ(cards[1], 2u);
    EXPECT_EQ(cards[2] & 0xffffffffu, 0xffff0000u) << "ARGB: opaque red";
    XFree(data);
    XCloseDisplay(display);
}

TEST(GameWindow, HidesTheCursorAndHoldsOffTheScreenSaverWhenTold) {
    GameWindow window("Lintleaf", {320, 240, false});
    window.showCursor(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    window.showCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    window.keepScreenAwake(true);
    EXPECT_TRUE(window.screenKeptAwake());
    window.keepScreenAwake(false);
    EXPECT_FALSE(window.screenKeptAwake());
}

}  // namespace
