// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/director/director.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/menu.h"
#include "scenekit/nodes/scene.h"
#include "tests/support/asset_fixture.h"

using namespace scenekit;
using testing_assets::AssetFolder;

namespace {

constexpr float kFrame = 1.0f / 60;

// A scene's own multi-touch layer: what no menu claimed ends up here.
class RecordingLayer : public Layer {
public:
    // Touches have to be switched on here, or the counters would stay at zero and a tap that a
    // menu let through would look swallowed.
    RecordingLayer() { setTouchEnabled(true); }
    static RecordingLayer* create() { return makeAutoreleased<RecordingLayer>(); }
    // Counts fingers and not calls: a set with two touches adds two.
    void touchesBegan(const TouchSet& touches) override {
        began += static_cast<int>(touches.size());
    }
    void touchesEnded(const TouchSet& touches) override {
        ended += static_cast<int>(touches.size());
    }
    int began = 0;
    int ended = 0;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLView* view = GLView::create(1024, 768);
        // The design size equals the surface size, so the scale is 1 and touch() has nothing to
        // convert but the direction of y.
        view->setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        // The sizes matter below: every button picture is 100 x 60, which the hit boxes are worked
        // out from, and sound_on.png differs so that a change of picture shows as a change of
        // size.
        assets.writeImage("button.png", 100, 60);
        assets.writeImage("button_pressed.png", 100, 60);
        assets.writeImage("button_off.png", 100, 60);
        assets.writeImage("sound_on.png", 80, 80);

        scene = Scene::create();
        layer = RecordingLayer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
        // One frame passes before the test body, so that touches meet a scene that is already
        // running.
        director.mainLoop(kFrame);
    }
    void TearDown() override { director.mainLoop(kFrame); }

    // A one-button menu centred on `at`, as the game builds its buttons.
    Menu* addButton(Vec2 at, Node* parent = nullptr) {
        // The item stays at (0, 0) of its menu, so placing the menu places the button. The
        // call-back holds the fixture, which must outlive any press.
        MenuItemImage* item =
            MenuItemImage::create("button.png", "button_pressed.png", "button_off.png",
                                  [this](Ref* sender) { pressedBy.push_back(sender); });
        Menu* menu = Menu::createWithItem(item);
        menu->setPosition(at);
        (parent ? parent : static_cast<Node*>(layer))->addChild(menu);
        return menu;
    }
    // Right for menus whose first child is an item, as addButton makes them; the cast is not
    // checked.
    static MenuItem* itemOf(Menu* menu) { return static_cast<MenuItem*>(menu->children().front()); }

    // Touches are given in surface pixels (y down), so the view conversion runs.
    void touch(TouchPhase phase, Vec2 design, int id = 1) {
        // A design point (100, 200) goes in as (100, 568), since 768 - 200 = 568.
        director.handleTouch(phase, id, Vec2(design.x, 768 - design.y));
    }
    // No frame passes between down and up, so a press must not depend on one.
    void tap(Vec2 design) {
        touch(TouchPhase::Began, design);
        touch(TouchPhase::Ended, design);
    }

    Director director;
    AssetFolder assets;
    // Plain pointers that own nothing. After a test replaces the scene, neither this nor layer may
    // be used.
    Scene* scene = nullptr;
    RecordingLayer* layer = nullptr;
    // The senders are there to be compared; an item may be gone by the time its pointer is looked
    // at.
    std::vector<Ref*> pressedBy;
};

}  // namespace

TEST_F(MenuTest, KeepsTheDefaultsTheGameLaysOutWith) {
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->contentSize(), Size(1024, 768));
    // Half of 1024 x 768, so a menu nobody places has its origin in the middle of the screen.
    EXPECT_EQ(menu->position(), Vec2(512, 384));
    EXPECT_TRUE(menu->ignoresAnchorPointForPosition());
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_EQ(menu->kindName(), "menu");

    // An item at (0, 0) of a menu at (x, y) is centred on (x, y) of the menu's parent.
    Menu* button = addButton({100, 200});
    // The item's anchor is its centre, so its 100 x 60 reach from -50 to 50 and from -30 to 30
    // around the menu's origin.
    EXPECT_EQ(itemOf(button)->boundingBox(), Rect(-50, -30, 100, 60));
    EXPECT_EQ(button->convertToWorldSpace(itemOf(button)->position()), Vec2(100, 200));
    EXPECT_EQ(itemOf(button)->kindName(), "item");
    EXPECT_EQ(itemOf(button)->displayName(), "button.png");
}

