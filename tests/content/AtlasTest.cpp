/*
 * Checks the built texture atlases against the list of region names and against their own decoded
 * pages. The XML gives each region's rectangle, the ATF file gives the pixels, and pixelAt() joins
 * the two by page coordinates. The tests cover names, layout, pixel format and the visible part of
 * oversized pictures.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace pelloria::content_test {
namespace {

const std::filesystem::path kTextures = kAppDir / "assets/textures/1x";

TEST(Atlas, EveryRegionTheGameNamesIsInAnAtlas) {
  std::set<std::string> available;
  for (const auto& atlas : kAtlases)
    for (const auto& [name, region] : atlasRegions(kTextures, atlas)) available.insert(name);
  const std::vector<std::string> listed = listedRegions();
  // A list file that cannot be opened gives an empty list, and the loop below would then pass
  // without checking anything.
  ASSERT_GT(listed.size(), 200u);
  for (const auto& name : listed) EXPECT_TRUE(available.count(name)) << name;
}

TEST(Atlas, RegionsLieInsideTheirPageAndNeverOverlap) {
  for (const auto& atlas : kAtlases) {
    const pugi::xml_document doc = loadXml(kTextures / (atlas + ".xml"));
    const DecodedAtf page = readAtf(kTextures / (atlas + ".atf"));
    EXPECT_EQ(doc.child("TextureAtlas").attribute("imagePath").value(), atlas + ".atf");
    EXPECT_EQ(doc.child("TextureAtlas").attribute("width").as_int(), page.width) << atlas;
    EXPECT_EQ(doc.child("TextureAtlas").attribute("height").as_int(), page.height) << atlas;
    std::vector<std::pair<std::string, Region>> regions;
    for (const auto& entry : atlasRegions(kTextures, atlas)) regions.push_back(entry);
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const auto& [name, r] = regions[i];
      EXPECT_TRUE(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= page.width &&
                  r.y + r.height <= page.height)
          << atlas << " " << name;
      // Starting at i + 1 compares each pair once. Touching edges count as apart: a region at x 0
      // with width 10 may have a neighbour at x 10.
      for (std::size_t j = i + 1; j < regions.size(); ++j) {
        const Region& o = regions[j].second;
        const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                           o.y + o.height <= r.y;
        EXPECT_TRUE(apart) << atlas << ": " << name << " overlaps " << regions[j].first;
      }
    }
  }
}

// As ints, the channels print as numbers in a failure text; bytes would print as characters.
struct Rgba {
  int r, g, b, a;
};

// Pixels are four bytes each, row after row: on a page 100 wide, pixel (3, 2) starts at byte (2 *
// 100 + 3) * 4 = 812. The caller must keep x and y inside the page, as nothing is checked here.
Rgba pixelAt(const DecodedAtf& page, int x, int y) {
  const std::uint8_t* p = &page.rgba[(std::size_t(y) * page.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Channel order, straight alpha and row order: each would show as a wrong colour here.
TEST(Atlas, PixelsAreStraightRgbaRowsTopToBottom) {
  const auto game = atlasRegions(kTextures, "gameatlas");
  const DecodedAtf gamePage = readAtf(kTextures / "gameatlas.atf");

  const Region white = game.at("whiteSquare32");
  for (int y = white.y; y < white.y + white.height; ++y)
    for (int x = white.x; x < white.x + white.width; ++x) {
      const Rgba p = pixelAt(gamePage, x, y);
      ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) << x << "," << y;
    }

  // Yellow is the tile that shows red and blue swapped, since its red must be high and its blue
  // low. The green and pink tests treat those two channels alike.
  const struct {
    const char* region;
    bool (*looksRight)(Rgba);
  } tiles[] = {
      {"tile1_1", [](Rgba p) { return p.g > p.r + 60 && p.g > p.b + 60; }},  // green
      {"tile2_1", [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 90; }},  // yellow
      {"tile3_1", [](Rgba p) { return p.r > p.g + 60 && p.b > p.g + 60; }},  // pink
  };
  for (const auto& t : tiles) {
    const Region r = game.at(t.region);
    const Rgba centre = pixelAt(gamePage, r.x + r.width / 2, r.y + r.height * 3 / 4);
    EXPECT_EQ(centre.a, 255) << t.region;
    EXPECT_TRUE(t.looksRight(centre)) << t.region << " " << centre.r << "," << centre.g << "," << centre.b;
  }

  // A half-covered pixel keeps its full colour: the disc's rim is white at any coverage.
  const Region disc = game.at("whiteCircle64");
  bool sawPartial = false;
  for (int x = disc.x; x < disc.x + disc.width; ++x) {
    // This row lies 20 pixels above the disc's middle, where the scan crosses the soft rim. With
    // colour multiplied by alpha, a half-covered white pixel would have a red of about 128 and
    // fail.
    const Rgba p = pixelAt(gamePage, x, disc.y + disc.height / 2 - 20);
    if (p.a > 0 && p.a < 255) {
      sawPartial = true;
      EXPECT_GE(p.r, 250);
    }
  }
  // Without a partly covered pixel the loop would have proved nothing about alpha.
  EXPECT_TRUE(sawPartial);

  // The background's sky is on top and its hills at the bottom.
  const auto backgrounds = atlasRegions(kTextures, "backgrounds-atlas");
  const DecodedAtf backPage = readAtf(kTextures / "backgrounds-atlas.atf");
  const Region back = backgrounds.at("gameBackground");
  EXPECT_EQ(back.width, 480);
  EXPECT_EQ(back.height, 762);
  // Two pixels in from the top left and bottom left corners. If the rows were stored upside down,
  // sky and hills would change places and both comparisons would fail.
  const Rgba top = pixelAt(backPage, back.x + 2, back.y + 2);
  const Rgba bottom = pixelAt(backPage, back.x + 2, back.y + back.height - 3);
  EXPECT_GT(top.b, top.g);
  EXPECT_GT(bottom.g, bottom.b);
}

// Pictures that their screens draw wider than the screen (from their top centre, their top a
// distance above the screen): whatever they draw outside the part that lands on screen is cut off.
TEST(Atlas, OversizedPicturesDrawOnlyWhereTheScreenShowsThem) {
  const struct {
    const char* region;
    double drawnWidth, topAboveScreen;
  } cases[] = {{"gameLogo", 1.2 * 480, 90}, {"rateGame", 1.1 * 480, 0}};
  const auto regions = atlasRegions(kTextures, "backgrounds-atlas");
  const DecodedAtf page = readAtf(kTextures / "backgrounds-atlas.atf");
  for (const auto& c : cases) {
    const Region r = regions.at(c.region);
    const double scale = c.drawnWidth / r.width;
    // Turns the hidden margins from screen units into region pixels. The logo is drawn 576 wide,
    // so 48 are lost on each side; for a region also 576 wide the scale is 1, which hides 48
    // columns per side and the top 90 rows.
    const double hiddenTop = c.topAboveScreen / scale, hiddenSide = (c.drawnWidth - 480) / 2 / scale;
    int cutOff = 0, shown = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        // Fully transparent pixels count on neither side, so empty margins are allowed anywhere.
        if (pixelAt(page, r.x + x, r.y + y).a == 0) continue;
        const bool onScreen = y >= hiddenTop && x >= hiddenSide && x < r.width - hiddenSide;
        ++(onScreen ? shown : cutOff);
      }
    EXPECT_EQ(cutOff, 0) << c.region;
    // More than a tenth of the region must be visible, so that an empty picture cannot pass.
    EXPECT_GT(shown, r.width * r.height / 10) << c.region;
  }
}

}  // namespace
}  // namespace pelloria::content_test
