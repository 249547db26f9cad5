// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_events.h>

#include <map>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/input/touch.h"

namespace desktop {

// What the window's events mean to the game, as the Java side would forward them on a device.
struct HostEvent {
    enum class Kind { Touch, Back, Background, Foreground, Resized, Quit, ToggleFullscreen };
    Kind kind = Kind::Quit;
    scenekit::TouchPhase phase = scenekit::TouchPhase::Began;  // Touch
    int touchId = 0;                                           // Touch
    scenekit::Vec2 point;                                      // Touch: surface pixels, y down

    bool operator==(const HostEvent&) const = default;
};

// The window's size in screen points (mouse coordinates) and its drawable in pixels (the
// surface); they differ on high-density screens.
struct WindowGeometry {
    int width = 1, height = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

// Turns SDL's events into the game's: the left mouse button is one finger (id 0), each finger on
// a touch screen another (ids from 1, reused once lifted), Escape and the Android back key the
// back key, focus loss or minimising the background and their end the foreground (each only when
// it changes), closing the window the end, F11 and Alt+Enter full screen on and off. The mouse
// events SDL makes up from touches are dropped, so a finger is not counted twice. Going to the
// background cancels the touches that are down, so no finger stays down while the game is paused.
class EventTranslator {
public:
    static constexpr int kMouseFinger = 0;

    std::vector<HostEvent> translate(const SDL_Event& event, const WindowGeometry& window);

    bool inBackground() const { return !focused_ || minimized_; }
    std::size_t fingersDown() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

private:
    void lifecycle(std::vector<HostEvent>& out, bool wasBackground);
    void cancelAll(std::vector<HostEvent>& out);
    static scenekit::Vec2 mousePixel(int x, int y, const WindowGeometry& window);
    int fingerId(SDL_FingerID finger);

    bool focused_ = true;  // a new window counts as in front until told otherwise
    bool minimized_ = false;
    bool mouseDown_ = false;
    scenekit::Vec2 mouseAt_;
    std::map<SDL_FingerID, std::pair<int, scenekit::Vec2>> fingers_;  // id and last point
};

// Whether the person moved or pressed the real mouse (not one SDL makes up from a finger): what
// brings back a cursor that hid while the mouse was still.
bool isMouseActivity(const SDL_Event& event);

}  // namespace desktop
