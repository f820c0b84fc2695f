#pragma once

#include <string>
#include <vector>

#include "data/LevelDescription.h"

namespace pelloria {

class LevelFile;

// What a shipped level must hold beyond what the game can build: goals the game can meet, with
// the elements they ask for on the board, a positive hat limit wherever a level has a limit, and
// a board that is built still. Also names the elements a level uses, for the level table.
class LevelDesignRules {
 public:
  // The reason the level is no good as designed, or "".
  static std::string refusal(const LevelDescription& level);
  // Every refusal of the file, the game's own first: "level 12: ..." or "bonus level 3: ...".
  static std::vector<std::string> faults(const LevelFile& file);

  // Every level that makes a merge or a Mama match while it is built on one of seeds 1 to
  // `seeds`: what the build makes fades in while the level already plays, so a player could grab
  // a tile not yet seen.
  static std::vector<std::string> buildFaults(const LevelFile& file, int seeds);

  // "holes glass walls3 divisible toxins locked pairs size4" as far as the level has them.
  static std::string elements(const LevelDescription& level);
  // "mama 3 + glass + walls" and so on; "" for none.
  static std::string goals(const LevelDescription& level);
  // Goals that a player can meet; a level without any only ends by its tutorial's script.
  static bool hasGoals(const LevelDescription::Goals& goals);
};

}  // namespace pelloria
