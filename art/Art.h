#pragma once

#include <string>
#include <vector>

namespace pelloria::assetgen {

class Atlas;
class Image;
struct FontStyle;

// Every picture and sound of the game is made by these functions; art/regions.txt lists the
// region names the game asks for, and the generator checks the two agree.
void drawBoardArt(Atlas& game);
void drawHudArt(Atlas& game);
void drawScreenArt(Atlas& game);
void drawBackgroundArt(Atlas& backgrounds);
void drawNarratorArt(Atlas& narrator);
std::vector<FontStyle> fontStyles();

struct SoundFile {
  std::vector<float> samples;  // mono, 44.1 kHz
  int kbps;
};
// One entry per id of assets/config/sounds.xml; each renders its samples when called.
struct SoundRecipe {
  std::string id;
  std::string folder;  // "music" or "sfx"
  SoundFile (*render)(const std::string& id);
};
std::vector<SoundRecipe> soundRecipes();

// The start-up progress view: background, bar back, bar fill.
std::vector<Image> drawPreloaderPictures();

}  // namespace pelloria::assetgen
