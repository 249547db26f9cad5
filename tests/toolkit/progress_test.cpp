// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LumProgressBar.h"
#include "LumProgressTimerMulti.h"
#include "tests/toolkit/toolkit_fixture.h"

using namespace scenekit;

namespace {

// Drives a percentage timer that shows one of several pictures, and checks a bar built from the
// same timer type. The images are written before the base set-up starts the scene. One test walks
// a single timer through a series of percentages and compares picture, index and opacity; the
// other only inspects the bar it was given.
class ProgressTest : public ToolkitTest {
protected:
    void SetUp() override {
        assets.writeImage("low.png", 100, 20);
        assets.writeImage("high.png", 100, 20);
        assets.writeImage("bar.png", 200, 30);
        ToolkitTest::SetUp();
    }
};

TEST_F(ProgressTest, MultiStateTimerSwitchesPicturesByRange) {
    LumProgressTimerMulti* timer = LumProgressTimerMulti::create();
    layer->addChild(timer);
    EXPECT_EQ(timer->addState(0, 50, "low.png", 200), 0);
    EXPECT_EQ(timer->addState(40, 100, "high.png"), 1);
    ASSERT_NE(timer->sprite(), nullptr);
    EXPECT_EQ(timer->sprite()->fileName(), "low.png") << "the first state is the picture";
    EXPECT_EQ(timer->sprite()->opacity(), 200);

    const struct {
        float percent;
        const char* picture;
    } steps[] = {
        {30, "low.png"},  {45, "low.png"},  // inside both: the current state stays
        {70, "high.png"},                   // outside the current one: the first that holds it
        {45, "high.png"}, {20, "low.png"},
        {150, "low.png"},  // no state holds it: the picture stays
    };
    // The steps share one timer, so their order matters: 45 lies in both ranges and keeps low.png
    // when reached from 30, but high.png when reached from 70.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.percent);
        timer->setPercentage(step.percent);
        EXPECT_EQ(timer->sprite()->fileName(), step.picture);
        // The reading is capped while the picture follows the raw value: 150 reads back as 100,
        // yet low.png stays although 100 lies in the second range.
        EXPECT_EQ(timer->percentage(), std::min(step.percent, 100.0f));
    }
    timer->setPercentage(70);
    EXPECT_EQ(timer->currentState(), 1);
    EXPECT_EQ(timer->sprite()->opacity(), 255) << "each state shows at its own opacity";
}

TEST_F(ProgressTest, ProgressBarIsATurnedBarOfOneState) {
    LumProgressTimerMulti* bar = LumProgressBar::addProgressBar("bar.png", 0, 100, 35, {400, 300});
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_EQ(bar->type(), ProgressTimerType::Bar);
    EXPECT_EQ(bar->stateCount(), 1);
    EXPECT_EQ(bar->sprite()->fileName(), "bar.png");
    EXPECT_EQ(bar->rotation(), 90);
    EXPECT_EQ(bar->barChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->midpoint(), Vec2(1, 1));
    EXPECT_EQ(bar->position(), Vec2(400, 300));
    EXPECT_EQ(bar->percentage(), 35);
    // 35 % of a width of 200 is 70, and with the midpoint at x = 1 it is measured back from the
    // right edge: 200 - 70 = 130.
    const Rect filled = bar->visibleBarRect();  // from the far end
    EXPECT_NEAR(filled.minX(), 130, 1e-3);
    EXPECT_NEAR(filled.maxX(), 200, 1e-3);
    EXPECT_EQ(filled.size.height, 30);
}

}  // namespace
