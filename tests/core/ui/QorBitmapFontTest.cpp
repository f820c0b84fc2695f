/*
 * Checks a bitmap font from its XML description to the images it puts on a sprite. Fonts are built
 * by a small test atlas from generated XML, and layout() turns the result of arrangeChars() into
 * plain values that can be compared glyph by glyph. The tests go from reading and refusing
 * descriptions, through line breaking, alignment and shrinking to fit, to filling containers with
 * tinted images.
 */
#include "core/ui/QorBitmapFont.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TraceCapture.h"
#include "core/ui/QorBitmapChar.h"
#include "core/ui/TestFont.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

using testing::TestAtlas;
using testing::testFontXml;

// A glyph's position reduced to plain numbers. The comparison of the doubles is exact, so expected
// values have to be hit without rounding error.
struct Placed {
  char32_t code;
  double x, y, scale;
  bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print readable glyphs. It has to be in the namespace of Placed for the
// test library to find it.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "{" << static_cast<int>(p.code) << " " << p.x << "," << p.y << " x" << p.scale << "}";
}

class QorBitmapFontTest : public ::testing::Test {
 protected:
  // A negative size is a multiple of the font's own: -1 is the native size, 10 for the usual test
  // font, and -2 twice that. A positive one is taken as it is.
  std::vector<Placed> layout(double width, double height, const std::string& text, double size = -1,
                             const char* hAlign = "left", const char* vAlign = "top", bool autoScale = false,
                             bool kerning = true) {
    std::vector<Placed> placed;
    for (const auto& p : font->arrangeChars(width, height, text, size, hAlign, vAlign, autoScale, kerning))
      placed.push_back({static_cast<char32_t>(p.glyph->charID()), p.x, p.y, p.scale});
    return placed;
  }

  TestAtlas atlas;
  // Built from the atlas, which is declared first for that reason. One test replaces it with a
  // font of another size.
  std::shared_ptr<QorBitmapFont> font = atlas.font();
};

TEST_F(QorBitmapFontTest, ReadsTheDescriptionAndNamesGlyphPicturesByFaceAndCode) {
  EXPECT_EQ(font->name(), "T");
  EXPECT_EQ(font->size(), 10);
  EXPECT_EQ(font->lineHeight(), 10);
  EXPECT_EQ(font->baseline(), 8);
  EXPECT_TRUE(font->smoothing());
  EXPECT_EQ(font->getChar('a')->width(), 10);
  EXPECT_EQ(font->getChar('a')->getKerning('b'), 0);
  // Kerning is asked of the right-hand glyph and given the one before it: "b" after "a" moves 2 to
  // the left, while "a" after "b" does not move.
  EXPECT_EQ(font->getChar('b')->getKerning('a'), -2);
  EXPECT_FALSE(font->getChar(' ')->texture());  // advances only
  EXPECT_EQ(font->getChar(8364), nullptr);

  struct Case {
    const char* info;
    double size;
    bool smoothing;
  };
  // A size of 0 falls back to 16 and a negative one loses its sign. Smoothing is on unless
  // smooth="0" turns it off.
  for (const Case& c : {Case{R"(face="T" size="0")", 16, true}, Case{R"(face="T" size="-32" smooth="0")", 32, false},
                        Case{R"(face="T" size="10" smooth="1")", 10, true},
                        Case{R"(face="T" size="-1024")", 1024, true}}) {
    const auto read = atlas.font(testFontXml(c.info));
    EXPECT_EQ(read->size(), c.size) << c.info;
    EXPECT_EQ(read->smoothing(), c.smoothing) << c.info;
  }
}

