// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "LumBeganMenu.h"
#include "LumButtonImage.h"
#include "LumMenuPanel.h"
#include "LumMoveMenu.h"
#include "LumScroll.h"
#include "LumScrollingMenu.h"
#include "tests/toolkit/toolkit_fixture.h"

using namespace scenekit;

namespace {

class MenusTest : public ToolkitTest {
protected:
    void SetUp() override {
        assets.writeImage("button.png", 100, 60);
        assets.writeImage("page.png", 200, 150);
        assets.writeImage("Icon-Small.png", 29, 29);
        ToolkitTest::SetUp();
    }
    // Uses one picture for both states and reports to the layer's onPress. The default picture is
    // 100 by 60, so an item centred on (100, 200) covers x 50 to 150 and y 170 to 230.
    LumButtonImage* button(const char* image = "button.png") {
        return LumButtonImage::imageAdd(image, image, layer, &GameLayer::onPress);
    }
};

// The touch-down menus, built the two ways round.
const struct {
    const char* name;
    // Hides the different argument orders of the two btnAdd functions, so one test body serves
    // both menus.
    std::function<Menu*(Node* parent, MenuItem* item)> add;
} kTouchDownMenus[] = {
    {"LumBeganMenu",
     [](Node* parent, MenuItem* item) {
         return LumBeganMenu::btnAdd(parent, 100, 200, item, nullptr);
     }},
    {"LumMoveMenu",
     [](Node* parent, MenuItem* item) {
         return LumMoveMenu::btnAdd(item, parent, 100, 200, nullptr);
     }},
};

TEST_F(MenusTest, TouchDownMenusPressOnBeganAndLetTheTouchThrough) {
    for (const auto& kind : kTouchDownMenus) {
        SCOPED_TRACE(kind.name);
        // The layer outlives each round, so its records are cleared before the next menu is tried.
        layer->presses.clear();
        layer->touchesSeen = 0;
        LumButtonImage* item = button();
        Menu* menu = kind.add(layer, item);
        EXPECT_EQ(menu->parent(), layer);
        EXPECT_EQ(menu->position(), Vec2(100, 200));

        touch(TouchPhase::Began, {120, 210});
        ASSERT_EQ(layer->presses.size(), 1u) << "pressed as the finger goes down";
        EXPECT_EQ(layer->presses.front(), item);
        EXPECT_TRUE(item->isSelected());
        EXPECT_EQ(layer->touchesSeen, 1) << "not swallowed";
        touch(TouchPhase::Ended, {120, 210});
        EXPECT_EQ(layer->presses.size(), 1u) << "the release presses nothing more";
        EXPECT_FALSE(item->isSelected());
        EXPECT_FALSE(menu->isTrackingTouch());
        // Taken out so that the next menu is alone at the same point and a press can come only
        // from it.
        menu->removeFromParent();
    }
}

TEST_F(MenusTest, TouchDownMenusRefuseTouchesTheyCannotTake) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*setUp)(Menu* menu, Node* container);
        // The first case touches at x 151, one past the item's right edge at 150; the others touch
        // its centre, so only the changed state can refuse them.
        Vec2 at;
    } cases[] = {
        {"beside the item", [](Menu*, Node*) {}, {151, 200}},
        {"menu invisible", [](Menu* m, Node*) { m->setVisible(false); }, {100, 200}},
        {"menu disabled", [](Menu* m, Node*) { m->setEnabled(false); }, {100, 200}},
        {"ancestor invisible", [](Menu*, Node* c) { c->setVisible(false); }, {100, 200}},
        {"item disabled",
         [](Menu* m, Node*) { static_cast<MenuItem*>(m->children()[0])->setEnabled(false); },
         {100, 200}},
    };
    for (const auto& kind : kTouchDownMenus) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            // The menu sits in a container of its own, so that an ancestor can be hidden while the
            // menu itself stays visible. The container is left at the origin, which keeps the
            // touch coordinates valid.
            Node* container = Node::create();
            layer->addChild(container);
            Menu* menu = kind.add(container, button());
            c.setUp(menu, container);
            layer->presses.clear();
            tap(c.at);
            EXPECT_TRUE(layer->presses.empty());
            EXPECT_FALSE(menu->isTrackingTouch());
            container->removeFromParent();
        }
    }

    // While one finger is down on it, a second finger presses nothing.
    LumBeganMenu* menu = LumBeganMenu::btnAdd(layer, 100, 200, button(), nullptr);
    layer->presses.clear();
    touch(TouchPhase::Began, {100, 200}, 1);
    // The second finger is also on the item, so it is refused because a touch is already being
    // followed, not because it misses.
    touch(TouchPhase::Began, {110, 200}, 2);
    EXPECT_EQ(layer->presses.size(), 1u);
    touch(TouchPhase::Ended, {110, 200}, 2);
    touch(TouchPhase::Ended, {100, 200}, 1);
    EXPECT_FALSE(menu->isTrackingTouch());
}

