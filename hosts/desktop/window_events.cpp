// SPDX-License-Identifier: MIT
#include "hosts/desktop/window_events.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace desktop {
namespace {

using Kind = HostEvent::Kind;
using scenekit::TouchPhase;

// Turns one SDL event at a time into zero or more game events. translate() updates the focus,
// minimised and touch state and returns what the game should hear. Events that can change focus or
// visibility end in lifecycle(), which compares the state before and after, and has cancelAll()
// end open touches before it announces the background. Mouse and finger positions become surface
// pixels using the geometry passed with that event, and the last point of each held touch is kept
// so that a cancel can report it. isMouseActivity() uses none of this state.
HostEvent touchEvent(TouchPhase phase, int id, scenekit::Vec2 point) {
    HostEvent e;
    e.kind = Kind::Touch;
    e.phase = phase;
    e.touchId = id;
    e.point = point;
    return e;
}

HostEvent plain(Kind kind) {
    HostEvent e;
    e.kind = kind;
    return e;
}

// Converts along one axis: 100 in a window 800 points wide with 1600 pixels gives 200. A size of
// zero or less would make the division meaningless, so the value is returned as it came.
float scaled(float value, int points, int pixels) {
    return points > 0 ? value * static_cast<float>(pixels) / static_cast<float>(points) : value;
}

}  // namespace

scenekit::Vec2 EventTranslator::mousePixel(int x, int y, const WindowGeometry& window) {
    return {scaled(static_cast<float>(x), window.width, window.pixelWidth),
            scaled(static_cast<float>(y), window.height, window.pixelHeight)};
}

// Does not record a new id; the caller must store it in fingers_ before asking for another finger,
// or both would get the same one.
int EventTranslator::fingerId(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second.first;
    // The lowest id no finger holds, so ids stay small as they would on a device.
    for (int id = kMouseFinger + 1;; ++id) {
        // With ids 1 and 3 held, 1 is found taken and 2 is returned.
        bool taken = false;
        for (const auto& [other, held] : fingers_) taken = taken || held.first == id;
        if (!taken) return id;
    }
}

// Reports each touch at its last known point and then forgets it, so a later move or release of
// the same finger or button finds nothing held and is dropped.
void EventTranslator::cancelAll(std::vector<HostEvent>& out) {
    if (mouseDown_) out.push_back(touchEvent(TouchPhase::Cancelled, kMouseFinger, mouseAt_));
    mouseDown_ = false;
    for (const auto& [finger, held] : fingers_)
        out.push_back(touchEvent(TouchPhase::Cancelled, held.first, held.second));
    fingers_.clear();
}

// Losing focus and then being minimised gives one Background, as the second change leaves
// inBackground() true. Restoring the window without focus gives no Foreground yet.
void EventTranslator::lifecycle(std::vector<HostEvent>& out, bool wasBackground) {
    if (inBackground() == wasBackground) return;
    if (inBackground()) {
        // The cancels go ahead of Background in the list, so the game receives them before it is
        // told to pause.
        cancelAll(out);
        out.push_back(plain(Kind::Background));
    } else {
        out.push_back(plain(Kind::Foreground));
    }
}

std::vector<HostEvent> EventTranslator::translate(const SDL_Event& event,
                                                  const WindowGeometry& window) {
    std::vector<HostEvent> out;
    // Must be read before the switch changes the flags, since lifecycle() detects a change by
    // comparing with it.
    const bool wasBackground = inBackground();
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(plain(Kind::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            lifecycle(out, wasBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            lifecycle(out, wasBackground);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Carries no size; the receiver has to look up the new geometry itself.
                    out.push_back(plain(Kind::Resized));
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    out.push_back(plain(Kind::Quit));
                    break;
                default:
                    break;
            }
            lifecycle(out, wasBackground);
            break;
        case SDL_KEYDOWN: {
            // Holding a key sends repeated key-downs; without this, a held F11 would keep
            // switching full screen on and off.
            if (event.key.repeat) break;
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
                out.push_back(plain(Kind::Back));
            else if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
                out.push_back(plain(Kind::ToggleFullscreen));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A second press while one is held would begin finger 0 twice, and a press in the
            // background would start a touch in a paused game.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseDown_ || inBackground())
                break;
            mouseDown_ = true;
            mouseAt_ = mousePixel(event.button.x, event.button.y, window);
            out.push_back(touchEvent(TouchPhase::Began, kMouseFinger, mouseAt_));
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            const scenekit::Vec2 at = mousePixel(event.motion.x, event.motion.y, window);
            // Two positions that convert to the same point make no Moved event.
            if (at.x == mouseAt_.x && at.y == mouseAt_.y) break;
            mouseAt_ = at;
            out.push_back(touchEvent(TouchPhase::Moved, kMouseFinger, at));
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // After a cancel mouseDown_ is false, so the real release that follows does not send
            // Ended for a touch already over.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            mouseAt_ = mousePixel(event.button.x, event.button.y, window);
            out.push_back(touchEvent(TouchPhase::Ended, kMouseFinger, mouseAt_));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale straight to
            // pixels: 0.5 on a 1600 pixel wide surface is 800.
            const scenekit::Vec2 at{event.tfinger.x * static_cast<float>(window.pixelWidth),
                                    event.tfinger.y * static_cast<float>(window.pixelHeight)};
            const auto held = fingers_.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A finger already held keeps its id and gets no second Began.
                if (held != fingers_.end() || inBackground()) break;
                const int id = fingerId(event.tfinger.fingerId);
                fingers_[event.tfinger.fingerId] = {id, at};
                out.push_back(touchEvent(TouchPhase::Began, id, at));
            } else if (held != fingers_.end()) {
                // Copied out first, because erasing the entry invalidates the iterator.
                const int id = held->second.first;
                if (event.type == SDL_FINGERUP) {
                    fingers_.erase(held);
                    out.push_back(touchEvent(TouchPhase::Ended, id, at));
                } else {
                    // Kept up to date so that a later cancel reports where the finger last was.
                    held->second.second = at;
                    out.push_back(touchEvent(TouchPhase::Moved, id, at));
                }
            }
            break;
        }
        default:
            break;
    }
    return out;
}

// The device id sits in a different member of the event for motion, buttons and wheel, so each
// group reads its own; reading another member would give unrelated data.
bool isMouseActivity(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return event.motion.which != SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which != SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return event.wheel.which != SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

}  // namespace desktop
