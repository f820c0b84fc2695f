#pragma once

namespace pelloria {

// Keeps the game's music going: the game track over every screen, the party track over a won
// level. Made and destroyed by CommonManagers; the tracks start with the screens.
class MusicManager {
 public:
  static constexpr const char* GAME_MUSIC_NAME = "Untitled1050";
  static constexpr const char* PARTY_MUSIC_NAME = "PartyMusic";

  void destroy() {}
};

}  // namespace pelloria