TEST_F(MenusTest, MenuFactoriesTakeItemsUpToTheFirstNull) {
    LumButtonImage* a = button();
    LumButtonImage* b = button();
    EXPECT_EQ(LumBeganMenu::create(a, b, nullptr)->childCount(), 2u);
    // The button after the null is not taken in.
    EXPECT_EQ(LumMoveMenu::create(button(), nullptr, button())->childCount(), 1u);
    EXPECT_EQ(LumMenuPanel::create()->childCount(), 0u);
    EXPECT_EQ(LumMenuPanel::createWithArray(LumArray::setObjects(button(), button(), nullptr))
                  ->childCount(),
              2u);
    LumMenuPanel* panel = LumMenuPanel::btnAdd(layer, 300, 300, button(), button(), nullptr);
    EXPECT_EQ(panel->childCount(), 2u);
    EXPECT_EQ(panel->parent(), layer);
}

// Unlike the touch-down menus, this one waits for the release, yet the layer still sees the touch.
TEST_F(MenusTest, MenuPanelPressesOnReleaseAndLetsTheTouchThrough) {
    LumButtonImage* item = button();
    LumMenuPanel::btnAdd(layer, 100, 200, item, nullptr);
    touch(TouchPhase::Began, {100, 200});
    EXPECT_TRUE(layer->presses.empty());
    EXPECT_EQ(layer->touchesSeen, 1) << "not swallowed";
    touch(TouchPhase::Ended, {100, 200});
    ASSERT_EQ(layer->presses.size(), 1u);
    EXPECT_EQ(layer->presses.front(), item);
}

// The finger slides from (100, 200) by dx before it comes up on the item.
TEST_F(MenusTest, ScrollingMenuPressesOnlyForShortSlides) {
    const struct {
        float dx;
        float dy;
        bool pressed;
    } cases[] = {{0, 0, true}, {9.5f, 0, true}, {-9.5f, 20, true}, {10, 0, false}, {-12, 0, false}};
    LumButtonImage* item = button();
    LumScrollingMenu* menu = LumScrollingMenu::createWithArray({item});
    menu->setPosition(100, 200);
    layer->addChild(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        layer->presses.clear();
        const Vec2 end{100 + c.dx, 200 + c.dy};
        touch(TouchPhase::Began, {100, 200});
        EXPECT_TRUE(item->isSelected());
        touch(TouchPhase::Moved, end);
        touch(TouchPhase::Ended, end);
        EXPECT_EQ(layer->presses.size(), c.pressed ? 1u : 0u);
        // The item is deselected after a slide that was too long as well, not only after a press.
        EXPECT_FALSE(item->isSelected());
    }
}

class ScrollTest : public MenusTest {
protected:
    // Five 200-wide pages with 20 between them, across y = 300: a strip 1100 long.
    LumScroll* addPager() {
        LumArray* pages = LumArray::create();
        // A page takes 200 plus 20 padding, and five times 220 gives the 1100.
        for (int i = 0; i < 5; ++i) pages->setObject(button("page.png"));
        LumScroll* pager = LumScroll::create(pages, 20, {0, 300}, LumScroll::kHorizontal);
        layer->addChild(pager);
        return pager;
    }
    // The number of steps matters: the distance covered in each move decides whether the release
    // is a fling. The same 30 points in two moves are 15 each, in three moves only 10.
    void drag(float fromX, float toX, float y, int steps) {
        touch(TouchPhase::Began, {fromX, y});
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, {fromX + (toX - fromX) * static_cast<float>(i) / steps, y});
        touch(TouchPhase::Ended, {toX, y});
    }
    // Half a second, after which the strip is expected to be at rest.
    void settle() { tick(30); }
};

