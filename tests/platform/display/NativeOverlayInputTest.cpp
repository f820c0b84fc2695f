/*
 * Checks how a Stage shares touches and keys between its native overlay and the display tree.
 * Touchable overlay nodes come first, a modal node holds back what is left, and otherwise the tree
 * gets it. The fixture sends touches through processTouch and records them as a count for the tree
 * and as phases for the button. The last test stands apart and measures NativeText.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/NativeOverlay.h"
#include "platform/display/NativeRect.h"
#include "platform/display/NativeText.h"
#include "platform/display/PixelFont.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/InputData.h"

namespace pelloria::platform {
namespace {

using Phase = RawTouch::Phase;

// A stage whose whole surface is a touchable quad, with a recorder on it and on two overlay
// nodes: a plain one and a touchable one.
class OverlayInput : public ::testing::Test {
 protected:
  // The plain node covers 0 to 50 both ways and the button 60 to 80 by 0 to 20, so (65, 5) is on
  // the button and (10, 90) on neither. The listeners are field initializers and exist before this
  // runs.
  void SetUp() override {
    stage = Stage::create(100, 100);
    ground = Quad::create(100, 100);
    stage->addChild(ground);
    ground->addEventListener(TouchEvent::TOUCH, onTree);
    plain = NativeRect::create(50, 50);
    button = NativeRect::create(20, 20);
    button->setX(60);
    button->setTouchable(true);
    stage->nativeOverlay().addChild(plain);
    stage->nativeOverlay().addChild(button);
    button->addEventListener(NativeDisplayObject::NATIVE_TOUCH, onButton);
  }
  void touch(Phase phase, float x, float y, int id = 0) { stage->processTouch({phase, x, y, id}); }

  std::shared_ptr<Stage> stage;
  std::shared_ptr<Quad> ground;
  std::shared_ptr<NativeRect> plain, button;
  int treeTouches = 0;
  std::vector<Phase> buttonPhases;
  Listener onTree = makeListener([this](Event&) { ++treeTouches; });
  Listener onButton = makeListener([this](Event& event) {
    // The cast throws if the event carries something other than a RawTouch.
    buttonPhases.push_back(std::any_cast<RawTouch>(event.data()).phase);
  });
};

TEST_F(OverlayInput, TouchableNodesTakeTheirTouchesFirstAndKeepTheFinger) {
  touch(Phase::Began, 10, 10);  // over the plain node: the tree's
  touch(Phase::Ended, 10, 10);
  EXPECT_EQ(treeTouches, 2);
  // The button takes the finger when it goes down, so the move and the end at (5, 90) go to it
  // too, and the tree's count stays at 2.
  touch(Phase::Began, 65, 5);
  touch(Phase::Moved, 5, 90);  // off the button, still its finger
  touch(Phase::Ended, 5, 90);
  EXPECT_EQ(buttonPhases, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended}));
  EXPECT_EQ(treeTouches, 2);
  button->setVisible(false);
  touch(Phase::Began, 65, 5);
  EXPECT_EQ(treeTouches, 3) << "a hidden node takes nothing";
}

TEST_F(OverlayInput, AModalNodeBlocksEveryTouchAndKeyOfTheTree) {
  auto panel = NativeContainer::create();
  panel->setModal(true);
  stage->nativeOverlay().addChild(panel);
  int panelTouches = 0, panelKeys = 0, treeKeys = 0;
  auto onPanel = makeListener([&](Event&) { ++panelTouches; });
  auto onPanelKey = makeListener([&](Event&) { ++panelKeys; });
  auto onTreeKey = makeListener([&](Event&) { ++treeKeys; });
  panel->addEventListener(NativeDisplayObject::NATIVE_TOUCH, onPanel);
  panel->addEventListener("keyDown", onPanelKey);
  stage->addEventListener("keyDown", onTreeKey);

  // The panel has no children and was given no size; it gets this touch because it is modal.
  touch(Phase::Began, 10, 90);
  touch(Phase::Ended, 10, 90);
  touch(Phase::Began, 65, 5);
  EXPECT_FALSE(stage->processKey("keyDown", KeyData{KeyData::BACK})) << "the back key's default is held back";
  EXPECT_EQ(treeTouches, 0);
  EXPECT_EQ(treeKeys, 0);
  EXPECT_EQ(panelTouches, 2);
  EXPECT_EQ(buttonPhases.size(), 1u) << "a touchable node in front still takes its own";
  EXPECT_EQ(panelKeys, 1);

  panel->removeFromParent();
  // A new finger id, because finger 0 went down on the button and has not been lifted.
  touch(Phase::Began, 10, 90, 1);
  EXPECT_TRUE(stage->processKey("keyDown", KeyData{KeyData::BACK}));
  EXPECT_EQ(treeTouches, 1);
  EXPECT_EQ(treeKeys, 1);
}

TEST(NativeText, SizesFromThePixelFontAndItsLines) {
  auto text = NativeText::create("AB\nC", 3);
  // The longer line has two characters; the 1 taken off is the gap after the last one.
  EXPECT_FLOAT_EQ(text->width(), (2 * PixelFont::ADVANCE - 1) * 3);
  // The first line counts with its full line height, the last with the height of its glyphs alone.
  EXPECT_FLOAT_EQ(text->height(), (PixelFont::LINE_HEIGHT + PixelFont::HEIGHT) * 3);
  // Empty text needs its own case, since the width formula would give -1 * 3 for no characters.
  text->setText("");
  EXPECT_FLOAT_EQ(text->width(), 0);
  EXPECT_EQ(PixelFont::glyph('a'), PixelFont::glyph('A'));
  EXPECT_NE(PixelFont::glyph('~'), PixelFont::glyph(' ')) << "a missing character shows as a box";
}

}  // namespace
}  // namespace pelloria::platform
