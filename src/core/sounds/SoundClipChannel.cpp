/*
 * Runs one playback as a chain of passes over the platform's audio. startAudio() opens the audio
 * and sets the timers for an overlapping repeat, a closing fade and, where needed, the end of the
 * pass; endOfPass() then either starts the next pass or completes. dropAudio() undoes all of that
 * and is the common way out for pausing, stopping and restarting. Its generation number lets code
 * that has just run a caller's callback see whether the channel was changed under it.
 */
#include "core/sounds/SoundClipChannel.h"

#include <algorithm>
#include <cmath>

#include "core/DebugTrace.h"
#include "core/common/RandomSource.h"
#include "core/sounds/SoundClip.h"
#include "core/sounds/SoundClipEvent.h"
#include "core/sounds/SoundDefines.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/DecodedSound.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

SoundClipChannel::SoundClipChannel(std::shared_ptr<platform::DecodedSound> sound, const std::shared_ptr<SoundClip>& clip,
                                   int type, int loops, double startPosition, Callback onComplete, Callback onLoop)
    : _sound(std::move(sound)),
      _type(type),
      _loopCounter(loops),
      _position(startPosition),
      _onLoop(std::move(onLoop)),
      _onComplete(std::move(onComplete)),
      _soundClip(clip),
      _tweens(&clip->tweens()) {}

void SoundClipChannel::play(double volume, double startPosition, double pan) {
  if (volume != -1) setVolumeComponents(-1, volume);
  _pan = pan;
  _position = startPosition;
  startAudio();
}

// Only an endlessly looping channel with a fade-out time fades; one with counted passes, or with
// no audio, ends at once.
void SoundClipChannel::stop(bool immediate) {
  if (!immediate && _fadeOutTime > 0 && _loopCounter == SoundDefines::INFINITE_LOOPS && _channel) {
    fadeOut();
    return;
  }
  stopNow();
}

void SoundClipChannel::pause() {
  if (!_channel) return;
  _paused = true;
  const double length = clipLength();
  // Folds the position into one pass: with a 4000 ms clip, 9000 ms becomes 1000. It has to be read
  // before dropAudio() lets the audio go.
  _position = length > 0 ? std::fmod(_channel->position(), length) : _channel->position();
  dropAudio();
}

void SoundClipChannel::mute(bool muted) {
  _channelMuted = muted;
  applyVolume();
}

void SoundClipChannel::resume(bool restart) {
  if (_paused || (restart && !_channel)) startAudio();
}

void SoundClipChannel::setVolume(double volume) { setVolumeComponents(-1, std::clamp(volume, 0.0, 1.0)); }

void SoundClipChannel::setNumLoops(int loops) {
  if (loops == _loopCounter) return;
  // The code is turned into a real count here, -1 for music and 0 for the rest, because
  // endOfPass() tests the counter directly.
  _loopCounter = loops == SoundDefines::DEFAULT_LOOPS ? typeDefaultLoops() : loops;
}

double SoundClipChannel::position() const { return _channel ? _channel->position() : _position; }

void SoundClipChannel::setVolumeComponents(double type, double sound) {
  if (type != -1) _typeVolume = type;
  if (sound != -1) _soundVolume = sound;
  // A type volume of 0.5 and a sound volume of 0.8 give 0.4. Muting stays out of this product, so
  // unmuting brings the same level back.
  _finalVolume = std::clamp(_typeVolume * _soundVolume, 0.0, 1.0);
  applyVolume();
}

void SoundClipChannel::setMuteComponents(bool type, bool clip, bool channel) {
  _typeMuted = type;
  _soundMuted = clip;
  _channelMuted = channel;
  applyVolume();
}

void SoundClipChannel::fadeIn() {
  if (!_channel) return;
  _channel->setVolume(0);
  fadeTo(audibleVolume(), _fadeInTime, nullptr);
}

void SoundClipChannel::fadeOut() {
  if (!_channel) return stopNow();
  fadeTo(0, _fadeOutTime, &SoundClipChannel::stopNow);
  // From here applyVolume() leaves the tween in place, so the stop at its end is still reached;
  // dropAudio() clears the flag.
  _stopping = true;
}

void SoundClipChannel::setFadeInTime(double seconds) {
  _fadeInTime = seconds;
  if (seconds > 0 && _channel) fadeIn();
}

double SoundClipChannel::clipLength() const {
  const auto clip = _soundClip.lock();
  return clip ? clip->length() : _sound->length();
}

int SoundClipChannel::typeDefaultLoops() const {
  return _type == SoundDefines::TYPE_MUSIC ? SoundDefines::INFINITE_LOOPS : 0;
}

