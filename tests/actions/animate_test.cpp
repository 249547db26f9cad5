// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "scenekit/actions/actions.h"
#include "scenekit/nodes/progress_timer.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/texture.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

// Plays frame animations and progress actions in a running scene and checks the result after a
// counted number of ticks. SetUp puts four images, 10 to 40 pixels wide, into the texture cache;
// fourFrames() builds an animation from their names and shownFrame() reads the frame back from the
// sprite's width. An action's first tick is at time 0, so tick k shows it at (k − 1) / 60 s, and
// the counts below include that extra tick.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Frame images of different sizes, so a sprite's size tells which one it shows.
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "wash" + std::to_string(i) + ".png";
            const int w = 10 * i, h = 5 * i;
            // Cached under these names, the frames can be added by file name with no image files.
            director.textureCache().addTexture(
                name, Texture2D::createWithPixels(
                          w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255),
                          name));
            names.push_back(name);
        }
    }

    // Which of the four frames a sprite shows (1..4), 0 for none.
    static int shownFrame(const Sprite* sprite) {
        return static_cast<int>(sprite->contentSize().width) / 10;
    }

    Animation* fourFrames(float delay) {
        Animation* animation = Animation::create();
        // EXPECT_TRUE does not stop the test, so a failed lookup is reported here and again by the
        // frame checks.
        for (const auto& name : names) EXPECT_TRUE(animation->addSpriteFrameWithFileName(name));
        animation->setDelayPerFrame(delay);
        return animation;
    }

    std::vector<std::string> names;
};

}  // namespace

// Four frames at 0.1 s last 0.4 s and end on the fourth.
TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    auto* sprite = Sprite::create();
    scene->addChild(sprite);
    auto* animate = Animate::create(fourFrames(0.1f));
    EXPECT_FLOAT_EQ(animate->duration(), 0.4f);
    sprite->runAction(animate);
    // The steps sit around the changes: step 6 is at 5/60 s, still frame 1, and step 7 is at 0.1
    // s, frame 2. Step 25 is at 0.4 s, where the action ends.
    const struct {
        int step;  // at 60 fps: frame i from (i − 1) × 6 + 1 on
        int frame;
    } points[] = {{1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {19, 4}, {24, 4}, {25, 4}};
    int at = 0;
    for (const auto& p : points) {
        // The table counts from the start and tick() from now, so going from step 13 to 19 takes 6
        // ticks.
        tick(p.step - at);
        at = p.step;
        EXPECT_EQ(shownFrame(sprite), p.frame) << "step " << p.step;
    }
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_EQ(sprite->fileName(), "wash4.png");
    tick(10);
    EXPECT_EQ(shownFrame(sprite), 4);
}

TEST_F(AnimateTest, RepeatedAnimationLoopsFromTheFirstFrame) {
    auto* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(fourFrames(0.1f))));
    tick(1 + 24);  // 0.4 s: the second round begins
    EXPECT_EQ(shownFrame(sprite), 1);
    tick(6);
    EXPECT_EQ(shownFrame(sprite), 2);
}

TEST_F(AnimateTest, BadInputIsReportedAndHarmless) {
    // Must exist before the bad file name is tried, or its message would be missed.
    LogLines log;
    Animation* animation = Animation::create();
    EXPECT_FALSE(animation->addSpriteFrameWithFileName("no such frame.png"));
    animation->addSpriteFrame(nullptr);
    EXPECT_EQ(animation->frameCount(), 0u);
    EXPECT_TRUE(log.contains("no such frame.png"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // No frames, or a node that is not a sprite: the time passes, nothing changes.
    Node* node = addNode();
    auto* sprite = Sprite::create();
    scene->addChild(sprite);
    node->runAction(Animate::create(fourFrames(0.1f)));
    sprite->runAction(Animate::create(Animation::create({}, 0.1f)));
    // The 25th tick is at 0.4 s, the full length of the four-frame action on the plain node.
    tick(25);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_EQ(shownFrame(sprite), 0);
}

TEST_F(AnimateTest, ProgressActionsDriveAProgressTimer) {
    auto* timer = ProgressTimer::create(Sprite::create());
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(1, 50));
    // Tick 31 is at 0.5 s of 1 s, halfway from 0 to 50.
    tick(31);
    EXPECT_NEAR(timer->percentage(), 25, 1e-3f);
    tick(30);
    EXPECT_FLOAT_EQ(timer->percentage(), 50);

    timer->runAction(ProgressFromTo::create(0.5f, 100, 20));
    // The first tick already sets the given start value, replacing the 50 left by the action
    // before.
    tick(1);
    EXPECT_FLOAT_EQ(timer->percentage(), 100);
    tick(30);
    EXPECT_FLOAT_EQ(timer->percentage(), 20);

    // A full timer fills again from empty.
    timer->setPercentage(100);
    timer->runAction(ProgressTo::create(1, 100));
    tick(31);
    // Half of the way from 0; a fill that started at 100 would still read 100 here.
    EXPECT_NEAR(timer->percentage(), 50, 1e-3f);

    Node* plain = addNode();
    plain->runAction(ProgressTo::create(0.1f, 100));
    // Seven ticks reach 0.1 s, so the action ends on time although the node has no percentage to
    // drive.
    tick(7);
    EXPECT_EQ(plain->runningActionCount(), 0u);
}
