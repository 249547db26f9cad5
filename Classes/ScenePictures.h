// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenekit {
class Scene;
class TextureCache;
}  // namespace scenekit

// Which pictures each screen draws and which screens may come after it, so that the pictures of
// the screens to come are decoded while the child plays, and those no screen to come draws are
// let go. Screens go by their layer's class name (as the trace names them).
//
// The pictures the running screen (`running`, none before the first) draws, then those of the
// screens that may follow it, each name once. Names come as the files are called; a name with
// no file behind it is left to the caller to skip. The clothes among them are those the game's
// state says will show: the hand wash's from the cloth set in play, the clothesline's and the
// ironing board's from the clothesline's pick once it is made (any of the set before).
std::vector<std::string> picturesOfScreenAndNext(const scenekit::Scene* running);
// The same for the screen of that class name (none: nothing).
std::vector<std::string> picturesOfScreenAndNext(std::string_view running);

// Pictures a screen may show over itself when asked (the alert dialog): known to the plan, but
// decoded only when shown.
std::vector<std::string> picturesShownOnDemand();

// Pictures no screen draws, only measures (touch and drop areas): their pixels need not stay.
std::vector<std::string> picturesOnlyMeasured();

// The class name a screen goes by: its first layer's, else the scene's own.
std::string screenName(const scenekit::Scene& scene);

// Hands the plan to the engine's texture cache, as every host of the game does when its renderer
// starts: the pictures to come are decoded ahead (where there are threads), those no screen to
// come draws let go at each scene change, touch areas kept as their size.
void installPicturePlan(scenekit::TextureCache& cache);
