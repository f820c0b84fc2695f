/*
 * Feeds raw touches and keys straight into a Stage and checks who hears them. A touch picks its
 * target where it begins and keeps it, along with the ancestors it had then, until it ends; events
 * go to the target and bubble up to the stage. Several tests change the tree, free objects or send
 * another touch from inside a listener, to show that the delivery under way survives it. Buttons
 * are tested on top of this, as they turn a sequence of touches into one trigger.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "DisplayFixture.h"
#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/InputData.h"

namespace pelloria::platform {
namespace {

// Makes a touch of finger 0; a test that needs a second finger builds its RawTouch itself.
RawTouch raw(RawTouch::Phase phase, float x, float y) { return RawTouch{phase, x, y, 0}; }
constexpr auto BEGAN = RawTouch::Phase::Began;
constexpr auto MOVED = RawTouch::Phase::Moved;
constexpr auto ENDED = RawTouch::Phase::Ended;

// Records every touch phase a display object hears, by the phase's name.
struct TouchLog {
  std::vector<TouchPhase> phases;
  // The listener captures this, so a log must stay where it was made: a copy's listener would
  // still write to the original.
  Listener listener = makeListener([this](Event& event) {
    for (const Touch& touch : static_cast<TouchEvent&>(event).touches()) phases.push_back(touch.phase());
  });
};

TEST(Touch, TargetIsFoundAtBeganAndFollowedWhileHeld) {
  auto stage = Stage::create(100, 100);
  auto parent = Sprite::create();
  auto left = Quad::create(50, 100), right = Quad::create(50, 100);
  right->setX(50);
  parent->addChild(left);
  parent->addChild(right);
  stage->addChild(parent);
  TouchLog onLeft, onRight, onParent;
  left->addEventListener(TouchEvent::TOUCH, onLeft.listener);
  right->addEventListener(TouchEvent::TOUCH, onRight.listener);
  parent->addEventListener(TouchEvent::TOUCH, onParent.listener);

  // The left quad covers x from 0 to 50 and the right one from 50 to 100. The parent gets the
  // three phases of the left quad's touch and the one hover over the right quad, four in all.
  stage->processTouch(raw(BEGAN, 10, 10));
  stage->processTouch(raw(MOVED, 80, 10));  // over the other quad: still the first one's
  stage->processTouch(raw(ENDED, 80, 10));
  stage->processTouch(raw(MOVED, 80, 20));  // no finger down: a hover where it is

  EXPECT_EQ(onLeft.phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(onRight.phases, (std::vector{TouchPhase::Hover}));
  EXPECT_EQ(onParent.phases.size(), 4u) << "touches bubble to the parent";
  EXPECT_TRUE(stage->activeTouches().empty());
}

// What the touched object does to itself when its touch begins.
struct LeavingTarget {
  const char* rule;
  // The pointer is passed by reference so that a case can give up the test's own hold on the
  // object.
  void (*onBegan)(std::shared_ptr<DisplayObject>& target);
};

// GoogleTest finds this by argument-dependent lookup and prints the rule instead of the bytes of
// the struct.
void PrintTo(const LeavingTarget& leaving, std::ostream* out) { *out << leaving.rule; }

class TargetLeavesOnBegan : public ::testing::TestWithParam<LeavingTarget> {};

// The quad leaves the stage while its Began event is being delivered. The parent and the stage
// must still hear the whole gesture, which works only if the way up is settled at the start and
// not looked up again from the quad's current parent.
TEST_P(TargetLeavesOnBegan, TheAncestorsItHadStillFollowTheGesture) {
  auto stage = Stage::create(100, 100);
  auto parent = Sprite::create();
  stage->addChild(parent);
  std::shared_ptr<DisplayObject> quad = Quad::create(100, 100);
  parent->addChild(quad);
  TouchLog onParent, onStage;
  parent->addEventListener(TouchEvent::TOUCH, onParent.listener);
  stage->addEventListener(TouchEvent::TOUCH, onStage.listener);
  bool parentFindsItsTouch = true;
  const auto findTouch = makeListener([&](Event& event) {
    // The results are joined with "and", so one event in which the parent finds no touch of its
    // own leaves the flag false to the end.
    parentFindsItsTouch = parentFindsItsTouch && static_cast<TouchEvent&>(event).getTouch(parent.get());
  });
  parent->addEventListener(TouchEvent::TOUCH, findTouch);
  const auto leave = makeListener([&](Event& event) {
    // Limited to Began because a case may reset the quad pointer, and running it again would then
    // go through null.
    if (static_cast<TouchEvent&>(event).touches()[0].phase() == TouchPhase::Began) GetParam().onBegan(quad);
  });
  quad->addEventListener(TouchEvent::TOUCH, leave);

  stage->processTouch(raw(BEGAN, 10, 10));
  stage->processTouch(raw(MOVED, 20, 20));
  stage->processTouch(raw(ENDED, 20, 20));

  const std::vector gesture{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
  EXPECT_EQ(onParent.phases, gesture);
  EXPECT_EQ(onStage.phases, gesture);
  EXPECT_TRUE(parentFindsItsTouch);
}

// The cases differ in what is left of the quad: still owned by the test, freed altogether, or
// given to a parent off the stage. That new parent is a temporary, gone at the end of its
// statement.
INSTANTIATE_TEST_SUITE_P(
    Touch, TargetLeavesOnBegan,
    ::testing::Values(
        LeavingTarget{"removesItself", [](std::shared_ptr<DisplayObject>& target) { target->removeFromParent(); }},
        LeavingTarget{"disposesItselfAndIsFreed",
                      [](std::shared_ptr<DisplayObject>& target) {
                        target->removeFromParent(true);
                        target.reset();  // the last owner outside the tree
                      }},
        LeavingTarget{"movesToAnotherParent",
                      [](std::shared_ptr<DisplayObject>& target) { Sprite::create()->addChild(target); }}),
    pelloria::test::CaseName{});

TEST(Touch, DisposingTheWholeParentFromAChildsHandlerIsSafe) {
  auto stage = Stage::create(100, 100);
  auto parent = Sprite::create();
  stage->addChild(parent);
  auto child = Quad::create(100, 100);
  parent->addChild(child);
  std::weak_ptr<DisplayObject> watch = parent;
  // There is no phase check, so this must run just once: parent is null afterwards. The child
  // hears Began and no longer hears the Ended that follows.
  auto disposeParent = makeListener([&](Event&) { parent->removeFromParent(true); parent.reset(); });
  child->addEventListener(TouchEvent::TOUCH, disposeParent);
  TouchLog onStage;
  stage->addEventListener(TouchEvent::TOUCH, onStage.listener);
  stage->processTouch(raw(BEGAN, 10, 10));
  stage->processTouch(raw(ENDED, 10, 10));
  // The weak pointer shows that nothing in the touch handling keeps the disposed parent alive
  // after the gesture.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(onStage.phases, (std::vector{TouchPhase::Began, TouchPhase::Ended}));
}

TEST(Touch, ATouchSentFromAListenerGoesItsOwnWayAndTheOuterOneFinishesItsOwn) {
  auto stage = Stage::create(100, 100);
  auto left = Quad::create(50, 100), right = Quad::create(50, 100);
  right->setX(50);
  stage->addChild(left);
  stage->addChild(right);
  TouchLog onRight;
  right->addEventListener(TouchEvent::TOUCH, onRight.listener);
  std::vector<std::string> onStage;
  const auto record = makeListener([&](Event& event) {
    const Touch& touch = static_cast<TouchEvent&>(event).touches().at(0);
    onStage.push_back(std::to_string(touch.id()) + (touch.target() == left ? "left" : "right"));
  });
  stage->addEventListener(TouchEvent::TOUCH, record);
  // A second finger lands on the right quad while the left quad hears the first one begin.
  const auto second = makeListener([&](Event& event) {
    // Without this check the first finger's Ended would make the second one begin again.
    if (static_cast<TouchEvent&>(event).touches().at(0).phase() == TouchPhase::Began)
      stage->processTouch(RawTouch{BEGAN, 70, 10, 1});
  });
  left->addEventListener(TouchEvent::TOUCH, second);

  stage->processTouch(raw(BEGAN, 10, 10));

  EXPECT_EQ(onRight.phases, (std::vector{TouchPhase::Began}));
  // The inner call runs to its end within the left quad's listener, before the outer event has
  // bubbled further, so the stage hears finger 1 first and finger 0 after it.
  EXPECT_EQ(onStage, (std::vector<std::string>{"1right", "0left"})) << "the outer touch still reaches the stage, as itself";
  stage->processTouch(raw(ENDED, 10, 10));
  EXPECT_EQ(onStage.back(), "0left");
}

// One gesture and the number of triggers it should give. The visibility is applied just before the
// last touch, which lets a case hide a button that is already pressed.
struct ButtonCase {
  const char* rule;
  std::vector<RawTouch> touches;
  bool enabled;
  bool visibleAtEnd;
  int expectTriggers;
};

class ButtonRules : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonRules, TriggersOnlyWhenATouchThatBeganOnItEndsOverIt) {
  const ButtonCase& c = GetParam();
  auto context = test::makeNullContext();
  auto stage = Stage::create(400, 400, context);
  auto atlas = test::makeAtlas(context);
  auto button = Button::create(atlas->getTexture("quads"));  // 16 x 16
  // 16 * 5 = 80, so the button spans 100 to 180 both ways: (170, 170) is on it, (300, 300) is 120
  // past its edge.
  button->setScale(5);  // 80 x 80 at (100, 100)
  button->setX(100);
  button->setY(100);
  button->setEnabled(c.enabled);
  stage->addChild(button);
  int triggers = 0;
  auto onTriggered = makeListener([&](Event&) { ++triggers; });
  stage->addEventListener(Event::TRIGGERED, onTriggered);  // it bubbles
  for (size_t i = 0; i < c.touches.size(); ++i) {
    if (i + 1 == c.touches.size()) button->setVisible(c.visibleAtEnd);
    stage->processTouch(c.touches[i]);
  }
  EXPECT_EQ(triggers, c.expectTriggers) << c.rule;
  // Whatever the gesture, the button must not stay pressed after the last finger is up.
  EXPECT_FALSE(button->isDown()) << c.rule;
}

// "dragged off and back" ends over the button and still gives nothing: going far off cancels the
// press for good. In "began elsewhere" the touch belongs to what lay under it at the start, so
// passing over the button does not press it.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonRules,
    ::testing::Values(
        ButtonCase{"tap", {raw(BEGAN, 120, 120), raw(ENDED, 120, 120)}, true, true, 1},
        ButtonCase{"slide within", {raw(BEGAN, 120, 120), raw(MOVED, 170, 170), raw(ENDED, 170, 170)}, true, true, 1},
        ButtonCase{"dragged far off", {raw(BEGAN, 120, 120), raw(MOVED, 300, 300), raw(ENDED, 300, 300)}, true, true, 0},
        ButtonCase{"dragged off and back", {raw(BEGAN, 120, 120), raw(MOVED, 300, 300), raw(ENDED, 120, 120)}, true, true, 0},
        ButtonCase{"began elsewhere", {raw(BEGAN, 10, 10), raw(MOVED, 120, 120), raw(ENDED, 120, 120)}, true, true, 0},
        ButtonCase{"disabled", {raw(BEGAN, 120, 120), raw(ENDED, 120, 120)}, false, true, 0},
        ButtonCase{"hidden before release", {raw(BEGAN, 120, 120), raw(ENDED, 120, 120)}, true, false, 0}),
    pelloria::test::CaseName{});

TEST(Button, PressShrinksASingleImageAboutItsCentre) {
  auto context = test::makeNullContext();
  auto stage = Stage::create(400, 400, context);
  auto atlas = test::makeAtlas(context);
  auto single = Button::create(atlas->getTexture("quads"));
  auto twoImages = Button::create(atlas->getTexture("quads"), atlas->getTexture("trimmed"));
  // With no second image for the pressed state, the shrinking is what shows the press; a button
  // that has one keeps its size.
  EXPECT_FLOAT_EQ(single->scaleWhenDown(), 0.9f);
  EXPECT_FLOAT_EQ(twoImages->scaleWhenDown(), 1.0f);
  stage->addChild(single);
  stage->processTouch(raw(BEGAN, 8, 8));
  EXPECT_TRUE(single->isDown());
  const Rectangle pressed = single->getBounds(stage.get());
  // 16 * 0.9 = 14.4 wide, and the missing 1.6 is split between both sides, which puts the left
  // edge at 0.8.
  EXPECT_NEAR(pressed.x, 0.8f, 1e-4);
  EXPECT_NEAR(pressed.width, 14.4f, 1e-4);
  // Disabling ends a press under way, without waiting for the finger to lift, and fades the
  // content to half.
  single->setEnabled(false);
  EXPECT_FALSE(single->isDown());
  EXPECT_FLOAT_EQ(single->getChildAt(0)->alpha(), 0.5f);
  EXPECT_EQ(Button::create(nullptr), nullptr);
}

TEST(Stage, KeysAreResentAndAPreventionIsHandedBack) {
  auto stage = Stage::create(10, 10);
  int seen = 0;
  auto onKey = makeListener([&](Event& event) {
    // The pointer form of any_cast gives null for another payload type where the reference form
    // would throw.
    if (const auto* key = std::any_cast<KeyData>(&event.data()); key && key->isBack()) {
      ++seen;
      event.preventDefault();
    }
  });
  stage->addEventListener("keyUp", onKey);
  // False means that a listener prevented the default. Nobody listens for keyDown, so the next
  // call returns true.
  EXPECT_FALSE(stage->processKey("keyUp", KeyData{KeyData::BACK}));
  EXPECT_TRUE(stage->processKey("keyDown", KeyData{KeyData::BACK}));
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace pelloria::platform
