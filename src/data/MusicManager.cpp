/*
 * Switches between two tracks: a win pauses the game track and starts the party track, whose
 * completion callback returns to playOrResumeGameMusic.
 */
#include "data/MusicManager.h"

#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"

#include <utility>

namespace pelloria {

void MusicManager::onGameWin() {
  if (_gameMusicSound) _gameMusicSound->pause();
  // Ends a party track still held from an earlier win before its channel is replaced.
  stopPartyMusic();
  const auto sounds = _sounds();
  if (!sounds) return;
  // The callback holds a weak pointer, so it neither keeps this manager alive nor runs on a
  // destroyed one.
  std::weak_ptr<MusicManager> self = weak_from_this();
  sounds->keepChannelFor(PARTY_MUSIC_NAME);
  _partyMusicSound = sounds->playSound(PARTY_MUSIC_NAME, 0, 1, 0, 0, [self] {
    if (const auto music = self.lock()) music->playOrResumeGameMusic();
  });
}

void MusicManager::onGamePaused() {
  if (_gameMusicSound) _gameMusicSound->pause();
}

void MusicManager::playOrResumeGameMusic() {
  stopPartyMusic();
  if (_gameMusicSound) {
    _gameMusicSound->resume();
    return;
  }
  const auto sounds = _sounds();
  if (!sounds) return;
  sounds->keepChannelFor(GAME_MUSIC_NAME);
  _gameMusicSound = sounds->playSound(GAME_MUSIC_NAME, 0, 1, SoundDefines::INFINITE_LOOPS);
}

void MusicManager::stopPartyMusic() {
  // Taken off first: stopping never calls the completion back, but nothing may see it again.
  if (const auto party = std::exchange(_partyMusicSound, nullptr)) party->stop();
}

}  // namespace pelloria