// Who gets a tap on the button: the menu (swallowing it) or the layer underneath.
TEST_F(MenuTest, TouchRules) {
    // The button at (100, 200) covers x 50 to 150 and y 170 to 230, edges included: (150, 230)
    // hits and x = 151 misses. Scaled by 2 it covers 0 to 200 and 140 to 260, so (190, 250) hits.
    // Turned by 90 degrees it is 60 wide and 100 tall, covering 70 to 130 and 150 to 250: (100,
    // 245) now hits and (145, 200) no longer does.
    const struct {
        const char* name;
        void (*setUp)(Menu* menu, Node* container);
        Vec2 at;
        bool pressed;
    } cases[] = {
        {"on the button", [](Menu*, Node*) {}, {100, 200}, true},
        {"on the button's edge", [](Menu*, Node*) {}, {150, 230}, true},
        {"beside the button", [](Menu*, Node*) {}, {151, 200}, false},
        {"menu disabled", [](Menu* m, Node*) { m->setEnabled(false); }, {100, 200}, false},
        {"menu invisible", [](Menu* m, Node*) { m->setVisible(false); }, {100, 200}, false},
        {"menu touches off", [](Menu* m, Node*) { m->setTouchEnabled(false); }, {100, 200}, false},
        {"item disabled", [](Menu* m, Node*) { itemOf(m)->setEnabled(false); }, {100, 200}, false},
        {"item invisible", [](Menu* m, Node*) { itemOf(m)->setVisible(false); }, {100, 200}, false},
        {"parent invisible", [](Menu*, Node* c) { c->setVisible(false); }, {100, 200}, false},
        {"item scaled up", [](Menu* m, Node*) { itemOf(m)->setScale(2); }, {190, 250}, true},
        {"item turned", [](Menu* m, Node*) { itemOf(m)->setRotation(90); }, {100, 245}, true},
        {"item turned, old corner",
         [](Menu* m, Node*) { itemOf(m)->setRotation(90); },
         {145, 200},
         false},
        // Squeezed to nothing: no point is on it, neither where it sits nor where its own
        // unscaled box would lie if a point were taken as already in its space.
        {"item at scale 0", [](Menu* m, Node*) { itemOf(m)->setScale(0); }, {100, 200}, false},
        {"item at scale 0, its own origin",
         [](Menu* m, Node*) { itemOf(m)->setScale(0); },
         {30, 30},
         false},
        {"item at x scale 0", [](Menu* m, Node*) { itemOf(m)->setScaleX(0); }, {30, 30}, false},
        {"parent at y scale 0", [](Menu*, Node* c) { c->setScaleY(0); }, {30, 30}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a container of its own, so that hiding or squeezing the parent leaves the
        // recording layer alone.
        Node* container = Node::create();
        layer->addChild(container);
        Menu* menu = addButton({100, 200}, container);
        // Comes after addButton because most cases change the item, which has to exist by then.
        c.setUp(menu, container);
        pressedBy.clear();
        layer->began = layer->ended = 0;

        tap(c.at);
        EXPECT_EQ(pressedBy.size(), c.pressed ? 1u : 0u);
        if (c.pressed) {
            EXPECT_EQ(pressedBy.front(), itemOf(menu));
        }
        // A tap goes to exactly one of the two: either the button is pressed and the layer sees
        // nothing, or the layer sees both the down and the up.
        EXPECT_EQ(layer->began, c.pressed ? 0 : 1) << "a claimed touch is swallowed";
        EXPECT_EQ(layer->ended, c.pressed ? 0 : 1);
        // Without this the next case would tap a spot where the old button still lies.
        container->removeFromParent();
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndOnlyAReleaseOnAnItemActivates) {
    auto* left = MenuItemImage::create("button.png", "button_pressed.png",
                                       [this](Ref* s) { pressedBy.push_back(s); });
    auto* right = MenuItemImage::create("button.png", "button_pressed.png",
                                        [this](Ref* s) { pressedBy.push_back(s); });
    Menu* menu = Menu::create({left, right});
    // Two items of 100 without a gap take 200 and start at -100. With the menu at x = 300 they
    // cover 200 to 300 and 300 to 400, which makes 250 and 350 their centres.
    menu->alignItemsHorizontallyWithPadding(0);  // items at x = -50 and 50
    menu->setPosition(300, 300);
    layer->addChild(menu);
    const Vec2 onLeft{250, 300}, onRight{350, 300}, away{600, 600};

    touch(TouchPhase::Began, onLeft);
    EXPECT_TRUE(left->isSelected());
    EXPECT_EQ(left->visibleImage(), left->selectedImage());
    // The finger stays down: sliding to a neighbour moves the selection without a new touch.
    touch(TouchPhase::Moved, onRight);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(left->visibleImage(), left->normalImage());
    EXPECT_TRUE(right->isSelected());
    touch(TouchPhase::Moved, away);
    EXPECT_EQ(menu->selectedItem(), nullptr);
    EXPECT_FALSE(right->isSelected());
    // The menu has to stop tracking even when nothing was pressed, or it would ignore the next
    // finger.
    touch(TouchPhase::Ended, away);
    EXPECT_TRUE(pressedBy.empty()) << "released outside every item";
    EXPECT_FALSE(menu->isTrackingTouch());

    touch(TouchPhase::Began, onLeft);
    touch(TouchPhase::Moved, onRight);
    touch(TouchPhase::Ended, onRight);
    ASSERT_EQ(pressedBy.size(), 1u);
    // The item under the finger at the release counts, not the one where the touch began, and
    // there is one press in all.
    EXPECT_EQ(pressedBy[0], right);
    EXPECT_FALSE(right->isSelected());

    // Down on an item and up beside it without a move in between: no press.
    pressedBy.clear();
    touch(TouchPhase::Began, onLeft);
    // The left item is still selected when the release comes, so the menu has to test the release
    // point itself and not rely on the last move.
    touch(TouchPhase::Ended, away);
    EXPECT_TRUE(pressedBy.empty());

    touch(TouchPhase::Began, onLeft);
    // The point lies on the item, yet a cancelled touch must not press; it just clears the
    // selection.
    touch(TouchPhase::Cancelled, onLeft);
    EXPECT_TRUE(pressedBy.empty());
    EXPECT_FALSE(left->isSelected());
    // Four touches began on the left item and the menu claimed each, so none came through to the
    // layer.
    EXPECT_EQ(layer->began, 0);
}

TEST_F(MenuTest, ASecondFingerWhileTrackingGoesPast) {
    Menu* menu = addButton({100, 200});
    touch(TouchPhase::Began, {100, 200}, 1);
    // This point is on the button as well (x 50 to 150), so it is the tracking of finger 1 that
    // sends finger 2 past, not a miss.
    touch(TouchPhase::Began, {110, 200}, 2);
    EXPECT_EQ(layer->began, 1);
    // The up of finger 2 is over the button too, but must neither press it nor end the tracking of
    // finger 1, whose own release still presses once.
    touch(TouchPhase::Ended, {110, 200}, 2);
    EXPECT_TRUE(pressedBy.empty());
    touch(TouchPhase::Ended, {100, 200}, 1);
    EXPECT_EQ(pressedBy.size(), 1u);
    EXPECT_FALSE(menu->isTrackingTouch());
}

TEST_F(MenuTest, AMenuThatLeavesMidTouchForgetsIt) {
    Menu* menu = addButton({100, 200});
    // The reference keeps the item alive once the menu is gone, so its state can still be read;
    // the menu pointer is not used after the removal.
    RefPtr<MenuItem> item = itemOf(menu);
    touch(TouchPhase::Began, {100, 200});
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    // The finger lifts where the button was. The touch was forgotten with the removal, so this
    // release finds nobody to press.
    touch(TouchPhase::Ended, {100, 200});
    EXPECT_TRUE(pressedBy.empty());
}

// A press whose call-back tears down what it runs on (ASan checks the rest).
TEST_F(MenuTest, CallBacksMayRemoveTheirMenuOrReplaceTheScene) {
    // Plain function pointers suffice, as the actions capture nothing and get all they need as
    // arguments.
    const struct {
        const char* name;
        void (*action)(Director& director, Menu* menu);
    } cases[] = {
        {"removes its menu", [](Director&, Menu* m) { m->removeFromParent(); }},
        {"removes its item", [](Director&, Menu* m) { m->removeAllChildren(); }},
        {"removes the whole layer", [](Director&, Menu* m) { m->parent()->removeFromParent(); }},
        {"replaces the scene", [](Director& d, Menu*) { d.replaceScene(Scene::create()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* own = Scene::create();
        Layer* holder = Layer::create();
        own->addChild(holder);
        director.replaceScene(own);
        // A replaced scene becomes the running one with the next frame, so the check below needs
        // this call.
        director.mainLoop(kFrame);
        ASSERT_EQ(director.runningScene(), own);

        int presses = 0;
        auto action = c.action;
        Director& d = director;
        Menu* menu = Menu::create();
        menu->addChild(
            MenuItemImage::create("button.png", "button_pressed.png", [&, menu, action](Ref*) {
                ++presses;
                action(d, menu);
            }));
        menu->setPosition(100, 200);
        holder->addChild(menu);
        director.mainLoop(kFrame);  // only the scene holds the menu from here on

        tap({100, 200});
        // The scene change asked for in a call-back needs a frame to happen; the second tap should
        // meet the state after it.
        director.mainLoop(kFrame);
        director.mainLoop(kFrame);
        EXPECT_EQ(presses, 1);
        tap({100, 200});  // whatever is left must not press again
        EXPECT_EQ(presses, 1);
    }
}

TEST_F(MenuTest, TargetAndMemberFunctionCallBacks) {
    // The receiver is a layer that also holds the menu, the way a screen handles its own buttons.
    struct Receiver : Layer {
        void onPress(Ref* sender) { senders.push_back(sender); }
        std::vector<Ref*> senders;
    };
    auto* receiver = makeAutoreleased<Receiver>();
    layer->addChild(receiver);
    MenuItemImage* item =
        MenuItemImage::create("button.png", "button_pressed.png", receiver, &Receiver::onPress);
    Menu* menu = Menu::createWithItem(item);
    menu->setPosition(100, 200);
    receiver->addChild(menu);
    tap({100, 200});
    ASSERT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(receiver->senders[0], item);

    item->setEnabled(false);
    // Called directly, without a touch, so the test covers the item's own check and not the menu's
    // choice of items.
    item->activate();
    EXPECT_EQ(receiver->senders.size(), 1u) << "a disabled item does not run its call-back";
}

TEST_F(MenuTest, ImageItemsShowTheRightPicture) {
    auto* item = MenuItemImage::create("button.png", "button_pressed.png", "button_off.png");
    EXPECT_EQ(item->contentSize(), Size(100, 60));
    // All three pictures are children from the start; a change of state shows one and hides the
    // others.
    EXPECT_EQ(item->childCount(), 3u);
    EXPECT_EQ(item->visibleImage(), item->normalImage());
    item->selected();
    EXPECT_EQ(item->visibleImage(), item->selectedImage());
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(item->visibleImage(), item->disabledImage());
    EXPECT_TRUE(item->normalImage()->isVisible() == false && item->disabledImage()->isVisible());
    item->setEnabled(true);

    // Without a disabled picture a disabled item keeps its normal one.
    auto* plain = MenuItemImage::create("button.png", "button_pressed.png");
    // With nothing to swap in, the item must fall back on the normal picture and not go blank.
    plain->setEnabled(false);
    EXPECT_EQ(plain->visibleImage(), plain->normalImage());

    // Switching the picture (sound on/off) replaces the child and takes the new size.
    Node* old = item->normalImage();
    item->setNormalImageFile("sound_on.png");
    EXPECT_NE(item->normalImage(), old);
    // Still three, so the old picture was taken out and not merely covered by the new one.
    EXPECT_EQ(item->childCount(), 3u);
    EXPECT_EQ(item->contentSize(), Size(80, 80));
    EXPECT_EQ(item->displayName(), "sound_on.png");
    EXPECT_EQ(item->normalImage()->position(), Vec2(0, 0));
    item->setSelectedImageFile("button.png");
    EXPECT_EQ(item->childCount(), 3u);

    // Colour and opacity reach the pictures, from the menu down.
    Menu* menu = Menu::createWithItem(item);
    // The values have two steps to go, from the menu to the item and from there to each picture,
    // hidden ones included, so that a later change of state does not show a picture in the old
    // colour.
    menu->setOpacity(100);
    menu->setColor({10, 20, 30});
    for (Node* image : {item->normalImage(), item->selectedImage(), item->disabledImage()}) {
        EXPECT_EQ(image->opacity(), 100);
        EXPECT_EQ(image->color(), (Color3B{10, 20, 30}));
    }
    item->setDisabledImageFile("button_off.png");
    EXPECT_EQ(item->disabledImage()->opacity(), 100) << "a new picture takes the item's opacity";
}

TEST_F(MenuTest, AlignmentCentresRowsAndColumnsOnTheOrigin) {
    struct Child {
        float width, height, scale;
    };
    // A row of three 40s with gaps of 5 is 130 long and starts at -65, so the centres are -45, 0
    // and 45. Scale counts: 20 at scale 2 and 10 make 50, giving -5 and 20. Columns run from the
    // top down with y upwards: 20, a gap of 10 and 30 at scale 2 make 90, so the first centre is
    // 45 - 10 = 35 and the second 45 - 20 - 10 - 30 = -15.
    const struct {
        const char* name;
        bool vertical;
        float padding;
        std::vector<Child> children;
        std::vector<float> centres;  // x for rows, y for columns
    } cases[] = {
        {"three 40 wide", false, 5, {{40, 10, 1}, {40, 10, 1}, {40, 10, 1}}, {-45, 0, 45}},
        {"scaled, no gap", false, 0, {{20, 10, 2}, {10, 10, 1}}, {-5, 20}},
        {"one child", false, 5, {{30, 10, 1}}, {0}},
        {"three 40 tall", true, 5, {{10, 40, 1}, {10, 40, 1}, {10, 40, 1}}, {45, 0, -45}},
        {"column, scaled, gap 10", true, 10, {{10, 20, 1}, {10, 30, 2}}, {35, -15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Menu* menu = Menu::create();
        for (const Child& child : c.children) {
            MenuItem* item = MenuItem::create();
            item->setContentSize({child.width, child.height});
            item->setScale(child.scale);
            // An odd place to start from, so that the zero expected on the other axis has to come
            // from the alignment.
            item->setPosition(123, 456);
            menu->addChild(item);
        }
        const bool byDefault = c.padding == Menu::kDefaultPadding;  // the short forms pad by 5
        if (c.vertical)
            byDefault ? menu->alignItemsVertically()
                      : menu->alignItemsVerticallyWithPadding(c.padding);
        else
            byDefault ? menu->alignItemsHorizontally()
                      : menu->alignItemsHorizontallyWithPadding(c.padding);
        // Has to stop the test on a mismatch, because the loop indexes the children by the
        // expected centres.
        ASSERT_EQ(menu->childCount(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const Vec2 p = menu->children()[i]->position();
            EXPECT_FLOAT_EQ(c.vertical ? p.y : p.x, c.centres[i]) << "child " << i;
            EXPECT_FLOAT_EQ(c.vertical ? p.x : p.y, 0) << "child " << i;
        }
    }
    Menu* empty = Menu::create();
    // With no items there is nothing to lay out, and the menu's own position must not change:
    // alignment moves the children alone.
    empty->alignItemsHorizontally();
    empty->alignItemsVertically();
    EXPECT_EQ(empty->position(), Vec2(512, 384));
}
