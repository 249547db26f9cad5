// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "ScreenId.h"
#include "scenekit/base/geometry.h"

// What each scene carries around its activity, as data: the settings gear with its panel and the
// previous / next buttons, the ambient bubbles, the ids its navigation switch opens and what the
// back key does. SceneLayer and ChromeLayer build from one row of this table.

// The chrome buttons of a play scene.
struct ChromeButtons {
    // navigateId of the previous button when it follows the chosen path: 3 on the machine path
    // (SourceView 1), 5 on the hand path (SourceView 2).
    static constexpr int kBySourceView = -1;

    scenekit::Vec2 previous;
    int previousId = 0;  // or kBySourceView
    bool hasNext = true;
    scenekit::Vec2 next;
    int nextId = 0;
    int menuId = ScreenId::LevelScreen;
    float pulseStep = 0.2f;         // each half of the press pulse, seconds
    bool gearLessI5Height = false;  // the gear's y loses I5_Height screen points
};

struct SceneChrome {
    // The ids fun_Naviagte accepts (first..last); 0..0: the scene has no navigation switch.
    // backId: the activity's getInstance, and the scene stays.
    static constexpr int kBackToActivity = 0;

    int firstId = 0;
    int lastId = 0;
    bool bubbles = false;
    int backId = ScreenId::LevelScreen;  // the screen the back key replaces this one with
    bool logsBackKey = true;             // "Back Key Click" after the back key's action
    std::optional<ChromeButtons> buttons;
};

// One row per scene class.
namespace scene_chrome {

using B = ChromeButtons;
constexpr int kActivity = SceneChrome::kBackToActivity;
constexpr int kBySource = ChromeButtons::kBySourceView;
constexpr int kLevel = ScreenId::LevelScreen;

// clang-format off
//                                           ids    bubbles back id  logs   buttons: previous, its id, has next, next, its id, menu id, pulse, gear lowered
inline constexpr SceneChrome kHelloWorld    {1, 4, true,   kActivity, true,  std::nullopt};
inline constexpr SceneChrome kLevelScreen   {1, 5, true,   ScreenId::HelloWorld, true, std::nullopt};
inline constexpr SceneChrome kClothView     {1, 6, true,   kLevel,    false, B{{820, 630}, kLevel,                 true,  {946, 630}, ScreenId::MachineView,   kLevel, 0.3f, true}};
inline constexpr SceneChrome kMachineView   {1, 7, true,   kLevel,    true,  B{{820, 630}, ScreenId::ClothView,    true,  {946, 630}, ScreenId::RopeView,      kLevel, 0.2f, false}};
inline constexpr SceneChrome kHandWashView  {1, 6, true,   kLevel,    true,  B{{820, 630}, kLevel,                 true,  {946, 630}, ScreenId::HandWashView2, kLevel, 0.2f, false}};
inline constexpr SceneChrome kHandWashView2 {1, 7, true,   kLevel,    true,  B{{820, 90},  ScreenId::HandWashView, true,  {946, 90},  ScreenId::RopeView,      kLevel, 0.2f, false}};
inline constexpr SceneChrome kRopeView      {0, 0, false,  kLevel,    false, std::nullopt};
inline constexpr SceneChrome kPressView     {1, 7, false,  kLevel,    true,  B{{920, 100}, kBySource,              false, {},         0,                       kLevel, 0.2f, false}};
// clang-format on

}  // namespace scene_chrome
