#pragma once

#include <functional>
#include <memory>

namespace pelloria {

class ISoundClipChannel;
class ISoundManager;

// Keeps the game's music going: the game track over every screen, started once and then only
// paused and resumed, and the party track once over a won level, which hands back to the game
// track. Both tracks play on the channels the sound manager keeps from effects. Made and
// destroyed by CommonManagers; the screens and the director call the hooks.
class MusicManager : public std::enable_shared_from_this<MusicManager> {
 public:
  static constexpr const char* GAME_MUSIC_NAME = "Untitled1050";
  static constexpr const char* PARTY_MUSIC_NAME = "PartyMusic";

  // Asked at each use, never kept: the locator's sound manager, or null once it is gone.
  using SoundSource = std::function<std::shared_ptr<ISoundManager>()>;

  explicit MusicManager(SoundSource sounds) : _sounds(std::move(sounds)) {}

  void onIntroPanelOpened() { playOrResumeGameMusic(); }
  void onLevelSelectPanelOpened() { playOrResumeGameMusic(); }
  void onGamePanelOpened() { playOrResumeGameMusic(); }
  void onGameWin();
  void onGameFullyEnded() {}
  void onGamePaused();
  void onGameUnpaused() { playOrResumeGameMusic(); }
  void destroy() {}

 private:
  // Never restarts the game track; with no channel yet (a sound still loading or missing) it
  // tries to start it again.
  void playOrResumeGameMusic();
  void stopPartyMusic();

  SoundSource _sounds;
  std::shared_ptr<ISoundClipChannel> _gameMusicSound;
  std::shared_ptr<ISoundClipChannel> _partyMusicSound;
};

}  // namespace pelloria
