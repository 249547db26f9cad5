// SPDX-License-Identifier: MIT
#include "HandWashView2.h"

#include <algorithm>

#include "Carry.h"
#include "GameState.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumArray.h"
#include "LumFrameAnimation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "Rub.h"
#include "TouchPick.h"
#include "scenekit/actions/actions.h"

namespace {

using scenekit::Vec2;
using H = HandWashView2;

constexpr Vec2 kBoardPoint{556, 340};  // where a laid cloth lies, and the play area
constexpr Vec2 kSoapHome{215, 620};
constexpr Vec2 kBrushHome{459, 634};
constexpr Vec2 kBeaterPoint{596, 269};
constexpr Vec2 kHoseHook{936, 471};
constexpr Vec2 kSprayStart{899, 516};
constexpr Vec2 kSprayOffset{-37, 47};  // from the finger to the jet's corner
constexpr float kSprayWidth = 300;     // the jet covers this much below and left of its corner
constexpr float kSprayHeight = 650;
constexpr float kHoseTopY = 620;  // the hose follows the finger's y only below this
constexpr Vec2 kWashedAway{-500, -50};

constexpr float kPulseStep = 0.2f;  // each leg of a picked cloth's pulse
// Equal to the three 0.2 s legs of the pulse in pickCloth, so the raise comes as the pulse ends.
constexpr float kZOrderDelay = 0.6f;
constexpr float kToolHomeSeconds = 0.3f;
constexpr float kBeatDelay = 0.2f;  // the splash, and after the fifth beat the beater's exit
constexpr float kBeaterFrameSeconds = 0.05f;

// The picture the layout gives the beater comes last, so a finished beat leaves it looking as it
// did at rest.
constexpr std::array<const char*, 5> kBeaterFrames{
    "hit_animatrinp_animtion2.png", "hit_animatrinp_animtion3.png", "hit_animatrinp_animtion4.png",
    "hit_animatrinp_animtion5.png", "hit_animatrinp_animtion1.png"};

// The hint arrow's places: what it points at, how it is turned, and whether it bobs up and down
// or nudges sideways (at the beater).
constexpr hint_arrow::Bob kBob{{0, 10}, {0, -10}, 0.3f};
constexpr hint_arrow::Bob kNudge{{-10, 0}, {10, 0}, 0.2f};
// pointArrow uses the Arrow value as the index here, so rows and enum must keep the same order.
constexpr std::array<hint_arrow::Pose, 6> kArrowPoses{{
    {{147, 345}, 0, kBob},     // Pile
    {{221, 485}, 180, kBob},   // Soap
    {{479, 488}, 180, kBob},   // Brush
    {{765, 502}, 180, kBob},   // BeaterButton
    {{790, 269}, 90, kNudge},  // Beater, from its right (higher up it lay over "previous")
    {{952, 342}, 180, kBob},   // Hose
}};
}  // namespace

// The soap and the brush: each rubbed over the cloth for its count of moves in its own step,
// then put back; the arrow points at it again until its step is done, then at the next tool.
struct HandWashView2::Tool {
    // Members are named by pointer so that one constexpr row can drive rub, reachedGoal, putBack
    // and pointAfter for either tool.
    LumImage* H::*node;
    Vec2 home;
    // Kept when the tool is put down early, so the next rub goes on from there; pointAfter zeroes
    // it once the step is done.
    int H::*count;
    int goal;
    // The loop's running flag, shared by rub, which hands it on with the loop, and putBack, which
    // stops it.
    int H::*soundOn;
    const char* loop;
    int phase;  // the washPhase it works in
    int next;   // and the one its goal leads to
    H::Arrow again;
    H::Arrow then;
};

