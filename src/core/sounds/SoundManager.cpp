#include "core/sounds/SoundManager.h"

#include "core/sounds/SoundClipEvent.h"

namespace pelloria {

void SoundManager::toggleSoundType(int type) {
  muteSoundType(type, type == SoundDefines::TYPE_ALL || !isSoundTypeMuted(type));
}

void SoundManager::muteSoundType(int type, bool muted) {
  for (int each = 0; each < SoundDefines::TYPE_NUM; ++each) {
    if (type != SoundDefines::TYPE_ALL && type != each) continue;
    _typeMuted[each] = muted;
    // Sent even when the flag had that value already; every clip reads its own type's flag.
    dispatchEventWith(SoundClipEvent::MUTE_CHANGED);
  }
}

bool SoundManager::isSoundTypeMuted(int type) const {
  if (type == SoundDefines::TYPE_ALL) return _typeMuted[0] && _typeMuted[1] && _typeMuted[2];
  return isType(type) && _typeMuted[type];
}

void SoundManager::setSoundTypeVolume(int type, double volume) {
  if (isType(type) && _typeVolume[type] == volume) return;
  for (int each = 0; each < SoundDefines::TYPE_NUM; ++each) {
    if (type != SoundDefines::TYPE_ALL && type != each) continue;
    _typeVolume[each] = volume;
    dispatchEventWith(SoundClipEvent::VOLUME_CHANGED);
  }
}

double SoundManager::getSoundTypeVolume(int type) const { return isType(type) ? _typeVolume[type] : 1; }

}  // namespace pelloria
