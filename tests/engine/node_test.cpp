// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Compares a box component by component with a tolerance, because turned boxes go through sines
// and cosines in float. The EXPECT form lets one failing case report all four numbers.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

struct BoxCase {
    const char* name;
    Vec2 anchor;
    // When false, the anchor point lands on the position; when true, the unturned lower left
    // corner does. Scale and rotation pivot about the anchor either way: anchor (1, 1) ignored at
    // position (0, 0) pivots at (100, 50), so a half turn moves the content to x 100 to 200 and y
    // 50 to 100.
    bool ignoreAnchor;
    Vec2 position;
    float rotation;
    Vec2 scale;
    Rect expected;  // for a 100 x 50 content rectangle
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoundingBox : public DrainedWithParam<BoxCase> {};

// Sets one combination of properties and reads the box in the parent's coordinates. The node has
// no parent and never runs, so the box has to come from the node's own properties alone.
TEST_P(BoundingBox, IsTheAxisAlignedBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setRotation(c.rotation);
    node->setScale(c.scale.x, c.scale.y);
    expectRectNear(node->boundingBox(), c.expected);
    node->setVisible(false);
    expectRectNear(node->boundingBox(), c.expected);  // hidden nodes keep their boxes
}

// Expected boxes can be worked out by hand. FarAnchor puts the upper right corner on (10, 20), so
// the origin is (10 - 100, 20 - 50) = (-90, -30). UnevenScaleThenTurn pins the order: scaling
// first gives 200 x 25, and the turn makes it 25 x 200, whereas turning first would give 100 x 50.
// EighthTurn sends (100, 0) to (70.71, -70.71) and (0, 50) to (35.36, 35.36), hence a height of
// 106.07. MirroredScale still reports a positive width.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundingBox,
    ::testing::Values(
        BoxCase{"CentreAnchor", {0.5f, 0.5f}, false, {200, 100}, 0, {1, 1}, {150, 75, 100, 50}},
        BoxCase{
            "CentreAnchorIgnored", {0.5f, 0.5f}, true, {200, 100}, 0, {1, 1}, {200, 100, 100, 50}},
        BoxCase{"CornerAnchorScaled", {0, 0}, false, {10, 20}, 0, {2, 2}, {10, 20, 200, 100}},
        BoxCase{"FarAnchor", {1, 1}, false, {10, 20}, 0, {1, 1}, {-90, -30, 100, 50}},
        BoxCase{"QuarterTurnAboutCentre",
                {0.5f, 0.5f},
                false,
                {200, 100},
                90,
                {1, 1},
                {175, 50, 50, 100}},
        // Clockwise: the right edge swings down below the origin.
        BoxCase{"QuarterTurnAboutCorner", {0, 0}, false, {0, 0}, 90, {1, 1}, {0, -100, 50, 100}},
        BoxCase{
            "HalfTurnAboutFarAnchorIgnored", {1, 1}, true, {0, 0}, 180, {1, 1}, {100, 50, 100, 50}},
        BoxCase{"UnevenScaleThenTurn",
                {0.5f, 0.5f},
                false,
                {0, 0},
                90,
                {2, 0.5f},
                {-12.5f, -100, 25, 200}},
        BoxCase{
            "ScaleAboutIgnoredCentre", {0.5f, 0.5f}, true, {0, 0}, 0, {2, 2}, {-50, -25, 200, 100}},
        BoxCase{
            "EighthTurn", {0, 0}, false, {0, 0}, 45, {1, 1}, {0, -70.7107f, 106.066f, 106.066f}},
        BoxCase{"MirroredScale", {0, 0}, false, {0, 0}, 0, {-1, 1}, {-100, 0, 100, 50}}),
    ByName());

class NodeSpace : public Drained {};