namespace {
constexpr H::Tool kSoapTool{&H::soapBar,     kSoapHome,      &H::soapCount, H::kSoapMoves,
                            &H::soapSoundOn, "Soap 2.mp3",   H::kSoaping,   H::kBrushing,
                            H::Arrow::Soap,  H::Arrow::Brush};
constexpr H::Tool kBrushTool{
    &H::brush,   kBrushHome,   &H::brushCount, H::kBrushMoves,  &H::brushSoundOn,
    "Brush.m4a", H::kBrushing, H::kBeating,    H::Arrow::Brush, H::Arrow::BeaterButton};

// A cloth let go off the board flies back to the pile turning; a tool put back glides home.
// A cloth carried from the pile onto the play area; let go short, its pile picture flies back
// turning.
constexpr carry::Row<H> kClothCarry{0, nullptr, H::kClothZ, &H::playTarget, {}, {}, {0.4f, 0, 180}};
// Its 0.3 matches kToolHomeSeconds, the delay after which putBack has fun_resetOrder lower the
// tool again.
constexpr carry::Flight kToolHome{0.3f, 0, 0, false};

// By beat 1..5: the lather bubbles 0..N-1 that fade out, and how long they take.
struct BeatFade {
    // A running total, not the number for this beat: beat 2 says 10, but 0..4 went with beat 1, so
    // 5..9 fade. Lather from index 35 up is left for the hose.
    int bubbles;
    float seconds;
};
constexpr std::array<BeatFade, HandWashView2::kBeats> kBeatFades{{
    {5, 2.0f},
    {10, 1.0f},
    {20, 1.5f},
    {30, 1.5f},
    {35, 1.5f},
}};
// lowerDirt compares with the floor before it subtracts. Dirt brushed down to 199 goes 189, 179,
// 169, 159 and, as 159 is still above 150, ends at 149 on the fifth beat.
constexpr int kBeatDirtFloor = 150;
constexpr int kBeatDirtStep = 10;
// The floors fall from step to step, so a cloth gets visibly cleaner with soap, brush, beater and
// hose in turn, and long rubbing in one step can't do the work of the next.
constexpr int kSoapDirtFloor = 231;
constexpr int kBrushDirtFloor = 199;
constexpr int kRinseDirtFloor = 5;

// The lather's fixed places on the board, design points.
constexpr std::array<Vec2, HandWashView2::kLatherCount> kLatherPoints{{
    {423, 467}, {494, 466}, {425, 415}, {573, 472}, {640, 463}, {700, 465}, {511, 403}, {417, 362},
    {498, 351}, {588, 405}, {412, 312}, {509, 313}, {599, 358}, {674, 405}, {722, 411}, {412, 273},
    {494, 269}, {578, 308}, {663, 342}, {637, 292}, {565, 260}, {738, 359}, {734, 305}, {635, 239},
    {423, 209}, {505, 203}, {717, 266}, {714, 228}, {577, 194}, {647, 178}, {545, 512}, {470, 520},
    {364, 407}, {676, 515}, {756, 188}, {357, 237}, {800, 354}, {558, 354}, {591, 480}, {529, 152},
}};

// The play area's box: wide and tall enough that the smallest cloth (a sock, 200 x 300) already
// meets it wherever the finger is over the drawn board (design 335..775 x 133..558).
constexpr layout::Scale kPlayArea = layout::axis(4.1f, 2.0f);

using L = layout::Rows<H>;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;

// clang-format off
constexpr std::array kLayout{
//  member                  file                                  design point    anchor          z    scale               start
    L::image(&H::background,   "hand_Background-ipad_1.png",        {512, 384},     kCentre,        0,   kStretch),
    L::image(&H::boardArt,     "powder_bod.png",                    {512, 384},     kCentre,        0,   kStretch),
    L::image(&H::soapBar,      "hand_shope.png",                    kSoapHome,      kCentre,        0,   kStretch),
    L::image(&H::brush,        "hand_brush.png",                    kBrushHome,     kCentre,        0,   kStretch),
    L::image(&H::beaterButton, "hand_hit-animatrinp-button.png",    {809, 643},     kCentre,        0,   kStretch),
    L::image(&H::beater,       "hit_animatrinp_animtion1.png",      kParked,        kCentre,        0,   kStretch,           Start::Hidden),
    L::image(&H::hoseButton,   "water-pipe_button.png",             {957, 492},     kCentre,        0,   kStretch),
    L::image(&H::hose,         "water-pipe.png",                    kHoseHook,      {0.1f, 0.9f},   12,  kStretch),
    L::step(&H::fun_createColorCloth),
    L::step(&H::fun_createWhiteCloth),
    L::image(&H::playTarget,   "down_arrow.png",                    kBoardPoint,    kCentre,        1,   kPlayArea,          Start::Hidden),
    L::step(&H::fun_createBubble),
    L::step(&H::fun_SetPOintBrushBubble),
    L::step(&H::fun_createbrushBubble),
    L::image(&H::hintArrow,    "indcator.png",                      kArrowPoses[0].at, kCentre,     100, kStretch),
    L::image(&H::playAreaMark, "playarea_indicate 2.png",           kBoardPoint,    kCentre,        0,   layout::uniform(1), Start::Hidden),
    L::particle(&H::beatParticle,   "particle_betParticle.plist",    {584, 384},     11, kStretch),
    L::particle(&H::spongeParticle, "spongeBubbles_cont.plist",      kParked,        11, kStretch, Start::Hidden),
    L::particle(&H::sprayParticle,  "HandWash_WaterParticle6.plist", kParked,        11, kStretch),
    L::particle(&H::stepParticle,   "HandWash_ActionFinish.plist",   kBoardPoint,    15, kStretch),
    L::particle(&H::finishParticle, "PressView_Finish1Par.plist",    {513, 384},     15, kStretch),
    L::chrome(),
    L::bubbles(),
};
// clang-format on

}  // namespace

std::vector<hint_arrow::Pose> HandWashView2::arrowPoses() {
    return {kArrowPoses.begin(), kArrowPoses.end()};
}

// Builds the nodes from kLayout first and then starts the two endless actions, the arrow's bob and
// the play area's pulse. Returns false with nothing built here if beginBuild refuses.
bool HandWashView2::init() {
    if (!beginBuild()) return false;
    navigateId = 0;
    isSettingOpen = 0;

    buildLayout(kLayout);

    // Needs hintArrow, which the table has just made; the same goes for playAreaMark below.
    fun_ArrowAction();
    // The mark is laid out with the uniform scale, so its pulse uses design_.s and not sx and sy
    // as the clothes do.
    const float s = design_.s;
    // Runs on while the mark is hidden, at 0.6 s a round; pickCloth and the drop just show and
    // hide it. The last leg returns to s, so the size doesn't drift.
    playAreaMark->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumScaleTo::applyScale(kPulseStep, 1.1f * s), LumScaleTo::applyScale(kPulseStep, 0.9f * s),
        LumScaleTo::applyScale(kPulseStep, s))));

    return finishWithTouches("HandWash_View_2");
}