TEST_F(ScrollTest, BuildsAStripOfPagesFromTheLeftEdge) {
    LumScroll* pager = addPager();
    EXPECT_EQ(pager->fetchCount(), 5);
    // The strip is placed by its centre, 1100 / 2 = 550, so its left edge is at 0.
    EXPECT_EQ(pager->strip()->position(), Vec2(550, 300));
    const Rect first = pager->strip()->children()[0]->boundingBox();
    EXPECT_EQ(first.minX() + 550, 10) << "half a padding from the edge";

    // A tap presses its page; a drag moves the strip and presses nothing.
    tap({110, 300});
    ASSERT_EQ(layer->presses.size(), 1u);
    EXPECT_EQ(layer->presses.front(), pager->strip()->children()[0]);
    // 60 to the left takes the centre from 550 to 490. That is still between the two ends, 474 and
    // 550, so nothing pulls it back.
    drag(500, 440, 300, 6);  // 10 points a move: not a fling
    settle();
    EXPECT_EQ(layer->presses.size(), 1u);
    EXPECT_NEAR(pager->strip()->position().x, 490, 1e-3);

    // Moves far off the strip's line do not drag it.
    drag(500, 400, 600, 5);
    settle();
    EXPECT_NEAR(pager->strip()->position().x, 490, 1e-3);
}

TEST_F(ScrollTest, ReleasesSettleAtTheEndsOrFling) {
    LumScroll* pager = addPager();
    // At 474 the strip's right edge, 474 + 550, meets the window's right edge at 1024.
    const float home = 550, farEnd = 550 - (1100 - 1024);

    drag(300, 360, 300, 3);  // past the first page
    settle();
    EXPECT_NEAR(pager->strip()->position().x, home, 1e-3);

    // Dragged 100 from 550 to 450, which is 24 beyond the far end, so the strip returns to 474.
    drag(500, 400, 300, 2);  // past the last page
    settle();
    EXPECT_NEAR(pager->strip()->position().x, farEnd, 1e-3);

    drag(300, 330, 300, 2);  // a fling of 15 a move: three times further, within the ends
    settle();
    // 474 + 30 dragged + 3 * 15 flung = 549, one short of the home end, so the limit does not hide
    // the fling's length.
    EXPECT_NEAR(pager->strip()->position().x, farEnd + 30 + 45, 1e-3);

    // The strip can travel just 76 points, less than a page, so each page step stops at an end.
    pager->moveToPreviousPage();
    settle();
    EXPECT_NEAR(pager->strip()->position().x, home, 1e-3);
    pager->moveToNextPage();
    settle();
    EXPECT_NEAR(pager->strip()->position().x, farEnd, 1e-3);

    pager->touchOff(true);
    drag(300, 330, 300, 2);
    settle();
    EXPECT_NEAR(pager->strip()->position().x, farEnd, 1e-3);
    // With the strip at 474 this point lies on the second page, which covers x 154 to 354, so only
    // the switched-off touches keep it from being pressed.
    tap({300, 300});
    EXPECT_TRUE(layer->presses.empty()) << "touches off for the pages too";
}

TEST_F(ScrollTest, LockBadges) {
    LumScroll* pager = addPager();
    // Both indices are included and count from 0, so pages 1, 2 and 3 are locked.
    pager->addLock(1, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pager->isLocked(i), i >= 1 && i <= 3) << i;
    // The badge's z order of 10 puts it last among the page's children.
    Node* badge = pager->strip()->children()[1]->children().back();  // above the pictures
    EXPECT_EQ(badge->zOrder(), 10);
    EXPECT_EQ(badge->displayName(), "Icon-Small.png");
    EXPECT_EQ(badge->position(), Vec2(100, 75)) << "on the page's centre";
    EXPECT_TRUE(badge->isVisible());

    // A start below 0, an end past the last index 4, and a start after the end. Each is refused
    // with one log line.
    const struct { int first, last; } invalid[] = {{-1, 2}, {3, 5}, {3, 2}};
    for (const auto& range : invalid) pager->addLock(range.first, range.last);
    EXPECT_EQ(logs.countContaining("Invalid Number - Please enter valid range"), 3u);

    // Unlocks a single page and leaves its neighbours locked.
    pager->removeLock(2);
    EXPECT_FALSE(pager->isLocked(2));
    EXPECT_TRUE(pager->isLocked(1));
    pager->removeLocks();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(pager->isLocked(i));
}

}  // namespace
