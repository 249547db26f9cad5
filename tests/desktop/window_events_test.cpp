// SPDX-License-Identifier: MIT
#include "hosts/desktop/window_events.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <sstream>

using namespace desktop;
using Kind = HostEvent::Kind;
using scenekit::TouchPhase;

namespace {

// A 512 x 384 point window on a screen with two pixels per point.
constexpr WindowGeometry kHiDpi{512, 384, 1024, 768};

// Positions are in window points, as SDL reports them, and not in surface pixels. A `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch; the default 0 stands for a
// real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event down(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event up(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y);
}
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Unlike the mouse, a finger's position is a fraction of the window, 0 to 1: (0.5, 0.25) is pixel
// (512, 192) on the 1024 x 768 surface.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Window events share one SDL type; what happened to the window is in this second field.
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
// `repeat` marks the further key-downs SDL sends while a key is held, and `mod` carries the
// modifiers, such as Alt, that are down with it.
SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// An expected touch, in surface pixels: twice the window points that the mouse helpers take.
HostEvent touch(TouchPhase phase, int id, float x, float y) {
    HostEvent e;
    e.kind = Kind::Touch;
    e.phase = phase;
    e.touchId = id;
    e.point = {x, y};
    return e;
}
// For events that are told by their kind alone; describe leaves the other fields out, so their
// defaults do not matter.
HostEvent just(Kind kind) {
    HostEvent e;
    e.kind = kind;
    return e;
}

// Events are compared as text, so a failure prints both sequences in full. Phase, id and position
// are written for touches only.
std::string describe(const std::vector<HostEvent>& events) {
    std::ostringstream text;
    for (const HostEvent& e : events) {
        text << static_cast<int>(e.kind);
        if (e.kind == Kind::Touch)
            text << "/" << static_cast<int>(e.phase) << "#" << e.touchId << "@" << e.point.x << ","
                 << e.point.y;
        text << " ";
    }
    return text.str();
}

struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<HostEvent> out;
};

TEST(EventTranslator, TurnsTheWindowsEventsIntoTheGames) {
    // In the first case points double into pixels: (10, 20) becomes (20, 40), and the second
    // motion to the same place yields nothing. With the fingers, 900 gets id 1 and 901 gets id 2;
    // lifting 900 frees 1, which 902 then takes. Finger 555 never went down, so its motion is
    // dropped. Two size events in a row yield a single Resized, while closing and quitting yield a
    // Quit each.
    const Case cases[] = {
        {"the mouse is finger 0, in surface pixels",
         {down(10, 20), motion(11, 20), motion(11, 20), up(12, 21)},
         {touch(TouchPhase::Began, 0, 20, 40), touch(TouchPhase::Moved, 0, 22, 40),
          touch(TouchPhase::Ended, 0, 24, 42)}},
        {"a mouse moving with no button down touches nothing",
         {motion(5, 5), up(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events made up from touches are not a second finger",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 256, 96, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          motion(300, 96, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 77, 0.5f, 0.25f)},
         {touch(TouchPhase::Began, 1, 512, 192), touch(TouchPhase::Ended, 1, 512, 192)}},
        {"fingers take the lowest free id, and only their own moves count",
         {finger(SDL_FINGERDOWN, 900, 0, 0), finger(SDL_FINGERDOWN, 901, 1, 1),
          finger(SDL_FINGERUP, 900, 0, 0), finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f),
          finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 901, 0.75f, 1)},
         {touch(TouchPhase::Began, 1, 0, 0), touch(TouchPhase::Began, 2, 1024, 768),
          touch(TouchPhase::Ended, 1, 0, 0), touch(TouchPhase::Began, 1, 512, 384),
          touch(TouchPhase::Moved, 2, 768, 768)}},
        {"Escape and the Android back key are the back key; held keys repeat nothing",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_SPACE)},
         {just(Kind::Back), just(Kind::Back)}},
        {"F11 and Alt+Enter switch full screen; Enter alone or held keys do not",
         {key(SDLK_F11), key(SDLK_F11, true), key(SDLK_RETURN), key(SDLK_RETURN, false, KMOD_LALT),
          key(SDLK_KP_ENTER, false, KMOD_RALT), key(SDLK_RETURN, true, KMOD_LALT), key(SDLK_F10)},
         {just(Kind::ToggleFullscreen), just(Kind::ToggleFullscreen),
          just(Kind::ToggleFullscreen)}},
        {"losing focus is the background, once, and cancels the finger that is down",
         {down(1, 1), window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_HIDDEN), up(1, 1)},
         {touch(TouchPhase::Began, 0, 2, 2), touch(TouchPhase::Cancelled, 0, 2, 2),
          just(Kind::Background)}},
        {"the foreground comes back only when restored and in focus",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_RESTORED), down(3, 3), window(SDL_WINDOWEVENT_FOCUS_GAINED),
          down(3, 3)},
         {just(Kind::Background), just(Kind::Foreground), touch(TouchPhase::Began, 0, 6, 6)}},
        {"a phone's app events are the lifecycle too",
         {[] {
              // These two events need nothing but their type, and no window event goes with them:
              // they must change the lifecycle by themselves.
              SDL_Event e{};
              e.type = SDL_APP_WILLENTERBACKGROUND;
              return e;
          }(),
          [] {
              SDL_Event e{};
              e.type = SDL_APP_DIDENTERFOREGROUND;
              return e;
          }()},
         {just(Kind::Background), just(Kind::Foreground)}},
        {"resizing, closing and quitting",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED), window(SDL_WINDOWEVENT_RESIZED),
          window(SDL_WINDOWEVENT_CLOSE), quit()},
         {just(Kind::Resized), just(Kind::Quit), just(Kind::Quit)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The translator remembers fingers, the mouse button and the background from one event to
        // the next, so each case needs its own. After a minimize and a lost focus, for example,
        // being restored is not enough: the press at (3, 3) is dropped until focus is gained, and
        // then the same press begins a touch at (6, 6).
        EventTranslator translator;
        std::vector<HostEvent> got;
        for (const SDL_Event& e : c.in) {
            // One event can yield none, one or several: losing focus with the button down gives
            // Cancelled and then Background. Everything is appended in order, so the final
            // comparison checks the sequence too.
            auto some = translator.translate(e, kHiDpi);
            got.insert(got.end(), some.begin(), some.end());
        }
        EXPECT_EQ(describe(got), describe(c.out));
    }
}

// What wakes a cursor hidden in full screen: the real mouse, not one made up from a finger.
TEST(EventTranslator, TellsTheRealMouseFromFingersAndKeys) {
    // The wheel counts as mouse activity although the cursor does not move.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    EXPECT_TRUE(isMouseActivity(motion(1, 1)));
    EXPECT_TRUE(isMouseActivity(down(1, 1)));
    EXPECT_TRUE(isMouseActivity(wheel));
    // The same motion as the first one above; only the mouse id differs, and it alone turns the
    // answer to false.
    EXPECT_FALSE(isMouseActivity(motion(1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(
        isMouseActivity(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(isMouseActivity(finger(SDL_FINGERMOTION, 1, 0, 0)));
    EXPECT_FALSE(isMouseActivity(key(SDLK_F11)));
}

}  // namespace