// --- Building -------------------------------------------------------------------------------

HandWashView2::Kind HandWashView2::kind(int group) {
    // The result refers to the member arrays instead of copying them: createCloths fills the
    // members through it, and carryCloth marks a cloth as taken the same way.
    if (group == kColourGroup)
        return {colorCloth, colorBoardCloth, colorDirt, colorHome, colorTaken};
    return {whiteCloth, whiteBoardCloth, whiteDirt, whiteHome, whiteTaken};
}

// Makes three pictures per cloth from one picture number: the pile picture at a random spot, and
// the dirt and board pictures, hidden and parked until the cloth is picked. firstEntry is where
// this colour starts in the ten-entry set; five entries are read from there, so it may be 5 at
// most.
void HandWashView2::createCloths(int group, int firstEntry, const char* pileFile,
                                 const char* boardFile, const char* dirtFile) {
    // Mode selection always names a set; outside 1..4 the first set stands in.
    const std::array<int, 10>& pair = gameState().clothPairInPlay();
    const Kind clothes = kind(group);
    for (std::size_t i = 0; i < kClothsPerColour; ++i) {
        const int picture = pair[static_cast<std::size_t>(firstEntry) + i];
        const float x = LumRandom::uniformOpen(70, 250);
        const float y = LumRandom::uniformOpen(100, 220);
        clothes.pile[i] = addImage(numbered(pileFile, picture), {x, y}, 1, kStretch);
        // Read back from the node because x and y are design points, while home is later given
        // straight to setPosition and flyHome.
        clothes.home[i] = clothes.pile[i]->position();
        // 0 while the cloth belongs to the pile, 1 from the moment it is laid on the board. It
        // isn't set back after the wash, so a washed cloth can't be picked again.
        clothes.taken[i] = 0;
        // Dirt at z 2 lies over its cloth at z 1; its alpha is the measure of how dirty the cloth
        // is.
        clothes.dirt[i] = addImage(numbered(dirtFile, picture), kParked, 2, kStretch);
        clothes.dirt[i]->setVisible(false);
        clothes.board[i] = addImage(numbered(boardFile, picture), kParked, 1, kStretch);
        clothes.board[i]->setVisible(false);
    }
}

// Made at scale 0, so the bubbles take their places without being seen until fun_BubbleEffect
// starts them.
void HandWashView2::fun_createBubble() {
    for (LumImage*& bubble : soapBubbles) {
        const float x = LumRandom::uniformOpen(350, 720);
        const float y = LumRandom::uniformOpen(120, 530);
        bubble = addImage("Machine_bubble.png", {x, y}, 12, layout::uniform(0));
    }
}

// Turns the design points into layer points once, as fun_brushBubbleAction hands them to Place,
// which does no scaling.
void HandWashView2::fun_SetPOintBrushBubble() {
    for (std::size_t i = 0; i < kLatherPoints.size(); ++i)
        brushBubblePoints[i] = design_.point(kLatherPoints[i].x, kLatherPoints[i].y);
}

// Lather keeps the index of its point: bubble i sits at kLatherPoints[i], and the beats and the
// rinse count by that index too. Scale 0 hides it until fun_brushBubbleAction.
void HandWashView2::fun_createbrushBubble() {
    for (std::size_t i = 0; i < brushBubbles.size(); ++i) {
        LumImage* bubble = addImage("soap_bubble.png", kLatherPoints[i], 11, layout::uniform(0));
        bubble->applyAlpha(100);
        brushBubbles[i] = bubble;
    }
}

// --- Effects --------------------------------------------------------------------------------

void HandWashView2::fun_BubbleEffect() {
    // Gives each soap bubble its own endless round: wait, jump to a start point, fade in, rise,
    // drift, fade out. The random numbers are drawn once per call, so a bubble repeats its own
    // path. With a wait of 0.5 to 5 s and 8.7 s of motion, a round takes 9.2 to 13.7 s, which
    // keeps the bubbles out of step.
    const float sx = design_.sx, sy = design_.sy;
    for (LumImage* bubble : soapBubbles) {
        startBubblePulse(bubble);
        const float riseDelay = LumRandom::uniformClosed(0.5f, 5);
        const float x0 = LumRandom::uniformOpen(395, 695);
        const float y0 = LumRandom::uniformOpen(160, 510);
        const float x1 = LumRandom::uniformOpen(272, 800);
        const float y1 = LumRandom::uniformOpen(120, 551);
        // Washed-away bubbles come back this way too: the place brings them home.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(riseDelay), scenekit::Place::create(design_.point(x0, y0)),
            LumFadeIn::applyFadeIn(1), LumMoveBy::applyMove(0.5f, 0, 25 * sy),
            LumEaseBackIn::applyAction(LumMoveTo::applyMove(7, x1 * sx, y1 * sy)),
            LumFadeOut::applyFadeOut(0.2f))));
    }
}

