/*
 * Checks a text field drawn with a bitmap font: which changes make it due for a redraw, what a
 * failed redraw leaves behind, and how bounds, auto-size and border follow the text. The fixture
 * registers a font of round numbers before each test and removes it afterwards, because the
 * registry is static and shared between tests. Most tests change a field, let a redraw happen
 * directly, through a frame, a bounds read or a flatten, and then look at the glyph container.
 * Positions and sizes are exact because a letter is 10 x 10, advances 10, and "b" after "a" is
 * pulled back by 2.
 */
#include "core/ui/QorTextField.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TraceCapture.h"
#include "core/ui/TestFont.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace pelloria {
namespace {

using testing::TestAtlas;

class QorTextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { QorTextField::registerBitmapFont(atlas.font()); }
  void TearDown() override { QorTextField::unregisterBitmapFont("T"); }

  // Redraws once before returning, so a test starts from a field that is not due and whose glyphs
  // exist. The size -1 asks for the font's native size, and "t" reaches the face "T" because the
  // registry ignores case.
  std::shared_ptr<QorTextField> field(const std::string& text = "ab", double width = 100, double height = 20) {
    auto made = QorTextField::create(width, height, text, "t", -1);
    made->redraw();
    return made;
  }
  // The glyph container is the topmost child after every redraw.
  static platform::DisplayObjectContainer& glyphs(QorTextField& field) {
    // Index -1 means the last child. Straight after setBorder(true) that is the border instead,
    // until the next redraw.
    return static_cast<platform::DisplayObjectContainer&>(*field.getChildAt(-1));
  }

  TestAtlas atlas;
};

TEST_F(QorTextFieldTest, SettersMarkARedrawOnlyOnChangeButWidthAndHeightAlways) {
  const auto text = field();
  struct Case {
    const char* what;
    std::function<void(QorTextField&)> set;
    bool marks;
  };
  // The cases run in order on one field and their changes add up, so "same" means equal to what
  // the earlier rows left. The border row expects no mark because the border is drawn at once.
  const std::vector<Case> cases = {
      {"same text", [](QorTextField& f) { f.setText("ab"); }, false},
      {"new text", [](QorTextField& f) { f.setText("abc"); }, true},
      {"font name in other case", [](QorTextField& f) { f.setFontName("T"); }, false},
      {"same size", [](QorTextField& f) { f.setFontSize(-1); }, false},
      {"new colour", [](QorTextField& f) { f.setColor(0x00FF00); }, true},
      {"same alignment", [](QorTextField& f) { f.setHAlign("center"); }, false},
      {"new alignment", [](QorTextField& f) { f.setVAlign("top"); }, true},
      {"same kerning", [](QorTextField& f) { f.setKerning(true); }, false},
      {"auto-scale", [](QorTextField& f) { f.setAutoScale(true); }, true},
      {"auto-size", [](QorTextField& f) { f.setAutoSize(QorTextField::AutoSize::Vertical); }, true},
      {"border", [](QorTextField& f) { f.setBorder(true); }, false},
      {"same width", [](QorTextField& f) { f.setWidth(f.width()); }, true},
      {"same height", [](QorTextField& f) { f.setHeight(f.height()); }, true},
  };
  for (const Case& c : cases) {
    // Clears the mark of the previous case; without it a case that expects false would see the
    // mark left by the one before.
    text->redraw();
    ASSERT_FALSE(text->requiresRedraw());
    c.set(*text);
    EXPECT_EQ(text->requiresRedraw(), c.marks) << c.what;
  }
}

TEST_F(QorTextFieldTest, RefusesUnknownAlignmentsKeepingTheOldOne) {
  const auto text = field();
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and checks its type.
  EXPECT_THROW(
      try { text->setHAlign("middle"); } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid horizontal align: middle");
        throw;
      },
      std::invalid_argument);
  EXPECT_THROW(
      try { text->setVAlign("left"); } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid vertical align: left");
        throw;
      },
      std::invalid_argument);
  EXPECT_EQ(text->hAlign(), "center");
  EXPECT_EQ(text->vAlign(), "center");
}

TEST_F(QorTextFieldTest, RegistryIgnoresCaseAndNamesAFontByItsFace) {
  // An explicit name takes the place of the face, and the call returns the name used. The
  // fixture's own entry under "T" stays beside it.
  EXPECT_EQ(QorTextField::registerBitmapFont(atlas.font(), "Second"), "Second");
  EXPECT_TRUE(QorTextField::getBitmapFont("SECOND"));
  EXPECT_TRUE(QorTextField::getBitmapFont("t"));
  // Also tidies up: TearDown removes only "T", so "Second" would otherwise stay registered for
  // later tests.
  QorTextField::unregisterBitmapFont("second");
  EXPECT_FALSE(QorTextField::getBitmapFont("Second"));
}