TEST_F(QorBitmapFontTest, RefusesADescriptionLackingWhatItNeedsNamingTheFile) {
  struct Case {
    std::string xml;
    std::string message;
  };
  // The bounds are tested from outside, -1025 and 0.5, where the test before accepts -1024. Some
  // messages are cut short, since only their beginning is compared; for broken XML that leaves the
  // parser's own words open.
  for (const Case& c : {Case{testFontXml(R"(size="10")"), "font \"T.xml\": info has no face"},
                        Case{testFontXml(R"(face="T")"), "font \"T.xml\": info has no size"},
                        Case{testFontXml(R"(face="T" size="x")"), "font \"T.xml\": info has no size"},
                        Case{testFontXml(R"(face="T" size="10")", R"(base="8")"),
                             "font \"T.xml\": common has no lineHeight"},
                        Case{testFontXml(R"(face="T" size="10")", R"(lineHeight="10")"),
                             "font \"T.xml\": common has no base"},
                        Case{testFontXml(R"(face="T" size="1e17")"),
                             "font \"T.xml\": info's size 1e17 is outside 1 to 1024 either way"},
                        Case{testFontXml(R"(face="T" size="-1025")"), "font \"T.xml\": info's size -1025 is outside"},
                        Case{testFontXml(R"(face="T" size="0.5")"), "font \"T.xml\": info's size 0.5 is outside"},
                        Case{testFontXml(R"(face="T" size="10")", R"(lineHeight="1e9" base="8")"),
                             "font \"T.xml\": common's lineHeight 1e9 is outside 0 to 16384 either way"},
                        Case{"<font><info", "font \"T.xml\": "}}) {
    try {
      atlas.font(c.xml);
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& error) {
      // The comparison takes just as many characters as the expected text has. An exception of
      // another type is not caught here and fails the test.
      EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
    }
  }
}

TEST_F(QorBitmapFontTest, SkipsAndLogsGlyphsWithOutOfRangeCodesOrMetrics) {
  pelloria::testing::TraceCapture trace;
  // Two codes out of range, an advance that is not a number and an offset far too large. Each
  // costs its glyph and one log line, but the font itself still loads.
  const auto read = atlas.font(testFontXml(R"(face="T" size="10")", R"(lineHeight="10" base="8")",
                                           R"(<char id="70000" xoffset="0" yoffset="0" xadvance="1"/>)"
                                           R"(<char id="-1" xoffset="0" yoffset="0" xadvance="1"/>)"
                                           R"(<char id="65" xoffset="0" yoffset="0" xadvance="NaN"/>)"
                                           R"(<char id="66" xoffset="1e300" yoffset="0" xadvance="1"/>)"));
  EXPECT_EQ(read->getChar('A'), nullptr);
  EXPECT_EQ(read->getChar('B'), nullptr) << "a metric beyond 16384 font pixels";
  EXPECT_EQ(read->getChar(70000), nullptr);
  EXPECT_EQ(trace.lines.size(), 4u);
  EXPECT_NE(trace.lines.at(0).find("font \"T.xml\": skipped the char 70000"), std::string::npos);
}

TEST_F(QorBitmapFontTest, LaysOutLineBreaksWrapsAndCuts) {
  struct Case {
    const char* what;
    double width, height;
    std::string text;
    std::vector<Placed> expected;
  };
  // Most glyphs here advance by 10, and lines are 10 high. In "ac de" the "e" would end at 50,
  // beyond 49, so the whole word "de" goes to the next line. In a box 15 high a second line would
  // end at 20 and is cut. A carriage return and a line feed each break the line, which puts "b" at
  // 20.
  const std::vector<Case> cases = {
      {"line feed", 100, 100, "a\nb", {{'a', 0, 0, 1}, {'b', 0, 10, 1}}},
      {"carriage return then line feed", 100, 100, "a\r\nb", {{'a', 0, 0, 1}, {'b', 0, 20, 1}}},
      {"a line feed alone", 100, 100, "\n", {}},
      {"kerning starts afresh on each line", 100, 100, "a\nb", {{'a', 0, 0, 1}, {'b', 0, 10, 1}}},
      {"kerning between neighbours", 100, 100, "ab", {{'a', 0, 0, 1}, {'b', 8, 0, 1}}},
      {"no picture advances the pen", 100, 100, "amb", {{'a', 0, 0, 1}, {'b', 20, 0, 1}}},
      {"a word moves down without its space", 49, 100, "ac de",
       {{'a', 0, 0, 1}, {'c', 10, 0, 1}, {'d', 0, 10, 1}, {'e', 10, 10, 1}}},
      {"a word wider than the box breaks", 35, 100, "cdefgh",
       {{'c', 0, 0, 1}, {'d', 10, 0, 1}, {'e', 20, 0, 1}, {'f', 0, 10, 1}, {'g', 10, 10, 1}, {'h', 20, 10, 1}}},
      {"a glyph wider than the box ends the text", 25, 100, "a\nW b", {{'a', 0, 0, 1}}},
      {"out of height the rest is cut", 100, 15, "a\nc\nd", {{'a', 0, 0, 1}}},
      // "€" has no glyph and so no entry: dropping as many entries as positions lost the "c".
      {"a glyphless character before the break", 45, 100, "ac e\xE2\x82\xAC" "d",
       {{'a', 0, 0, 1}, {'c', 10, 0, 1}, {'e', 0, 10, 1}, {'d', 10, 10, 1}}},
      {"bad UTF-8 reads as unknown characters", 100, 100, "\xFF" "a\xC3", {{'a', 0, 0, 1}}},
      {"twice the native size", 100, 100, "a", {{'a', 0, 0, 2}}},
  };
  // The description also picks the size: the case named for it runs at -2, the others at the
  // native size.
  for (const Case& c : cases)
    EXPECT_EQ(layout(c.width, c.height, c.text, std::string(c.what) == "twice the native size" ? -2 : -1), c.expected)
        << c.what;
  // Without kerning "b" stands at the full advance of "a", 10 instead of 8.
  EXPECT_EQ(layout(100, 100, "ab", -1, "left", "top", false, false)[1].x, 10) << "kerning off";
}

