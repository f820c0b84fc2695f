/*
 * Keeps two buttons in step with a mute state that lives in the sound manager. A press flips that
 * state, stores it and calls show, which reads it back to set both visibilities. With no flag of
 * its own, a mute changed elsewhere appears only at the next press.
 */
#include "panels/MuteToggle.h"

#include <cstdint>
#include <utility>

#include "constants/SaveDataKeys.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "core/storage/IStorageManager.h"
#include "platform/display/Button.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

MuteToggle::MuteToggle(std::shared_ptr<platform::Button> muted, std::shared_ptr<platform::Button> unmuted,
                       std::shared_ptr<ISoundManager> sounds, std::shared_ptr<IStorageManager> storage)
    : _muted(std::move(muted)), _unmuted(std::move(unmuted)), _sounds(std::move(sounds)), _storage(std::move(storage)) {
  _onPress = platform::makeListener([this](platform::Event&) { onPress(); }, _token);
  _muted->addEventListener(platform::Event::TRIGGERED, _onPress);
  _unmuted->addEventListener(platform::Event::TRIGGERED, _onPress);
  show();
}

void MuteToggle::onPress() {
  if (!_sounds) return;
  // Played before the flip, so the press that mutes is still heard.
  _sounds->playSound("ButtonClick");
  const bool muted = !_sounds->isSoundTypeMuted(SoundDefines::TYPE_SFX);
  _sounds->muteSoundType(SoundDefines::TYPE_SFX, muted);
  if (_storage) _storage->saveData(SaveDataKeys::IS_MUTED, std::int64_t{muted ? 1 : 0});
  show();
}

void MuteToggle::show() {
  const bool muted = _sounds && _sounds->isSoundTypeMuted(SoundDefines::TYPE_SFX);
  _muted->setVisible(muted);
  _unmuted->setVisible(!muted);
}

// The listener captures a raw pointer to this object, so it must come off while the buttons live
// on.
void MuteToggle::destroy() {
  _muted->removeEventListener(platform::Event::TRIGGERED, _onPress);
  _unmuted->removeEventListener(platform::Event::TRIGGERED, _onPress);
  _sounds.reset();
  _storage.reset();
}

}  // namespace pelloria