TEST_F(QorTextFieldTest, AnUnregisteredFontIsLoggedOnceOverManyFramesAndStaysDue) {
  pelloria::testing::TraceCapture trace;
  const auto stage = platform::Stage::create(200, 200);
  const auto text = QorTextField::create(100, 20, "ab");
  stage->addChild(text);
  // The field stays due, so it is tried again in each frame; one line after 100 frames shows that
  // the repeated failure is not logged again.
  for (int frame = 0; frame < 100; ++frame) stage->renderFrame();
  EXPECT_EQ(trace.lines, std::vector<std::string>{"4: Log :  QorTextField: Bitmap font not registered: verdana"});
  EXPECT_TRUE(text->requiresRedraw());
  EXPECT_EQ(glyphs(*text).numChildren(), 0);
  EXPECT_EQ(text->width(), 100);  // a bounds read survives it too

  text->setFontName("T");
  stage->renderFrame();
  EXPECT_FALSE(text->requiresRedraw());
  EXPECT_EQ(glyphs(*text).numChildren(), 2);

  const auto bounds = text->textBounds();
  // Now the field already has two glyphs. The failed redraw keeps them and the old bounds, while
  // the field stays due for the new font.
  text->setFontName("Gone");
  stage->renderFrame();
  EXPECT_TRUE(text->requiresRedraw());
  EXPECT_EQ(glyphs(*text).numChildren(), 2) << "it fails before it touches the glyphs";
  EXPECT_EQ(text->textBounds(), bounds);
}

TEST_F(QorTextFieldTest, TooManyGlyphsLeaveTheFieldEmptyAndLoggedOnce) {
  pelloria::testing::TraceCapture trace;
  // The box is far wider than the text, 8193 * 10 = 81930 against 1000000, so it is the number of
  // glyphs and not the room that stops the redraw. Unlike a missing font, this failure also
  // removes the two glyphs drawn before.
  const auto text = field("ab", 1e6, 1e6);
  text->setText(std::string(8193, 'a'));
  text->redraw();
  text->redraw();
  EXPECT_EQ(glyphs(*text).numChildren(), 0);
  EXPECT_TRUE(text->requiresRedraw());
  EXPECT_EQ(trace.lines.size(), 1u);
}

TEST_F(QorTextFieldTest, BoundsReadsRedrawFirst) {
  const auto text = QorTextField::create(414.9, 50.5, "", "T", -1);
  // Fractions are cut off, not rounded: 414.9 gives 414, where rounding would give 415.
  EXPECT_EQ(text->width(), 414);
  EXPECT_EQ(text->height(), 50);
  EXPECT_EQ(text->textBounds(), (platform::Rectangle{0, 0, 0, 0}));
  text->setText("ab");
  text->setHAlign("left");
  text->setVAlign("top");
  // No redraw is called after the setters; the read does it. The width is 10 + 10 - 2 = 18.
  EXPECT_EQ(text->textBounds(), (platform::Rectangle{0, 0, 18, 10}));  // "b" kerned 2 to the left
}

TEST_F(QorTextFieldTest, HorizontalAutoSizeFitsTheBoxToTheTextAndKeepsVerticalCentring) {
  const auto text = QorTextField::create(300, 30, "abc", "T", -1);
  text->setAutoSize(QorTextField::AutoSize::Horizontal);
  // 10 + 10 - 2 + 10 = 28, so the box shrinks from 300 and the centred text starts at x 0. The
  // height stays 30, which puts a 10 high line at (30 - 10) / 2 = 10.
  EXPECT_EQ(text->width(), 28);
  EXPECT_EQ(glyphs(*text).getChildAt(0)->x(), 0);
  EXPECT_EQ(glyphs(*text).getChildAt(0)->y(), 10);

  const auto tall = QorTextField::create(300, 5, "a\nc", "T", -1);
  tall->setAutoSize(QorTextField::AutoSize::BothDirections);
  // Two lines of 10 each: auto-size also grows a box that was too low.
  EXPECT_EQ(tall->height(), 20);
}

TEST_F(QorTextFieldTest, TheBorderDrawsAtOnceAndTakesANewColourAtTheNextRedraw) {
  const auto text = field("ab", 100, 20);
  text->setColor(0xFF0000);
  text->redraw();
  text->setBorder(true);
  auto& border = static_cast<platform::DisplayObjectContainer&>(*text->getChildAt(-1));
  ASSERT_EQ(border.numChildren(), 4);
  // Holding a shared pointer keeps the quad alive after the border is taken away, so the last
  // check can still ask whether it was disposed.
  const auto right = std::static_pointer_cast<platform::Quad>(border.getChildAt(1));
  EXPECT_EQ(right->color(), 0xFF0000u);
  // The edge is one wide and lies inside the box: 100 - 1 = 99.
  EXPECT_EQ(right->x(), 99);
  EXPECT_EQ(right->getBounds(text.get()).height, 20);
  text->setColor(0x0000FF);
  EXPECT_EQ(right->color(), 0xFF0000u);
  text->redraw();
  EXPECT_EQ(right->color(), 0x0000FFu);
  text->setBorder(false);
  EXPECT_TRUE(right->isDisposed());
}

TEST_F(QorTextFieldTest, FlatteningAnAncestorBringsTheTextUpToDate) {
  const auto group = platform::Sprite::create();
  const auto text = QorTextField::create(100, 20, "ab", "T", -1);
  group->addChild(text);
  // There is no stage and no frame here, so the flatten alone must trigger the redraw; otherwise
  // the group would be captured without its glyphs.
  group->flatten();
  EXPECT_FALSE(text->requiresRedraw());
  EXPECT_EQ(glyphs(*text).numChildren(), 2);
}

TEST_F(QorTextFieldTest, ANegativeSizeIsAMultipleOfTheNativeSize) {
  const auto text = QorTextField::create(100, 40, "a", "T", -2);
  text->redraw();
  // -2 means twice the native size 10, so the 10 x 10 picture is scaled by 2.
  EXPECT_EQ(glyphs(*text).getChildAt(0)->scaleX(), 2);
}

}  // namespace
}  // namespace pelloria