// A round trip proves that the two conversions are inverses of each other, not that either is
// right; the next test pins absolute points. The root's uneven scale around a turned child makes
// the combined transform a shear, which adding up angles and multiplying scales would get wrong.
TEST_F(NodeSpace, ConvertsWorldPointsIntoNestedNodesAndBack) {
    RefPtr<Node> root = Node::create();
    root->setContentSize({400, 300});
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(512, 384);
    root->setRotation(30);
    root->setScale(1.5f, 0.75f);
    Node* child = Node::create();
    child->setContentSize({50, 50});
    child->setAnchorPoint({1, 0});
    child->setPosition(40, -20);
    child->setRotation(-75);
    child->setScale(2);
    root->addChild(child);
    // The points include the root's own position and ones far outside both nodes, since conversion
    // is not limited to the content rectangle. The tolerance is looser here because errors grow
    // with coordinates around 1000.
    for (Vec2 world : {Vec2(0, 0), Vec2(512, 384), Vec2(1000, -300), Vec2(-20.5f, 700)}) {
        const Vec2 local = child->convertToNodeSpace(world);
        const Vec2 back = child->convertToWorldSpace(local);
        EXPECT_NEAR(back.x, world.x, 1e-2f);
        EXPECT_NEAR(back.y, world.y, 1e-2f);
    }
}

TEST_F(NodeSpace, KnownPointsLandWhereTheTransformPutsThem) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 100);  // anchor (0, 0): the corner sits on the position
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(20, 30);
    child->setRotation(90);
    parent->addChild(child);
    // Undoes the parent's transform: (110 - 100) / 2 = 5 and (120 - 100) / 2 = 10.
    const Vec2 inParent = parent->convertToNodeSpace({110, 120});
    EXPECT_NEAR(inParent.x, 5, 1e-4f);
    EXPECT_NEAR(inParent.y, 10, 1e-4f);
    // The child's centre sits at (20, 30) of the parent, i.e. (140, 160) in the world; a quarter
    // turn clockwise maps its local +x onto world -y.
    const Vec2 centre = child->convertToWorldSpace({5, 5});
    EXPECT_NEAR(centre.x, 140, 1e-3f);
    EXPECT_NEAR(centre.y, 160, 1e-3f);
    // Local (10, 5) lies 5 units along +x from the centre. The parent's scale doubles that to 10,
    // and the turn points it down, so y goes from 160 to 150 while x stays at 140.
    const Vec2 right = child->convertToWorldSpace({10, 5});
    EXPECT_NEAR(right.x, 140, 1e-3f);
    EXPECT_NEAR(right.y, 150, 1e-3f);
}

// Lists names in the order children() gives them, which is the order the z tests are about. The
// cast is unchecked, so each child of the parent must be a RecordingNode.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->children())
        names.push_back(static_cast<const RecordingNode*>(child)->name());
    return names;
}

class ZOrder : public Drained {};

// The nodes are added in an order that differs from their z order, so plain insertion order cannot
// pass. They get no journal because the test reads just their names.
TEST_F(ZOrder, AscendingWithEqualZInOrderOfArrivalAndReorderAsNewArrival) {
    RefPtr<Node> parent = Node::create();
    auto* a = RecordingNode::create(nullptr, "a");
    auto* b = RecordingNode::create(nullptr, "b");
    auto* c = RecordingNode::create(nullptr, "c");
    auto* d = RecordingNode::create(nullptr, "d");
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 0);
    parent->addChild(d, -1);
    EXPECT_THAT(namesOf(parent), ElementsAre("d", "b", "c", "a"));
    parent->reorderChild(b, 0);  // same z, but it now arrived last among the zeros
    EXPECT_THAT(namesOf(parent), ElementsAre("d", "c", "b", "a"));
    // Moving to another z also counts as a new arrival there: a goes behind d, which was already
    // at -1, and ahead of both zeros.
    parent->reorderChild(a, -1);
    EXPECT_THAT(namesOf(parent), ElementsAre("d", "a", "c", "b"));
    EXPECT_EQ(a->zOrder(), -1);
}

class Tags : public Drained {};