void HandWashView2::fun_brushBubbleAction() {
    const float sx = design_.sx, sy = design_.sy;
    for (std::size_t i = 0; i < brushBubbles.size(); ++i) {
        LumImage* bubble = brushBubbles[i];
        // Ends what is left from the cloth before, be it the endless round or a fade that would
        // finish by parking the bubble.
        bubble->stopAllActions();
        const float delay = LumRandom::uniformClosed(0.5f, 1.5f);
        const float fade = LumRandom::uniformClosed(0.5f, 2.0f);
        const float wide = sx * LumRandom::uniformClosed(0.8f, 1.5f);
        const float tall = sy * LumRandom::uniformClosed(1.0f, 1.2f);
        const float settle = sx * sy * LumRandom::uniformClosed(0.5f, 1.3f);
        // Place stands first because lather taken by the beater or the hose was left at the parked
        // point. A round lasts 4 to 6.5 s: the wait, the fade in, 2 s of stretching and 1 s of
        // settling.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            scenekit::Place::create(brushBubblePoints[i]), LumDelayTime::applyDelayTime(delay),
            LumFadeIn::applyFadeIn(fade), LumScaleTo::applyScale(2.0f, wide, tall),
            LumScaleTo::applyScale(1.0f, settle))));
    }
}

// One burst for the end of a step: shared by soap and brush through reachedGoal, by the fifth beat
// and by the finished rinse.
void HandWashView2::burstStep() {
    stepParticle->resetSystem();
}

void HandWashView2::fun_ArrowAction() {
    hint_arrow::bob(hintArrow, kBob, design_);
}

void HandWashView2::pointArrow(Arrow pose) {
    hint_arrow::show(hintArrow, kArrowPoses[static_cast<std::size_t>(pose)], design_);
}

// --- Scheduled ------------------------------------------------------------------------------

// The board and dirt pictures of the clothes still on the pile, back under the rest; with
// `stop`, their pulses end too.
void HandWashView2::lowerPileClothes(bool stop) {
    for (int group : {kColourGroup, kWhiteGroup}) {
        const Kind clothes = kind(group);
        for (std::size_t i = 0; i < kClothsPerColour; ++i) {
            // A taken cloth lies on the board or has been washed; its drawing order is left alone.
            if (clothes.taken[i] != 0) continue;
            for (LumImage* picture : {clothes.board[i], clothes.dirt[i]}) {
                if (stop) picture->stopAllActions();
                // Cloth first, dirt second: at equal z the later arrival is drawn on top, so the
                // dirt stays visible.
                reorderChild(picture, 1);
            }
        }
    }
}

// 0.6 s after a pick: the picked cloth of that colour over everything on the pile.
void HandWashView2::raiseBoardCloth(int group) {
    // Lowers the others first, so a cloth raised by an earlier pick doesn't stay level with this
    // one.
    lowerPileClothes(false);
    if (boardIndex < 0) return;
    const Kind clothes = kind(group);
    const auto i = static_cast<std::size_t>(boardIndex);
    reorderChild(clothes.board[i], kClothZ);
    reorderChild(clothes.dirt[i], kClothZ);  // the later arrival: drawn over the cloth
}

// A tool taken up again before this runs is in hand: it stays drawn over the cloth.
void HandWashView2::fun_resetOrder(float /*dt*/) {
    // Runs 0.3 s after a tool was let go, when its flight home is over; lowered sooner, it would
    // slip under the cloth on the way.
    if (dragState != kSoap) reorderChild(soapBar, 1);
    if (dragState != kBrush) reorderChild(brush, 1);
}

// The second half of a beat's splash: beat stops the particles and this starts them afresh 0.2 s
// later.
void HandWashView2::fun_resetParticleBetBubble(float /*dt*/) {
    beatParticle->resetSystem();
}

void HandWashView2::fun_betFinish(float /*dt*/) {
    beater->setVisible(false);
    park(beater);
    beaterButton->setVisible(true);
    // The hose answers from here on and not from the fifth beat itself: takeAt goes by washPhase,
    // which is kBeating until this runs.
    washPhase = kRinsing;
}

// --- The board cloth ------------------------------------------------------------------------

LumImage* HandWashView2::boardCloth() const {
    // A negative index means that no cloth has been picked. Group and index are set together in
    // pickCloth and stay after the cloth is laid, which is how the later steps find it.
    if (boardIndex < 0) return nullptr;
    const auto i = static_cast<std::size_t>(boardIndex);
    return boardGroup == kColourGroup ? colorBoardCloth[i] : whiteBoardCloth[i];
}

LumImage* HandWashView2::boardDirt() const {
    if (boardIndex < 0) return nullptr;
    const auto i = static_cast<std::size_t>(boardIndex);
    return boardGroup == kColourGroup ? colorDirt[i] : whiteDirt[i];
}

int HandWashView2::dirt() const {
    // The dirt picture's alpha is the dirt level, with no counter beside it; without a cloth the
    // level is 0.
    const LumImage* layer = boardDirt();
    return layer ? static_cast<int>(layer->fetchAlpha()) : 0;
}

// Takes one portion off while the level is above the floor. In steps of 1 it stops exactly there
// (232 to 231, then no more); a larger step can end below, by less than one step.
void HandWashView2::lowerDirt(int floor, int by) {
    LumImage* layer = boardDirt();
    if (layer && dirt() > floor) layer->applyAlpha(static_cast<float>(dirt() - by));
}

