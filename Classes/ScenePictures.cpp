// SPDX-License-Identifier: MIT
#include "ScenePictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "ClothTables.h"
#include "GameState.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/texture.h"

namespace {

// Which cloths a name's (first) %d stands for. The cloth scenes build their names from the cloth
// set in play and the clothes the clothesline picks, so the plan names only those.
enum class Cloths : std::uint8_t {
    // The default of Files::cloths, so it also covers entries whose pattern has no number at all;
    // addNames deals with it before clothNumbers is asked.
    kListed,      // none: the numbers are listed
    kPairColour,  // the coloured five of the set in play (the hand wash lays them out)
    kPairWhite,   // its white five
    // The three coloured clothes the clothesline hangs and the ironing board shows, its pick
    // from the ten of the set in play: before it is made, any of the ten.
    kIronColour,
    kIronWhite,  // the three white ones
};

// An inclusive range. The default 0 to 0 is not empty: a pattern with a %d and no range given
// would yield the single number 0. A range whose last is below its first yields nothing.
struct Numbers {
    int first = 0, last = 0;
};

// File names as the catalog writes them: the first %d takes each number listed, or each number
// of the cloths named; a second %d, when there is one, each number of `second`.
struct Files {
    // Left implicit so that a table entry can be just {"name.png"}. A braced pair such as {1, 3}
    // can only become Numbers, never Cloths, so the two constructors do not clash in the tables.
    constexpr Files(const char* p, Numbers listed = {}) : pattern(p), first(listed) {}
    // `first` stays unset here and is not read, as addNames takes the numbers from clothNumbers
    // whenever cloths is not kListed.
    constexpr Files(const char* p, Cloths c, Numbers then = {})
        : pattern(p), cloths(c), second(then) {}
    // Used as a snprintf format once it holds a %d, so it may carry at most two, and no other
    // conversion. Only the exact text "%d" is looked for: a padded form such as %02d alone would
    // pass through as a literal name.
    const char* pattern;
    Numbers first;
    Cloths cloths = Cloths::kListed;
    Numbers second;
};

// One row of the plan. The spans refer to the constexpr tables below, which live as long as the
// program, so rows can be pointed to and kept without copying.
struct Screen {
    std::string_view name;
    std::span<const Files> pictures;
    // Only these direct followers are planned for, not the followers' own followers. Their order
    // is the order in which their pictures join the list, after those of the running screen.
    std::span<const std::string_view> next;  // most likely first
    bool chrome = true;                      // with the chrome's buttons (kChrome)
    // By the time it runs, the clothesline has picked the clothes to iron (else any of the set
    // in play may come).
    bool ironingPicked = false;
};

// Short names so that the tables below can give a cloth group without the enum's prefix.
constexpr Cloths kPairColour = Cloths::kPairColour;
constexpr Cloths kPairWhite = Cloths::kPairWhite;
constexpr Cloths kIronColour = Cloths::kIronColour;
constexpr Cloths kIronWhite = Cloths::kIronWhite;

// The chrome's buttons and the ambient bubbles, on every play screen.
constexpr Files kChrome[] = {{"cloth_btn_setting.png"},  {"cloth_btn_menu.png"},
                             {"cloth_btn_sound-on.png"}, {"cloth_btn_sound-off.png"},
                             {"cloth_btn_privios.png"},  {"cloth_btn_next.png"},
                             {"Machine_bubble.png"}};

constexpr Files kSplash[] = {{"splash_orlavo_landscape.png"}, {"play_portrait.png"}};
// Machine_bubble.png is listed by hand here, and in kLevel, because the rows of these screens turn
// chrome off and so take nothing from kChrome.
constexpr Files kHome[] = {{"cloth_mainScreen_bg.png"},
                           {"cloth_mainScreen_bubble.png"},
                           {"cloth_mainScreen_lintleaf.png"},
                           {"cloth_mainScreen_bubble-animation.png"},
                           {"cloth_mainScreen_more.png"},
                           {"cloth_mainScreen_play.png"},
                           {"cloth_mainScreen_sound.png"},
                           {"cloth_mainScreen_sound%d.png", {1, 2}},
                           {"WaterDrop_Animation%d.png", {1, 12}},
                           {"whitebubble.png"},
                           {"Machine_bubble.png"},
                           {"fx_bubble.png"}};
constexpr Files kLevel[] = {{"cloth_level_bg.png"},
                            {"cloth_level_machine-wash.png"},
                            {"cloth_level_hand-wash.png"},
                            {"cloth_level_choose-activities.png"},
                            {"cloth_level_back.png"},
                            {"Machine_bubble.png"},
                            {"fx_star.png"}};
// Touch areas stand here beside the drawn pictures; kOnlyMeasured names them again so that the
// cache can tell them apart. The two dirty cloth patterns alone give 14 + 15 = 29 names, whatever
// set is in play.
constexpr Files kSorting[] = {{"ClothView_Background.png"},
                              {"ClothView_BasketTouch.png"},
                              {"basket_colors%d.png", {1, 3}},
                              {"basket_white%d.png", {1, 3}},
                              {"color_dirty_cloth%d.png", {1, 14}},
                              {"white_dirty_cloth%d.png", {1, 15}},
                              {"colorsBottle.png"},
                              {"whiteBottle.png"},
                              {"down_arrow 3.png"},
                              {"fx_star.png"},
                              {"fx_confetti.png"}};
// Many names repeat those of kSorting. While ClothView runs both tables are walked, and addNames
// keeps each shared name once, at its earlier place, so a table can list all its screen needs
// without regard to its neighbours.
constexpr Files kMachine[] = {{"ClothView_Background.png"},
                              {"BasketTouch.png"},
                              {"basket_colors%d.png", {1, 3}},
                              {"basket_white%d.png", {1, 3}},
                              {"color_dirty_cloth%d.png", {1, 14}},
                              {"white_dirty_cloth%d.png", {1, 15}},
                              {"colorsBottle.png"},
                              {"whiteBottle.png"},
                              {"down_arrow 3.png"},
                              {"washing_machine.png"},
                              {"washing_machine_inar view.png"},
                              {"washing_machine_inar view_hiddenTouch.png"},
                              {"washing_door close.png"},
                              {"washing_door close_Touch.png"},
                              {"washing_door opan.png"},
                              {"Machine_plug.png"},
                              {"washing_pape.png"},
                              {"washing_button1.png"},
                              {"washing_boxclose.png"},
                              {"washing_boxopen.png"},
                              {"washing_off.png"},
                              {"washing_on.png"},
                              {"washing_colors_clothe.png"},
                              {"washing_whaite_clothe.png"},
                              {"cleane-clothesColor.png"},
                              {"cleane-clothesWhite.png"},
                              {"colors_ani%d.png", {1, 17}},
                              {"white_ani%d.png", {1, 17}},
                              {"colors_Clean_cloth%d.png", {1, 14}},
                              {"white_clean_cloth%d.png", {1, 15}},
                              {"waterdrop.png"},
                              {"fx_bubble.png"},
                              {"fx_confetti.png"}};
// The cloth entries are resolved each time the plan is asked, from the set in play at that moment.
// Already while LevelScreen runs this table is read, so the names follow the set the game state
// holds then.
constexpr Files kSoaking[] = {{"hand_Background-ipad_1.png"},
                              {"hand_POWDER-BTN.png"},
                              {"powder_ANI%d.png", {1, 18}},
                              {"water cock%d.png", {1, 2}},
                              {"hand_plastic-water-basket%d.png", {1, 2}},
                              {"basket_water.png"},
                              {"hand_color_dirty_cloth%d.png", kPairColour},
                              {"hand_white_dirty_cloth%d.png", kPairWhite},
                              {"HandWash_TubTouch.png"},
                              {"HandWash_TapTouch.png"},
                              {"down_arrow 3.png"},
                              {"waterdrop.png"},
                              {"round.png"},
                              {"BAsket_arrow.png"},
                              {"WaterAnimation%d.png", {1, 7}},
                              {"WaterDrop_Animation%d.png", {1, 12}},
                              {"fx_bubble.png"},
                              {"fx_star.png"},
                              {"fx_confetti.png"}};
// The same cloth numbers run through three patterns for each colour group, so a cloth shown here
// needs its file under all three prefixes.
constexpr Files kScrubbing[] = {{"hand_Background-ipad_1.png"},
                                {"powder_bod.png"},
                                {"hand_shope.png"},
                                {"hand_brush.png"},
                                {"hand_hit-animatrinp-button.png"},
                                {"hit_animatrinp_animtion%d.png", {1, 5}},
                                {"water-pipe_button.png"},
                                {"water-pipe.png"},
                                {"hand_color_dirty_cloth%d.png", kPairColour},
                                {"hand_white_dirty_cloth%d.png", kPairWhite},
                                {"handWash_color_dirty_cloth%d.png", kPairColour},
                                {"handWash_white_dirty_cloth%d.png", kPairWhite},
                                {"handWashDirt_color_dirty_cloth%d.png", kPairColour},
                                {"handWashDirt_white_dirty_cloth%d.png", kPairWhite},
                                {"indcator.png"},
                                {"playarea_indicate 2.png"},
                                {"soap_bubble.png"},
                                {"down_arrow.png"},
                                {"fx_star.png"},
                                {"fx_soft.png"},
                                {"fx_drop.png"},
                                {"fx_bubble.png"},
                                {"fx_confetti.png"}};
// Before the pick is made both rope patterns take all ten numbers of the set, coloured and white
// entries alike, so some names may have no file behind them; the caller skips those.
constexpr Files kClothesline[] = {{"Rope_baground-ipad.png"},
                                  {"rope_falawer_penal_sedow.png"},
                                  {"rope_falawer_penal.png"},
                                  {"rope.png"},
                                  {"Clothes-Pegs-%d.png", {1, 2}},
                                  {"ClothTouch.png"},
                                  {"BasketTouch.png"},
                                  {"rope_colorsCloth%d.png", kIronColour},
                                  {"rope_whiteCloth%d.png", kIronWhite},
                                  {"hand_plastic-water-basket%d.png", {1, 2}},
                                  {"next_Arrow.png"},
                                  {"down_arrow 3.png"},
                                  {"waterdrop.png"},
                                  {"fx_star.png"},
                                  {"fx_confetti.png"}};
// The entries with two %d cross the cloth with stages 2 to 4: for cloth 7 the coloured one gives
// Press_ColorCloth7_2.png, Press_ColorCloth7_3.png and Press_ColorCloth7_4.png. Stage 1 and the
// curv picture have entries of their own.
constexpr Files kIroning[] = {{"iron_baground-ipad.png"},
                              {"iron.png"},
                              {"iron_Touch.png"},
                              {"Spray_button.png"},
                              {"Spray_Move.png"},
                              {"Iron_bubble.png"},
                              {"indcator.png"},
                              {"Press_ColorCloth%d_1.png", kIronColour},
                              {"Press_WhiteCloth%d_1.png", kIronWhite},
                              {"Touch_Press_ColorCloth%d_1.png", kIronColour},
                              {"Touch_Press_WhiteCloth%d_1.png", kIronWhite},
                              {"Press_ColorCloth%d_curv.png", kIronColour},
                              {"Press_WhiteCloth%d_curv.png", kIronWhite},
                              {"Press_ColorCloth%d_%d.png", kIronColour, {2, 4}},
                              {"Press_WhiteCloth%d_%d.png", kIronWhite, {2, 4}},
                              {"fx_steam.png"},
                              {"fx_soft.png"},
                              {"fx_star.png"},
                              {"fx_bubble.png"},
                              {"fx_confetti.png"}};

// These lists form the game's path: splash, home, level, then either ClothView and MachineView or
// HandWashView and HandWashView2. Both branches meet at RopeView, go on to PressView and return to
// LevelScreen. Each name must match a row of kScreens exactly, since a name without a row is
// passed over silently.
constexpr std::string_view kAfterSplash[] = {"HelloWorld"};
constexpr std::string_view kAfterHome[] = {"LevelScreen"};
// The one fork. Pictures of both branches are planned while the level screen runs, those of
// ClothView ahead of those of HandWashView.
constexpr std::string_view kAfterLevel[] = {"ClothView", "HandWashView"};
constexpr std::string_view kAfterSorting[] = {"MachineView"};
constexpr std::string_view kAfterMachine[] = {"RopeView"};
constexpr std::string_view kAfterSoaking[] = {"HandWashView2"};
constexpr std::string_view kAfterScrubbing[] = {"RopeView"};
constexpr std::string_view kAfterClothesline[] = {"PressView"};
constexpr std::string_view kAfterIroning[] = {"LevelScreen"};

// The alert dialog, which a screen may put up over itself (none does today): its pictures are
// decoded when it is shown, not ahead.
constexpr Files kAlert[] = {{"alertbg.png"}, {"alert_body.png"}, {"alert_button1.png"}};

// The touch and drop areas: clear pictures no screen draws, only their size counts.
constexpr Files kOnlyMeasured[] = {{"BasketTouch.png"},
                                   {"ClothView_BasketTouch.png"},
                                   {"washing_machine_inar view_hiddenTouch.png"},
                                   {"washing_door close_Touch.png"},
                                   {"HandWash_TubTouch.png"},
                                   {"HandWash_TapTouch.png"},
                                   {"ClothTouch.png"},
                                   {"iron_Touch.png"},
                                   {"Touch_Press_ColorCloth%d_1.png", {1, 14}},
                                   {"Touch_Press_WhiteCloth%d_1.png", {1, 14}}};

// The names must equal what screenName returns for the running scene, or the plan for that screen
// is empty. A new screen needs its row here and its name in the list of the screen before it. The
// fields are positional, so the last two rows spell out chrome = true only to reach ironingPicked.
constexpr Screen kScreens[] = {
    {"SplashActivity", kSplash, kAfterSplash, false},
    {"HelloWorld", kHome, kAfterHome, false},
    {"LevelScreen", kLevel, kAfterLevel, false},
    {"ClothView", kSorting, kAfterSorting},
    {"MachineView", kMachine, kAfterMachine},
    {"HandWashView", kSoaking, kAfterSoaking},
    {"HandWashView2", kScrubbing, kAfterScrubbing},
    {"RopeView", kClothesline, kAfterClothesline, true, true},
    {"PressView", kIroning, kAfterIroning, true, true},
};
// Stands in for the running screen while there is none, so the first plan holds the splash
// pictures and then those of HelloWorld.
constexpr std::string_view kFirstScreen = "SplashActivity";

// Returns a pointer into the static table, or null for a name with no row; callers must check for
// null.
const Screen* screenNamed(std::string_view name) {
    for (const Screen& screen : kScreens)
        if (screen.name == name) return &screen;
    return nullptr;
}

// The picture numbers `cloths` stands for now; `ironingPicked`: the clothesline's pick is made.
std::vector<int> clothNumbers(Cloths cloths, bool ironingPicked) {
    // Read afresh on each call and returned as copies, so a list already handed out does not
    // change when the game state does.
    const GameState& state = gameState();
    const std::array<int, 10>& pair = state.clothPairInPlay();  // as the scenes read it
    auto entries = [&pair](std::size_t first, std::size_t last) {
        // Takes the half-open range from first to last. With five coloured entries at the front of
        // the ten, the coloured group is indices 0 to 4 and the white one 5 to 9.
        return std::vector<int>(pair.begin() + static_cast<std::ptrdiff_t>(first),
                                pair.begin() + static_cast<std::ptrdiff_t>(last));
    };
    auto toIron = [&state](bool white) {
        std::vector<int> numbers;
        // The size of IronColorCloth sets the number of slots for the white clothes as well;
        // clothToIron turns each slot into a picture number.
        for (std::size_t slot = 0; slot < state.IronColorCloth.size(); ++slot)
            numbers.push_back(clothToIron(state, white, static_cast<int>(slot)));
        return numbers;
    };
    switch (cloths) {
        case Cloths::kPairColour:
            return entries(0, kFirstWhiteEntry);
        case Cloths::kPairWhite:
            return entries(kFirstWhiteEntry, pair.size());
        case Cloths::kIronColour:
            // Until the pick is made the slots cannot be relied on to say what will hang, so the
            // whole set is offered: more names than needed, but none that may be picked is left
            // out.
            return ironingPicked ? toIron(false) : entries(0, pair.size());
        case Cloths::kIronWhite:
            return ironingPicked ? toIron(true) : entries(0, pair.size());
        // Not reached from addNames, which counts through listed numbers itself. The case keeps
        // the switch complete, and the return below gives the function a value on every path.
        case Cloths::kListed:
            break;
    }
    return entries(0, pair.size());
}

// Appends the names one table entry stands for. Several entries and screens share one `out`, which
// is what makes the check for duplicates work across all of them.
void addNames(const Files& files, bool ironingPicked, std::vector<std::string>& out) {
    auto add = [&out](std::string name) {
        // A repeated name is dropped and the first one keeps its place, so the order running
        // screen, then likeliest follower, survives. The search is linear, which suits lists of
        // this size.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    };
    const std::string_view pattern = files.pattern;
    // A plain name is added as it stands and never goes through snprintf; any range or cloth group
    // given with it is ignored.
    if (pattern.find("%d") == std::string_view::npos) {
        add(files.pattern);
        return;
    }
    std::vector<int> numbers;
    if (files.cloths == Cloths::kListed)
        for (int n = files.first.first; n <= files.first.last; ++n) numbers.push_back(n);
    else
        numbers = clothNumbers(files.cloths, ironingPicked);
    // The first and the last "%d" differ only when there are two. Press_ColorCloth%d_curv.png
    // finds the same one from both ends and so takes a single number.
    const bool twoNumbers = pattern.find("%d") != pattern.rfind("%d");
    // snprintf cuts a longer result to 127 characters instead of overrunning, which would give a
    // wrong name; the patterns here stay far below that.
    char name[128];
    for (int a : numbers) {
        if (!twoNumbers) {
            std::snprintf(name, sizeof name, files.pattern, a);
            add(name);
            continue;
        }
        // All second numbers of one cloth come before the next cloth, so a cloth's pictures stand
        // together in the list.
        for (int b = files.second.first; b <= files.second.last; ++b) {
            std::snprintf(name, sizeof name, files.pattern, a, b);
            add(name);
        }
    }
}

}  // namespace

// Looks at direct children only, and the cast accepts classes derived from Layer. The order of
// children matters: a layer placed before the game's own would give its name instead, and the plan
// would be empty if kScreens has no such row.
std::string screenName(const scenekit::Scene& scene) {
    for (const scenekit::Node* child : scene.children())
        if (dynamic_cast<const scenekit::Layer*>(child)) return child->className();
    return scene.className();
}

std::vector<std::string> picturesOfScreenAndNext(const scenekit::Scene* running) {
    // Both arms of the conditional become a string_view. The string made by screenName lives until
    // the end of this full expression, so the view stays valid throughout the call, and the result
    // holds strings of its own.
    return picturesOfScreenAndNext(running ? screenName(*running) : kFirstScreen);
}

// An unknown screen gives an empty list, not an error. Otherwise the result depends on the table
// and on the game state at the time of the call, so it may differ between two calls for the same
// screen.
std::vector<std::string> picturesOfScreenAndNext(std::string_view running) {
    const Screen* screen = screenNamed(running);
    std::vector<std::string> names;
    if (!screen) return names;
    // The flag is taken from the running screen and used for its followers too, not from each
    // follower's own row. While MachineView runs, RopeView's clothes are therefore still any of
    // the ten, though RopeView's row says picked; once RopeView runs, both it and PressView use
    // the pick.
    auto add = [&names, picked = screen->ironingPicked](const Screen& s) {
        for (const Files& files : s.pictures) addNames(files, picked, names);
        if (s.chrome)
            for (const Files& files : kChrome) addNames(files, picked, names);
    };
    add(*screen);
    // For LevelScreen this adds the pictures and chrome of ClothView, then those of HandWashView,
    // whose chrome names are by then all present and add nothing.
    for (std::string_view next : screen->next)
        if (const Screen* after = screenNamed(next)) add(*after);
    return names;
}

// Kept out of picturesOfScreenAndNext, so these names do not appear in any screen's plan. The
// false passed on has no effect, as no entry here stands for cloths.
std::vector<std::string> picturesShownOnDemand() {
    std::vector<std::string> names;
    for (const Files& files : kAlert) addNames(files, false, names);
    return names;
}

// The entries use fixed ranges, not cloth groups, so the result does not depend on the game state:
// 8 plain names and 2 × 14 numbered ones, 36 in all. That matters because installPicturePlan asks
// for it just once.
std::vector<std::string> picturesOnlyMeasured() {
    std::vector<std::string> names;
    for (const Files& files : kOnlyMeasured) addNames(files, false, names);
    return names;
}

void installPicturePlan(scenekit::TextureCache& cache) {
    cache.setOnlyMeasured(picturesOnlyMeasured());
    // The lambda settles which of the two overloads is meant, which the bare function name could
    // not do. It captures nothing, so the cache may keep it without lifetime concerns, and each
    // call works out the plan anew.
    auto plan = [](const scenekit::Scene* running) { return picturesOfScreenAndNext(running); };
#ifdef __EMSCRIPTEN__
    cache.followPlan(plan);  // a browser build has no threads
#else
    // Both branches hand over the same plan; only the way the cache follows it differs by
    // platform, so a change to the tables reaches both.
    cache.decodeAhead(plan);
#endif
}