TEST_F(Tags, FindAndRemoveChildrenByTag) {
    RefPtr<Node> parent = Node::create();
    Node* tagged = Node::create();
    Node* other = Node::create();
    other->setTag(7);
    // The arguments are child, z order and tag, so this tag comes from the call. The next call
    // passes none and must leave the 7 set earlier alone.
    parent->addChild(tagged, 0, 42);
    parent->addChild(other);
    EXPECT_EQ(tagged->tag(), 42);
    EXPECT_EQ(parent->childByTag(42), tagged);
    EXPECT_EQ(parent->childByTag(7), other);  // a tag set before adding is kept
    EXPECT_EQ(parent->childByTag(3), nullptr);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->childByTag(42), nullptr);
    EXPECT_EQ(parent->childCount(), 1u);
    parent->removeChildByTag(99);  // no such tag: nothing happens
    EXPECT_EQ(parent->childCount(), 1u);
}

class Children : public EngineTest {};

TEST_F(Children, ParentKeepsItsChildrenAliveAndLetsThemGo) {
    RefPtr<Node> parent = Node::create();
    auto* child = RecordingNode::create(&journal, "child");
    parent->addChild(child);
    parent->addChild(child);  // already has a parent: ignored
    // A node cannot become its own child; the count of 1 below shows that this call, like the
    // repeated one, changed nothing.
    parent->addChild(parent.get());
    EXPECT_EQ(parent->childCount(), 1u);
    AutoreleasePool::current().drain();  // the factory's reference is gone, the parent's stays
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_TRUE(journal.empty());
    // The parent's reference is the last one after the drain, so the child dies inside this call
    // and cleanup has to come first. No exit is noted because the parent never entered a running
    // scene.
    parent->removeChild(child);
    EXPECT_THAT(journal, ElementsAre("child cleanup", "child destroyed"));
}

TEST_F(Children, EnterExitAndCleanupReachTheWholeTreeInOrder) {
    Scene* scene = Scene::create();
    start(scene);
    auto* parent = RecordingNode::create(&journal, "parent");
    parent->addChild(RecordingNode::create(&journal, "child"));
    scene->addChild(parent);  // joining the running scene enters at once
    EXPECT_THAT(journal, ElementsAre("parent enter", "child enter", "parent enter-finished",
                                     "child enter-finished"));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->children()[0]->isRunning());
    // Without this the pool would still hold both nodes, and the two destroyed notes expected
    // below would not arrive during the removal.
    AutoreleasePool::current().drain();  // only the tree holds them now
    journal.clear();
    // Each phase goes through the whole tree, parent first, before the next one begins. A parent's
    // exit may therefore rely on its children having heard exit-started, and nothing is cleaned up
    // until the whole tree has left.
    parent->removeFromParent();
    EXPECT_THAT(journal, ElementsAre("parent exit-started", "child exit-started", "parent exit",
                                     "child exit", "parent cleanup", "child cleanup",
                                     "parent destroyed", "child destroyed"));
}

TEST_F(Children, RemovalWithoutCleanupKeepsActionsAndSchedulesForLater) {
    Scene* scene = Scene::create();
    start(scene);
    // Held by the test, since the node is taken out and put back twice and must outlive the
    // scene's reference each time.
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule("count", [&](float) { ++fired; });
    node->runAction(ActionInterval::create(10));
    node->removeFromParent(false);
    tick(5);
    EXPECT_EQ(fired, 0);  // paused while out of the scene
    EXPECT_EQ(node->runningActionCount(), 1u);
    // Coming back resumes the kept timer, and the five ticks spent outside are not made up: two
    // ticks give two calls, not seven.
    scene->addChild(node);
    tick(2);
    EXPECT_EQ(fired, 2);
    node->removeFromParent();  // with cleanup: gone for good
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_FALSE(node->isScheduled("count"));
    // Entering once more shows that cleanup removed the timer instead of pausing it, as the count
    // stays at 2.
    scene->addChild(node);
    tick(2);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace enginetest