// Compares bounding boxes, so a tool near a sleeve's empty corner counts as over the cloth.
// Without a cloth the answer is false.
bool HandWashView2::overBoardCloth(const LumImage* tool) const {
    const LumImage* cloth = boardCloth();
    return cloth && tool->boundingBox().intersectsRect(cloth->boundingBox());
}

// Asks for the flags, not the pictures: a bubble counts as gone when its fade begins. The soap
// bubbles must all be flagged, but of the lather just the first kLatherToRinse, so a straggler
// beyond them doesn't hold up the rinse.
bool HandWashView2::rinsed() const {
    auto set = [](int flag) { return flag != 0; };
    return std::all_of(bubbleWashed.begin(), bubbleWashed.end(), set) &&
           std::all_of(brushBubbleGone.begin(), brushBubbleGone.begin() + kLatherToRinse, set);
}

// --- Touches --------------------------------------------------------------------------------

void HandWashView2::onTouchBegan(Vec2 at) {
    takeAt(at);
}

// Lets just the thing that belongs to the current washPhase answer, which is what keeps the steps
// in order. Returns true when the touch put something in the hand.
bool HandWashView2::takeAt(Vec2 at) {
    switch (washPhase) {
        case kPick:
            return pickCloth(at);
        case kSoaping:
            if (!touch_pick::hits(soapBar, at)) return false;
            // z 13 lifts the soap over the lather at 11 and the soap bubbles at 12.
            pickTool(kSoap, soapBar, 13);
            return true;
        case kBrushing:
            if (!touch_pick::hits(brush, at)) return false;
            pickTool(kBrush, brush, 15);
            return true;
        // The phase stays kBeating for 0.2 s after the fifth beat, so the count is checked as
        // well: a sixth beat would read kBeatFades at index 5, past its last row.
        case kBeating:
            if (touch_pick::hits(beaterButton, at))
                takeBeater();
            else if (beatCount < kBeats && touch_pick::hits(beater, at))
                beat();
            return false;  // taps: nothing stays in hand
        case kRinsing:
            if (!touch_pick::hits(hoseButton, at)) return false;
            takeHose();
            return true;
        default:
            return false;
    }
}

// Goes by dragState and not washPhase, because the phase moves on while the tool is still held:
// the soap that has reached its goal must go on following the finger in kBrushing.
void HandWashView2::onTouchMoved(Vec2 at) {
    switch (dragState) {
        case kColourCloth:
        case kWhiteCloth:
            carryCloth(at);
            break;
        case kSoap:
            rubSoap(at);
            break;
        case kBrush:
            scrubBrush(at);
            break;
        case kHose:
            spray(at);
            break;
        default:
            break;
    }
}

// A cloth that was laid on the board has already set dragState to idle, so lifting the finger
// afterwards does nothing and can't send it back to the pile.
void HandWashView2::onRelease() {
    switch (dragState) {
        case kColourCloth:
        case kWhiteCloth:
            returnCloth();
            break;
        case kSoap:
            putSoapBack();
            break;
        case kBrush:
            putBrushBack();
            break;
        case kHose:
            putHoseBack();
            break;
        default:
            break;
    }
}

// --- The pile -------------------------------------------------------------------------------

bool HandWashView2::pickCloth(Vec2 at) {
    // The cloth drawn on top under the finger.
    std::vector<touch_pick::Candidate> pile;
    // Gathers both colours in one list, since they lie mixed on the pile and the topmost may be of
    // either.
    for (int g : {kColourGroup, kWhiteGroup}) {
        const Kind clothes = kind(g);
        for (std::size_t i = 0; i < kClothsPerColour; ++i)
            if (clothes.taken[i] == 0) pile.push_back({clothes.pile[i], g, static_cast<int>(i)});
    }
    const auto top = touch_pick::topmostAt(pile, at);
    if (!top) return false;
    const int group = top->kind, index = top->index;

    const Kind clothes = kind(group);
    const auto i = static_cast<std::size_t>(index);
    LumSound::playEffect("Button.mp3");
    dragState = group == kColourGroup ? kColourCloth : kWhiteCloth;
    // Leaving kPick at once means that no second cloth can be picked while this one is carried;
    // returnCloth goes back to kPick if it is let go short.
    washPhase = kSoaping;
    // The picture may still be flying home from an earlier try, and that flight would pull it back
    // from the parked point.
    clothes.pile[i]->stopAllActions();
    clothes.pile[i]->setVisible(false);
    park(clothes.pile[i]);
    lowerPileClothes(false);
    const float sx = design_.sx, sy = design_.sy;
    for (LumImage* picture : {clothes.board[i], clothes.dirt[i]}) {
        // Shown where the pile picture was at once: a move in the same frame must find it there.
        picture->stopAllActions();
        picture->setPosition(clothes.home[i]);
        picture->setVisible(true);
        picture->applyAction(
            LumSequence::applySequence(LumScaleTo::applyScale(kPulseStep, 1.1f * sx, 1.1f * sy),
                                       LumScaleTo::applyScale(kPulseStep, 0.9f * sx, 0.9f * sy),
                                       LumScaleTo::applyScale(kPulseStep, sx, sy)));
    }
    // The timer calls back after 0.6 s and raiseBoardCloth reads boardIndex then, which is why the
    // index is a member.
    if (group == kColourGroup)
        LumTimer::LumScheduleOnce(this, &H::ColorZOrder, kZOrderDelay);
    else
        LumTimer::LumScheduleOnce(this, &H::WhiteZOrder, kZOrderDelay);
    boardGroup = group;
    boardIndex = index;
    // The mark was parked when the last cloth was laid or let go, so it needs its place again and
    // not just to be shown.
    playAreaMark->setPosition(playTarget->position());
    playAreaMark->setVisible(true);
    hint_arrow::park(hintArrow, design_);
    return true;
}