void SoundClipChannel::startAudio() {
  dropAudio();
  const auto clip = _soundClip.lock();
  // The channel had ended and reported it, so it joins its clip's list again, and clearing the
  // flag lets end() report a second time.
  if (_removed) {
    _removed = false;
    if (clip) clip->addChannel(self());
  }
  const double length = clipLength();
  // The code is replaced by a real position, since the timers below subtract it from the length.
  if (_position == SoundDefines::RANDOM_POSITION) _position = (clip ? clip->random().next() : 0) * length;
  _channel = _sound->play(_position, audibleVolume(), _pan, clip && clip->keepsChannel());
  if (!_channel) {
    DebugTrace::write("sound Failed to create channel " + (clip ? clip->displayName() : std::string()));
    end();
    return;
  }
  if (_loopCounter > 0 && _spawnIntensity > 0) {
    // Seconds until the repeat, which starts one interval before the pass ends: 10 s left with an
    // interval of 3 waits 7 s, while 2 s left waits the full 2.
    double t = (length - _position) / 1000;
    if (t > _spawnIntensity) t -= _spawnIntensity;
    _spawnPending = true;
    after(t, &SoundClipChannel::spawnRepeat);
  }
  const double remaining = (length - _channel->position()) / 1000;
  // Only the last pass fades by itself, and only if it outlasts the fade: 10 s left with a 2 s
  // fade starts fading after 8 s.
  if (remaining > 0 && _fadeOutTime > 0 && remaining > _fadeOutTime && _loopCounter == 0)
    after(remaining - _fadeOutTime, &SoundClipChannel::fadeOutAtEnd);
  // When the decoded sound has no length of its own, the end of the pass is timed from the clip's
  // length instead.
  if (_sound->length() > 0)
    _channel->setOnEnd([this] { endOfPass(); }, weakSelf());
  else
    after((length - _position) / 1000, &SoundClipChannel::endOfPass);
  _paused = false;
}

void SoundClipChannel::dropAudio() {
  ++_audioGeneration;
  _stopping = false;
  _spawnPending = false;
  // The timers were set with this channel as their key, so the repeat, fade and end of the old
  // pass all go together.
  _tweens->killDelayedCallsTo(this);
  if (!_channel) return;
  _tweens->killTweensOf(_channel.get());
  _channel->stop();
  _channel.reset();
}

void SoundClipChannel::after(double seconds, void (SoundClipChannel::*step)()) {
  _tweens->delayedCall(seconds, [this, step] { (this->*step)(); }, weakSelf(), this);
}

void SoundClipChannel::spawnRepeat() {
  _spawnPending = false;
  if (const auto clip = _soundClip.lock()) clip->loopSoundHandler(self());
}

void SoundClipChannel::endOfPass() {
  // The callbacks below may let go of the last outside reference to this channel.
  const auto keep = self();
  // A repeat due at the very end of the pass still starts.
  if (_spawnPending) spawnRepeat();
  dropAudio();
  if (!call(_onLoop)) return;
  if (_type == SoundDefines::TYPE_MUSIC || _spawnIntensity == 0) {
    _position = 0;
    if (_loopCounter > 0 || _loopCounter == SoundDefines::INFINITE_LOOPS) {
      // A counter of 2 allows two more passes after this one and then completes at 0; -1 is not
      // counted down.
      if (_loopCounter > 0) --_loopCounter;
      startAudio();
      return;
    }
  }
  if (!call(_onComplete)) return;
  end();
}

// The last pass fades out on its own and ends there, completing once whichever comes first,
// the fade's end or the pass's.
void SoundClipChannel::fadeOutAtEnd() { fadeTo(0, _fadeOutTime, &SoundClipChannel::endOfPass); }

void SoundClipChannel::fadeTo(double volume, double seconds, void (SoundClipChannel::*then)()) {
  _tweens->killTweensOf(_channel.get());
  _tweens->to(_channel, seconds,
              {.properties = {{"volume", volume}},
               .owner = weakSelf(),
               .onComplete =
                   [this, then] {
                     if (then) (this->*then)();
                   }});
}

void SoundClipChannel::stopNow() {
  _paused = false;
  // A later restart then follows the type's default instead of whatever count was left.
  _loopCounter = typeDefaultLoops();
  end();
}

void SoundClipChannel::end() {
  const auto keep = self();
  dropAudio();
  if (_removed) return;
  _removed = true;
  SoundClipEvent complete(SoundClipEvent::COMPLETE);
  dispatchEvent(complete);
}

void SoundClipChannel::applyVolume() {
  if (!_channel) return;
  // A stop's fade-out carries on to its end whatever the volume does meanwhile.
  if (!_stopping) {
    _tweens->killTweensOf(_channel.get());
    _channel->setVolume(audibleVolume());
  }
  _channel->setPan(_pan);
}

bool SoundClipChannel::call(const Callback& callback) {
  if (!callback) return true;
  const auto generation = _audioGeneration;
  // The copy keeps the function alive if it replaces itself through a setter while it runs.
  const Callback copy = callback;
  copy();
  return generation == _audioGeneration && !_removed;
}

}  // namespace pelloria
