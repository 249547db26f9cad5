#pragma once

#include <optional>

#include "ScreenId.h"
#include "scenekit/base/geometry.h"

// What each scene carries around its activity, as data: the settings gear with its panel and the
// previous / next buttons, the ambient bubbles, the ids its navigation switch opens and what the
// back key does. SceneLayer and ChromeLayer build from one row of this table.

// Where the back key leads.
enum class BackKey {
    JavaActivity,   // the activity's getInstance; the scene stays
    HomeScreen,     // replace with HelloWorld
    ModeSelection,  // replace with LevelScreen
};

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
    int firstId = 0;
    int lastId = 0;
    bool bubbles = false;
    BackKey back = BackKey::ModeSelection;
    bool logsBackKey = true;  // "Back Key Click" after the back key's action
    std::optional<ChromeButtons> buttons;
};

// One row per scene class.
namespace scene_chrome {

inline constexpr SceneChrome kHelloWorld{1, 4, true, BackKey::JavaActivity, true, std::nullopt};
inline constexpr SceneChrome kLevelScreen{1, 5, true, BackKey::HomeScreen, true, std::nullopt};
inline constexpr SceneChrome kClothView{1,
                                        6,
                                        true,
                                        BackKey::ModeSelection,
                                        false,
                                        ChromeButtons{{820, 630},
                                                      ScreenId::LevelScreen,
                                                      true,
                                                      {946, 630},
                                                      ScreenId::MachineView,
                                                      ScreenId::LevelScreen,
                                                      0.3f,
                                                      true}};
inline constexpr SceneChrome kMachineView{1,
                                          7,
                                          true,
                                          BackKey::ModeSelection,
                                          true,
                                          ChromeButtons{{820, 630},
                                                        ScreenId::ClothView,
                                                        true,
                                                        {946, 630},
                                                        ScreenId::RopeView,
                                                        ScreenId::LevelScreen,
                                                        0.2f,
                                                        false}};
inline constexpr SceneChrome kHandWashView{1,
                                           6,
                                           true,
                                           BackKey::ModeSelection,
                                           true,
                                           ChromeButtons{{820, 630},
                                                         ScreenId::LevelScreen,
                                                         true,
                                                         {946, 630},
                                                         ScreenId::HandWashView2,
                                                         ScreenId::LevelScreen,
                                                         0.2f,
                                                         false}};
inline constexpr SceneChrome kHandWashView2{1,
                                            7,
                                            true,
                                            BackKey::ModeSelection,
                                            true,
                                            ChromeButtons{{820, 90},
                                                          ScreenId::HandWashView,
                                                          true,
                                                          {946, 90},
                                                          ScreenId::RopeView,
                                                          ScreenId::LevelScreen,
                                                          0.2f,
                                                          false}};
inline constexpr SceneChrome kRopeView{0, 0, false, BackKey::ModeSelection, false, std::nullopt};
inline constexpr SceneChrome kPressView{1,
                                        7,
                                        false,
                                        BackKey::ModeSelection,
                                        true,
                                        ChromeButtons{{920, 100},
                                                      ChromeButtons::kBySourceView,
                                                      false,
                                                      {},
                                                      0,
                                                      ScreenId::LevelScreen,
                                                      0.2f,
                                                      false}};

}  // namespace scene_chrome