// Moves cloth and dirt together under the finger and lays them down as soon as the cloth's box
// meets the play area, without waiting for the finger to lift.
void HandWashView2::carryCloth(Vec2 at) {
    LumImage* cloth = boardCloth();
    LumImage* layer = boardDirt();
    for (LumImage* picture : {cloth, layer}) {
        picture->setPosition(at);
        // Dirt comes second in the loop, so at the same z it ends up over the cloth.
        reorderChild(picture, kClothCarry.heldZ);
    }
    if (!cloth->boundingBox().intersectsRect((this->*kClothCarry.target)->boundingBox())) return;

    // The hand is empty from here although the finger is still down: further moves and the release
    // find kIdle.
    dragState = kIdle;
    const Vec2 board = design_.point(kBoardPoint.x, kBoardPoint.y);
    for (LumImage* picture : {cloth, layer}) {
        picture->stopAllActions();
        picture->setPosition(board);
        // Laid mid-pulse, it would keep the pulse's size for good.
        picture->setScale(design_.sx, design_.sy);
        picture->setVisible(true);
    }
    // Takes the cloth off the pile for good: pickCloth no longer offers it and lowerPileClothes
    // leaves its order alone.
    kind(boardGroup).taken[static_cast<std::size_t>(boardIndex)] = 1;
    washPhase = kSoaping;
    playAreaMark->setVisible(false);
    park(playAreaMark);
    pointArrow(Arrow::Soap);
}

void HandWashView2::returnCloth() {
    // Swaps the pictures back: the pile picture appears where the board picture was let go and
    // flies home from there, while board and dirt are parked.
    dragState = kIdle;
    const Kind clothes = kind(boardGroup);
    const auto i = static_cast<std::size_t>(boardIndex);
    // Stops the pulses too, as the cloth may be let go within the 0.6 s. The size it stops at
    // doesn't matter, since the next pick's pulse ends at the normal scale.
    lowerPileClothes(true);
    LumImage* pile = clothes.pile[i];
    pile->stopAllActions();
    pile->setVisible(true);
    reorderChild(pile, 1);
    // Must come before the board picture is parked, or the flight would start from the parked
    // point.
    pile->setPosition(clothes.board[i]->position());
    park(clothes.board[i]);
    park(clothes.dirt[i]);
    carry::flyHome(pile, clothes.home[i], kClothCarry.flight);
    washPhase = kPick;
    pointArrow(Arrow::Pile);
    playAreaMark->setVisible(false);
    park(playAreaMark);
}

// --- Soap and brush -------------------------------------------------------------------------

void HandWashView2::pickTool(int drag, LumImage* tool, int z) {
    // Common to soap and brush. The arrow is parked while the tool is in hand; pointAfter brings
    // it back on release.
    LumSound::playEffect("Button.mp3");
    dragState = drag;
    // A tool caught on its way home would otherwise be pulled out of the finger by the rest of
    // that flight.
    tool->stopAllActions();
    reorderChild(tool, z);
    hint_arrow::park(hintArrow, design_);
    // A new wash begins with the soap, so the whole lather counts as present again. acceptCloth
    // clears the first kLatherToRinse flags; this also covers the ones beyond.
    if (drag == kSoap) brushBubbleGone.fill(0);
}

void HandWashView2::rubSoap(Vec2 at) {
    // The move comes first, because rub tests the box of the soap where it stands now.
    soapBar->setPosition(at);
    if (!rub(kSoapTool)) return;
    // The latch lets the first counted move start the bubbles and keeps later moves from starting
    // them over; acceptCloth opens it for the next cloth.
    if (once(soapBubblesOn)) fun_BubbleEffect();
    lowerDirt(kSoapDirtFloor, 1);
    reachedGoal(kSoapTool);
}

// One move of the tool: counted, with its loop, while it is over the cloth on the board.
bool HandWashView2::rub(const Tool& tool) {
    LumImage* node = this->*tool.node;
    // True when this move counted. The callers do their lather, dirt and goal work just then, so
    // rubbing beside the cloth gets nowhere.
    return Rub{this->*tool.count, tool.goal, {this->*tool.soundOn, tool.loop}}.stroke(
        overBoardCloth(node));
}

void HandWashView2::reachedGoal(const Tool& tool) {
    // Once the goal is reached, further moves with the tool still in hand pass here again: setting
    // the phase twice changes nothing, and stepBurstDone holds the burst to one.
    if (this->*tool.count < tool.goal) return;
    washPhase = tool.next;
    if (once(stepBurstDone)) burstStep();
}

void HandWashView2::putBack(const Tool& tool) {
    // Stops the loop even when the tool is let go over the cloth, where no stray move has ended
    // it.
    LoopSound{this->*tool.soundOn, tool.loop}.stop();
    dragState = kIdle;
    carry::flyHome(this->*tool.node, design_.point(tool.home), kToolHome);
    LumTimer::LumScheduleOnce(this, &H::fun_resetOrder, kToolHomeSeconds);
}