TEST_F(QorBitmapFontTest, AlignsInWholeFontPixels) {
  // Ten glyphs of 10 and one of 1 make an odd width of 101. Centred in 200 that leaves 49.5, which
  // is cut to 49; on the right it leaves 99.
  const std::string line101 = "aaaaaaaaaa!";
  EXPECT_EQ(layout(200, 100, line101, -1, "center", "top")[0].x, 49);
  EXPECT_EQ(layout(200, 100, line101, -1, "right", "top")[0].x, 99);
  // One line of 10 in a height of 25: (25 - 10) / 2 = 7.5 becomes 7, and at the bottom it is 15.
  EXPECT_EQ(layout(200, 25, "a", -1, "left", "center")[0].y, 7);
  EXPECT_EQ(layout(200, 25, "a", -1, "left", "bottom")[0].y, 15);
  // A final line feed adds no line, so it does not move the text up.
  EXPECT_EQ(layout(200, 25, "a\n", -1, "left", "center")[0].y, 7);
  // The dropped space does not count towards the first line's width.
  EXPECT_EQ(layout(49, 100, "ac de", -1, "right", "top")[0].x, 29);
}

TEST_F(QorBitmapFontTest, AutoScaleShrinksOneStepAtATimeDownToTheFirstSizeNotAboveThree) {
  // Four glyphs need 4 x size pixels, so in a width of 30 the size may be 7.5 at most. From 12 in
  // steps of 1 the first to fit is 7, or 0.7 of the native size; from 19.2 it is 7.2.
  EXPECT_NEAR(layout(30, 10, "cdef", 12, "left", "top", true)[0].scale, 0.7, 1e-9);
  EXPECT_NEAR(layout(30, 10, "cdef", 19.2, "left", "top", true)[0].scale, 0.72, 1e-9);
  // Never fits: the last try, at 3, keeps the lines it managed.
  const auto last = layout(100, 4, "a\nc\nd", 12, "left", "top", true);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NEAR(last[0].scale, 0.3, 1e-9);
}

// The largest font shrinking a text of 5 KB from twice its size, 2,048, one step at a time:
// the size taken is the first of 2048, 2047, ... at which the text fits, laid out as at that
// size, or the first not above 3 when none does.
TEST_F(QorBitmapFontTest, AutoScaleOfTheLargestFontTakesTheFirstStepThatFits) {
  font = atlas.font(testFontXml(R"(face="T" size="-1024")"));
  // 16 characters at a time until 5000 is reached, which gives 313 rounds or 5008 characters.
  std::string text;
  while (text.size() < 5000) text += "abcd efg hij! W ";
  struct Case {
    const char* what;
    double width, height;
    std::string text;
    double fontSize, chosen;
  };
  // Steps of 1 keep the fraction of the start: from 2047.5 the walk passes 840.5, which is too
  // large, and takes 839.5. When nothing fits, 1000.5 goes down past 3.5 to 2.5, the first size
  // not above 3.
  const std::vector<Case> cases = {
      {"fits at once", 480, 60, "ab", -2, 2048},
      {"fits after many steps", 480, 762, text, -2, 840},
      {"fits after many steps from a fraction", 480, 762, text, 2047.5, 839.5},
      {"fits one step down", 480, 762, text, 841, 840},
      {"never fits", 1, 5, text, -2, 3},
      {"never fits from a fraction", 1, 5, text, 1000.5, 2.5},
      {"starts at the last size", 1, 5, text, 3, 3},
  };
  for (const Case& c : cases) {
    const auto shrunk = layout(c.width, c.height, c.text, c.fontSize, "left", "top", true);
    ASSERT_FALSE(shrunk.empty()) << c.what;
    EXPECT_DOUBLE_EQ(shrunk[0].scale * 1024, c.chosen) << c.what;
    // The shrunk layout has to equal a plain one at the chosen size in every glyph, so finding the
    // size may not change how the text is laid out.
    EXPECT_EQ(shrunk, layout(c.width, c.height, c.text, c.chosen, "left", "top", false)) << c.what;
  }
}

