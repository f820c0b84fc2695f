/*
 * Checks that the bitmap fonts can draw the game's texts. A face is described twice: its XML lists
 * the characters with their sizes, and the game atlas holds a region for each drawn character,
 * named by face and character code. fontChars reads the first and atlasRegions the second, and the
 * tests compare the two, look texts up in the XML, or go down to the decoded pixels.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelloria::content_test {
namespace {

const std::filesystem::path kTextures = kAppDir / "assets/textures/1x";

struct Glyph {
  int width, height;
};

// The face names both the file and the attribute inside it, and the two must agree. Sizes are
// keyed by character code; an absent width or height reads as 0, and a code listed twice keeps its
// last entry.
std::map<int, Glyph> fontChars(const std::string& face) {
  const pugi::xml_document doc = loadXml(kAppDir / "assets/config/fonts" / (face + ".xml"));
  const pugi::xml_node font = doc.child("font");
  EXPECT_EQ(font.child("info").attribute("face").value(), face);
  EXPECT_GT(font.child("info").attribute("size").as_int(), 0);
  EXPECT_GT(font.child("common").attribute("lineHeight").as_int(), 0);
  EXPECT_GT(font.child("common").attribute("base").as_int(), 0);
  std::map<int, Glyph> chars;
  for (const auto& c : font.child("chars").children("char"))
    chars[c.attribute("id").as_int()] = {c.attribute("width").as_int(), c.attribute("height").as_int()};
  return chars;
}

TEST(Fonts, EveryFaceHasAPictureForEachPrintableCharacter) {
  const auto regions = atlasRegions(kTextures, "gameatlas");
  for (const auto& face : kFaces) {
    const auto chars = fontChars(face);
    // These are the 95 printable ASCII codes, from the space to the tilde.
    for (int code = 32; code <= 126; ++code) {
      // Must stop the test, because chars.at below throws for a code that is not listed.
      ASSERT_TRUE(chars.count(code)) << face << " " << code;
      // The letter A of the gold face, for example, is the region "BPReplay-Gold_65".
      const auto region = regions.find(face + "_" + std::to_string(code));
      // The space must still be listed in the font's XML, as the check above has shown, but it
      // must have no region.
      if (code == ' ') {
        EXPECT_EQ(region, regions.end()) << "a blank draws nothing";
        continue;
      }
      ASSERT_NE(region, regions.end()) << face << " " << code;
      EXPECT_EQ(region->second.width, chars.at(code).width) << face << " " << code;
      EXPECT_EQ(region->second.height, chars.at(code).height) << face << " " << code;
    }
  }
}

// A glyph drawn above its native size is magnified and blurs.
TEST(Fonts, NativeSizeIsTheLargestSizeEachFaceIsDrawnAt) {
  const struct {
    const char* face;
    int largestDrawn;
  } cases[] = {{"BPReplay-Gold", 52},
               {"BPReplay-Plain", 45},  // a coin pack's amount
               {"BPReplay-Plain-Small", 26},
               {"BPReplay-WithShadow", 50},        // "RELEASE to UNDO"
               {"BPReplay-WithShadow-Small", 36}};  // the price on the buy-moves button
  for (const auto& c : cases) {
    const pugi::xml_document doc = loadXml(kAppDir / "assets/config/fonts" / (std::string(c.face) + ".xml"));
    // A larger native size passes too: for the gold face 52 or more is accepted, while 51 would
    // mean magnifying it.
    EXPECT_GE(doc.child("font").child("info").attribute("size").as_int(), c.largestDrawn) << c.face;
  }
}

// Texts the game draws, each with the faces it is drawn in.
TEST(Fonts, FixedTextsOfTheGameHaveEveryGlyph) {
  const struct {
    std::vector<std::string> faces;
    std::string text;
  } cases[] = {
      {{"BPReplay-Plain"}, "You're way too tiny to move me, little guy."},
      {{"BPReplay-Plain"}, "The developer didn't give me anything to say. BUT I HAVE A VOICE!"},
      {{"BPReplay-WithShadow"}, "Mama Match!"},
      {{"BPReplay-WithShadow"}, "RELEASE\nto\nUNDO"},
      {{"BPReplay-WithShadow"}, "Refill Lives!"},
      {{"BPReplay-WithShadow-Small"}, "sha-bang! fantastico! so cool. 12/27 1,000"},
      {{"BPReplay-WithShadow-Small"}, "Next\nLevel:"},
      {{"BPReplay-Gold"}, "Goals:"},
      {{"BPReplay-WithShadow"}, "5 stars! Let's go Rate! quit cancel yes indeed"},
      {{"BPReplay-Plain-Small"}, "+20"},
  };
  for (const auto& c : cases)
    for (const auto& face : c.faces) {
      const auto chars = fontChars(face);
      for (char ch : c.text) {
        // A newline only breaks the line, so no glyph is asked for.
        if (ch == '\n') continue;
        // The texts are plain ASCII, so each char is a whole character code. A letter outside
        // ASCII would be looked up byte by byte.
        EXPECT_TRUE(chars.count(int(ch))) << face << " lacks '" << ch << "'";
      }
    }
}

// Tinted faces multiply their picture by the tint, so their letters must be white.
TEST(Fonts, ShadowFacesAreNearWhiteOverADarkerShadow) {
  const auto regions = atlasRegions(kTextures, "gameatlas");
  const DecodedAtf page = readAtf(kTextures / "gameatlas.atf");
  for (const std::string face : {"BPReplay-WithShadow", "BPReplay-WithShadow-Small"}) {
    // The code of 'H' is 72, so this asks for "BPReplay-WithShadow_72" first; a missing region
    // throws and fails the test.
    const Region r = regions.at(face + "_" + std::to_string(int('H')));
    // The start values are the wrong way round on purpose: the first counted pixel sets both. If
    // no pixel counts, brightest stays 0 and the check for 235 fails.
    int brightest = 0, darkest = 255;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        // Rows follow one another at four bytes a pixel, so in a page 1024 wide the pixel x = 3, y
        // = 2 starts at byte (2 * 1024 + 3) * 4 = 8204.
        const std::uint8_t* p = &page.rgba[(std::size_t(y) * page.width + x) * 4];
        // Skips see-through and soft edge pixels, so that only nearly opaque ones are judged.
        if (p[3] < 250) continue;
        // Channels of 240, 244 and 238 differ by 6 and pass. With the spread held to 8, the first
        // channel alone can stand for the brightness below.
        EXPECT_LE(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}), 8) << face << " is grey";
        brightest = std::max<int>(brightest, p[0]);
        darkest = std::min<int>(darkest, p[0]);
      }
    EXPECT_GE(brightest, 235) << face;
    // More than one shade must be present, or the letter would have no shadow to set it off.
    EXPECT_LT(darkest, brightest) << face;
  }
}

}  // namespace
}  // namespace pelloria::content_test