// The arrow back at the tool while its step goes on, else at the next one.
void HandWashView2::pointAfter(const Tool& tool) {
    if (washPhase == tool.phase) {
        pointArrow(tool.again);
        return;
    }
    // The step is done: the count starts from 0 for the next cloth, and stepBurstDone, which soap
    // and brush share, is cleared so that the next tool gets its burst.
    this->*tool.count = 0;
    stepBurstDone = 0;
    pointArrow(tool.then);
}

void HandWashView2::putSoapBack() {
    putBack(kSoapTool);
    pointAfter(kSoapTool);
}

void HandWashView2::scrubBrush(Vec2 at) {
    reorderChild(brush, 15);
    brush->setPosition(at);
    // Only a running loop is stopped off the cloth: the pick's click plays on.
    if (!rub(kBrushTool)) {
        // The foam shows just while the brush is scrubbing; off the cloth it is hidden until the
        // next counted move.
        spongeParticle->setVisible(false);
        return;
    }
    // Counted before this move: the lather starts on the 52nd counted move.
    if (brushCount - 1 > kLatherAfter && once(brushBubblesOn)) fun_brushBubbleAction();
    lowerDirt(kBrushDirtFloor, 1);
    reachedGoal(kBrushTool);
    spongeParticle->setVisible(true);
    spongeParticle->setPosition(at);
}

void HandWashView2::putBrushBack() {
    putBack(kBrushTool);
    spongeParticle->setVisible(false);
    park(spongeParticle);
    pointAfter(kBrushTool);
}

// --- The beater -----------------------------------------------------------------------------

void HandWashView2::takeBeater() {
    LumSound::playEffect("Button.mp3");
    // Button and beater take turns: the button is hidden while the beater lies by the cloth, and
    // fun_betFinish swaps them back.
    beaterButton->setVisible(false);
    beater->setPosition(design_.point(kBeaterPoint.x, kBeaterPoint.y));
    beater->setVisible(true);
    reorderChild(beater, 12);
    pointArrow(Arrow::Beater);
}

void HandWashView2::beat() {
    LumSound::playEffect("Dhoko.m4a");
    // Cuts short the frames of a beat still playing, so quick taps don't run two animations on the
    // one picture.
    beater->stopAllActions();
    LumArray* frames = LumArray::create();
    for (const char* frame : kBeaterFrames)
        frames->setObject(LumString::stringWithFormat("%s", frame));
    beater->applyAction(LumFrameAnimation::applyFrame(kBeaterFrameSeconds, frames));
    // Counted before the lookup below, so the first beat reads row 0 and the fifth reads row 4.
    ++beatCount;
    beatParticle->setPosition(design_.point(kBoardPoint.x, kBoardPoint.y));
    beatParticle->stopSystem();
    LumTimer::LumScheduleOnce(this, &H::fun_resetParticleBetBubble, kBeatDelay);

    const BeatFade& fade = kBeatFades[static_cast<std::size_t>(beatCount - 1)];
    const Vec2 parked = design_.point(kParked.x, kParked.y);
    for (std::size_t i = 0; i < static_cast<std::size_t>(fade.bubbles); ++i) {
        // Skips what an earlier beat has taken; restarting its fade would hold it on the board
        // longer.
        if (brushBubbleGone[i] != 0) continue;
        // Set as the fade begins, so the next beat and the hose pass over a bubble that is still
        // fading.
        brushBubbleGone[i] = 1;
        brushBubbles[i]->stopAllActions();
        brushBubbles[i]->applyAction(LumSequence::applySequence(
            LumFadeOut::applyFadeOut(fade.seconds), scenekit::Place::create(parked)));
    }
    lowerDirt(kBeatDirtFloor, kBeatDirtStep);
    if (beatCount < kBeats) {
        pointArrow(Arrow::Beater);
        return;
    }
    // After the last beat the arrow turns to the hose at once, while the beater stays for 0.2 s
    // more so that the blow can be seen.
    LumTimer::LumScheduleOnce(this, &H::fun_betFinish, kBeatDelay);
    pointArrow(Arrow::Hose);
    burstStep();
}

// --- The hose -------------------------------------------------------------------------------

void HandWashView2::takeHose() {
    LumSound::playEffect("Button.mp3");
    LoopSound{showerSoundOn, "Shower.mp3"}.start();
    dragState = kHose;
    // If the way home from putHoseBack is still running, its closing LumShow would bring the
    // button back while the hose is in hand.
    hoseButton->stopAllActions();
    hoseButton->setVisible(false);
    park(hoseButton);
    // Likewise the hose's own way home ends by hiding and parking it.
    hose->stopAllActions();
    hose->setPosition(design_.point(kHoseHook.x, kHoseHook.y));
    hose->setVisible(true);
    reorderChild(hose, 12);
    // Stopped, moved and then restarted, so the jet begins at the hose and not where it was last
    // used.
    sprayParticle->stopSystem();
    sprayParticle->setVisible(true);
    sprayParticle->setPosition(design_.point(kSprayStart.x, kSprayStart.y));
    sprayParticle->resetSystem();
    hint_arrow::park(hintArrow, design_);
}