// From any start the size taken is the start itself or the one taken from a step lower, as in a
// walk down one step at a time.
TEST_F(QorBitmapFontTest, AutoScaleFromAnyStartTakesItOrWhatTheNextStepDownTakes) {
  // Turns the scale of the first glyph back into a size, the native one being 10. An empty layout
  // counts as 0, so there is no first glyph to read.
  const auto taken = [this](const std::string& text, double start) {
    const auto placed = layout(47, 23, text, start, "left", "top", true);
    return placed.empty() ? 0 : placed[0].scale * 10;
  };
  for (const std::string text : {"ab ab ab abab ab", "cdef\nW ab! c", "a b c d e f g h i j k l m"})
    for (double start = 3.5; start <= 40; start += 0.5) {
      if (taken(text, start) != start) {
        EXPECT_DOUBLE_EQ(taken(text, start), taken(text, start - 1)) << text << " from " << start;
      }
    }
}

TEST_F(QorBitmapFontTest, FillsRefuseMoreThan8192GlyphsBeforeAddingAny) {
  const auto container = platform::Sprite::create();
  // The huge box keeps anything from being wrapped or cut, so the number of glyphs alone decides:
  // 8192 still pass.
  font->fillWithImage(*container, 1e9, 1e9, std::string(8192, 'a'), -1, 0xFFFFFF, "left", "top", false);
  EXPECT_EQ(container->numChildren(), 8192);
  const auto refused = platform::Sprite::create();
  try {
    font->fillWithImage(*refused, 1e9, 1e9, std::string(8193, 'a'), -1, 0xFFFFFF, "left", "top", false);
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Bitmap Font text is limited to 8192 characters.");
  }
  // No child at all, not 8192 of them: the count is checked before the first image is added.
  EXPECT_EQ(refused->numChildren(), 0);
}

TEST_F(QorBitmapFontTest, FillsTintPlaceAndScaleOneImagePerVisibleGlyph) {
  const auto container = platform::Sprite::create();
  font->fillWithImage(*container, 100, 100, "a b", -2, 0x123456, "left", "top", false);
  ASSERT_EQ(container->numChildren(), 2);
  const auto& b = static_cast<platform::Image&>(*container->getChildAt(1));
  EXPECT_EQ(b.color(), 0x123456u);
  // At twice the size "a" and the space take 20 each, so "b" starts at 40. The space has no
  // picture and adds no image, which leaves two children for three characters.
  EXPECT_EQ(b.x(), 40);
  EXPECT_EQ(b.scaleX(), 2);
  EXPECT_EQ(b.texture(), font->getChar('b')->texture());

  const auto colored = platform::Sprite::create();
  // One colour for each text. The space gets no image and does not shift the colours: child 2 is
  // the "c" of the first text, child 3 the "d" of the second.
  font->fillWithImageDifferentColors(*colored, 1000, 100, {"ab c", "d"}, {0x111111, 0x222222}, -1, "left", "top",
                                     false);
  ASSERT_EQ(colored->numChildren(), 4);
  EXPECT_EQ(static_cast<platform::Image&>(*colored->getChildAt(2)).color(), 0x111111u);
  EXPECT_EQ(static_cast<platform::Image&>(*colored->getChildAt(3)).color(), 0x222222u);

  EXPECT_EQ(font->createSprite(100, 100, "ab", -1)->numChildren(), 2);
}

}  // namespace
}  // namespace pelloria