void HandWashView2::spray(Vec2 at) {
    const float sx = design_.sx, sy = design_.sy;
    // Each move with the hose counts and takes off dirt, wherever the jet points; the bubbles are
    // what make the child aim.
    ++rinseCount;
    lowerDirt(kRinseDirtFloor, 1);
    // Held high, the hose stops rising; sideways it always follows the finger.
    if (at.y < kHoseTopY * sy) {
        hose->applyPositionY(at.y);
        sprayParticle->applyPositionY(at.y + kSprayOffset.y * sy);
    }
    hose->applyPositionX(at.x);
    sprayParticle->applyPositionX(at.x + kSprayOffset.x * sx);

    // Taken after the moves above, so the wet box belongs to the jet as it now stands.
    const Vec2 jet = sprayParticle->position();
    // With unit scales and the finger at (500, 400), the jet's corner is (463, 447) and the wet
    // box spans x 163 to 463 and y -203 to 447.
    const scenekit::Rect wet(jet.x - kSprayWidth * sx, jet.y - kSprayHeight * sy, kSprayWidth * sx,
                             kSprayHeight * sy);
    const Vec2 parked = design_.point(kParked.x, kParked.y);
    for (std::size_t i = 0; i < soapBubbles.size(); ++i) {
        if (bubbleWashed[i] != 0 || !soapBubbles[i]->boundingBox().intersectsRect(wet)) continue;
        // Flagged on first contact: the following moves skip the bubble, so its way out isn't
        // started over again and again.
        bubbleWashed[i] = 1;
        // The endless round must stop first, as its Place would fetch the bubble back onto the
        // cloth.
        soapBubbles[i]->stopAllActions();
        // The slide takes 1.5 s and the fade 3 s side by side, so the bubble is parked after 3 s.
        soapBubbles[i]->applyAction(LumSequence::applySequence(
            LumSpawn::applySpawn(LumMoveTo::applyMove(1.5f, kWashedAway.x * sx, kWashedAway.y * sy),
                                 LumFadeOut::applyFadeOut(3.0f)),
            scenekit::Place::create(parked)));
    }
    for (std::size_t i = 0; i < brushBubbles.size(); ++i) {
        if (brushBubbleGone[i] != 0 || !brushBubbles[i]->boundingBox().intersectsRect(wet))
            continue;
        brushBubbleGone[i] = 1;
        brushBubbles[i]->stopAllActions();
        // Lather clings to the cloth: it fades where it is instead of being swept away like the
        // soap bubbles.
        brushBubbles[i]->applyAction(LumSequence::applySequence(LumFadeOut::applyFadeOut(3.0f),
                                                                scenekit::Place::create(parked)));
    }
    // The latch is tested last, so it isn't used up before the moves and the bubbles are both
    // done. The burst comes while spraying, but the cloth is accepted on release.
    if (rinseCount >= kRinseMoves && rinsed() && once(rinseDone)) burstStep();
}

void HandWashView2::putHoseBack() {
    LoopSound{showerSoundOn, "Shower.mp3"}.stop();
    dragState = kIdle;
    const Vec2 hook = design_.point(kHoseHook.x, kHoseHook.y);
    const Vec2 parked = design_.point(kParked.x, kParked.y);
    hose->stopAllActions();
    // The hose glides to its hook, vanishes and is parked, and the hidden button reaches the hook
    // in the same 0.3 s and then shows, so one seems to turn into the other.
    hose->applyAction(
        LumSequence::applySequence(LumMoveTo::applyMove(kToolHomeSeconds, hook.x, hook.y),
                                   LumHide::create(), scenekit::Place::create(parked)));
    hoseButton->stopAllActions();
    hoseButton->applyAction(LumSequence::applySequence(
        LumMoveTo::applyMove(kToolHomeSeconds, hook.x, hook.y), LumShow::create()));
    sprayParticle->stopSystem();
    sprayParticle->setVisible(false);
    park(sprayParticle);

    // Three conditions, as they can be met in any order: the bubbles gone, the dirt low enough and
    // enough moves made. Otherwise the phase stays kRinsing and the hose can be taken again.
    if (rinsed() && dirt() <= kCleanDirt && rinseCount >= kRinseMoves)
        acceptCloth();
    else
        pointArrow(Arrow::Hose);  // the moves counted so far still count
}

void HandWashView2::acceptCloth() {
    // Cloth and dirt slide off sideways together, each keeping its own height.
    for (LumImage* picture : {boardCloth(), boardDirt()})
        picture->applyAction(LumMoveTo::applyMove(
            kSlideOffSeconds, DesignSpace::kParked.x * design_.sx, picture->position().y));
    washPhase = kPick;
    // Opens the latches and counters of one wash for the next cloth. The soap and brush counts
    // aren't here because pointAfter has already cleared them.
    soapBubblesOn = 0;
    brushBubblesOn = 0;
    beatCount = 0;
    rinseCount = 0;
    rinseDone = 0;
    bubbleWashed.fill(0);
    std::fill(brushBubbleGone.begin(), brushBubbleGone.begin() + kLatherToRinse, 0);
    ++cleanedCount;
    if (cleanedCount > 2 * kClothsPerColour) {
        hint_arrow::park(hintArrow, design_);
        finishParticle->resetSystem();
        return;
    }
    pointArrow(Arrow::Pile);
}
