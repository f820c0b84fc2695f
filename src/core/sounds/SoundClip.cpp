/*
 * Plays one decoded sound on any number of channels and keeps them in step with the manager's
 * volume and mute for the sound's type. play resolves the defaults from the parameters, sets up a
 * channel and lists it; the channel's complete event takes it off the list again. Manager events
 * push new type values to the listed channels. The manager is held weakly, and after destroy the
 * clip stays callable but plays nothing.
 */
#include "core/sounds/SoundClip.h"

#include <algorithm>
#include <climits>

#include "core/DebugTrace.h"
#include "core/common/RandomSource.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundClipChannel.h"
#include "core/sounds/SoundClipEvent.h"
#include "core/sounds/SoundClipParams.h"
#include "core/sounds/SoundDefines.h"
#include "platform/audio/DecodedSound.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

SoundClip::SoundClip(std::shared_ptr<platform::DecodedSound> sound, std::shared_ptr<SoundClipParams> params,
                     std::weak_ptr<ISoundManager> manager, platform::TweenEngine* tweens, RandomSource* random)
    : _manager(std::move(manager)),
      _sound(std::move(sound)),
      _params(std::move(params)),
      _length(_sound ? _sound->length() : 0),
      _tweens(tweens ? tweens : &platform::TweenEngine::shared()),
      _random(random ? random : &RandomSource::standard()),
      _channelComplete(platform::makeListener([this](platform::Event& event) {
        auto* channel = static_cast<ISoundClipChannel*>(event.target());
        // The event gives a bare pointer, while the list is searched by shared pointer, so the
        // owning one is fetched from the channel.
        removeChannel(std::static_pointer_cast<ISoundClipChannel>(channel->shared_from_this()));
      })),
      _volumeChanged(platform::makeListener([this](platform::Event&) { onTypeVolumeChanged(); })),
      _muteChanged(platform::makeListener([this](platform::Event&) { onTypeMuteChanged(); })) {}

SoundClip::~SoundClip() = default;

std::shared_ptr<SoundClip> SoundClip::make(std::shared_ptr<platform::DecodedSound> sound,
                                           std::shared_ptr<SoundClipParams> params,
                                           std::weak_ptr<ISoundManager> manager, platform::TweenEngine* tweens,
                                           RandomSource* random) {
  auto clip = std::make_shared<SoundClip>(std::move(sound), std::move(params), std::move(manager), tweens, random);
  // A separate step after construction; create clips through make, or they miss the manager's
  // volume and mute changes.
  clip->listenToManager();
  return clip;
}

void SoundClip::listenToManager() {
  const auto manager = _manager.lock();
  if (!manager) return;
  manager->addEventListener(SoundClipEvent::VOLUME_CHANGED, _volumeChanged);
  manager->addEventListener(SoundClipEvent::MUTE_CHANGED, _muteChanged);
}

std::shared_ptr<ISoundClipChannel> SoundClip::play(double volume, int loops, double startPosition,
                                                   ISoundClipChannel::Callback onComplete,
                                                   ISoundClipChannel::Callback onLoop, double pan) {
  if (!_sound || !_params) return nullptr;
  const double typeVolume = this->typeVolume();
  const bool typeMuted = this->typeMuted();
  // The record counts passes and the channel counts repeats, so 3 becomes 2. The cap at INT_MAX
  // keeps a huge unsigned count from overflowing the int.
  if (loops == SoundDefines::DEFAULT_LOOPS)
    loops = _params->type() == SoundDefines::TYPE_MUSIC
                ? SoundDefines::INFINITE_LOOPS
                : static_cast<int>(std::min<std::uint32_t>(_params->loops(), INT_MAX)) - 1;
  // A sound limited to one playback never gets a second channel here. An endless request takes
  // over the running channel with new volume and callbacks, leaving its position and pan alone;
  // any other request removes it and starts afresh. Higher limits are not applied in this method.
  if (_params->maxPlaybacks() <= 1 && !_channels.empty()) {
    const auto first = _channels.front();
    if (loops == SoundDefines::INFINITE_LOOPS) {
      first->setNumLoops(SoundDefines::INFINITE_LOOPS);
      first->setVolume(volume > 0 ? volume : _params->volume());
      first->setOnComplete(std::move(onComplete));
      first->setOnLoopComplete(std::move(onLoop));
      return first;
    }
    removeChannel(first);
  }
  // Needs a clip owned by a shared_ptr, as make creates it.
  const auto self = std::static_pointer_cast<SoundClip>(shared_from_this());
  auto channel = std::make_shared<SoundClipChannel>(_sound, self, _params->type(), loops, startPosition,
                                                    std::move(onComplete), std::move(onLoop));
  // Listed before it plays, so that a completion raised during play already finds the listener and
  // the list entry.
  addChannel(channel);
  double v = volume > 0 ? volume : _params->volume();
  // The range is cut to 0 to 1: volume 0.9 with range 0.2 draws between 0.7 and 1.
  if (const double range = _params->volumeRand(); range != 0)
    v = spread(std::max(0.0, v - range), std::min(1.0, v + range));
  double overlap = 0;
  if (const double range = _params->spawnIntensityRand(); range != 0) {
    const double base = _params->spawnIntensity();
    // Never below 0, and the upper end stops at the sound's length: base 100, range 50 and length
    // 120 draw between 50 and 120.
    overlap = spread(std::max(0.0, base - range), std::min(_length, base + range));
  }
  channel->setSpawnIntensity(overlap);
  // The type's volume and both mutes are in place before play starts the pass.
  channel->setVolumeComponents(typeVolume, v);
  channel->setMuteComponents(typeMuted, _muted, false);
  channel->setFadeOutTime(_params->fadeOut());
  channel->play(v, startPosition, pan != 0 ? pan : _params->pan());
  channel->setFadeInTime(_params->fadeIn());
  return channel;
}

void SoundClip::stop(bool immediate) {
  // Walks a copy because removeChannel erases from _channels.
  for (const auto& channel : Channels(_channels)) removeChannel(channel, immediate);
}

void SoundClip::pause() {
  // A copy again, since a channel that completes during the call takes itself off the list.
  for (const auto& channel : Channels(_channels)) channel->pause();
}

void SoundClip::resume(bool restart) {
  for (const auto& channel : Channels(_channels)) channel->resume(restart);
}

// Independent of the type's mute: both are sent to the channels, so lifting one leaves the other
// in force.
void SoundClip::mute(bool muted) {
  _muted = muted;
  onTypeMuteChanged();
}

void SoundClip::destroy() {
  // Goes first, while the parameters and the manager are still there. Later calls find neither:
  // play returns null and volume gives 0.
  stop();
  _sound.reset();
  if (const auto manager = _manager.lock()) {
    manager->removeEventListener(SoundClipEvent::VOLUME_CHANGED, _volumeChanged);
    manager->removeEventListener(SoundClipEvent::MUTE_CHANGED, _muteChanged);
  }
  _manager.reset();
  _params.reset();
}

double SoundClip::volume() const { return _params ? _params->volume() : 0; }

// Also stored in the parameters, so later plays without a volume of their own start with it. The
// -1 takes the place of the type volume, which is not being set.
void SoundClip::setVolume(double volume) {
  if (_params) _params->setVolume(volume);
  for (const auto& channel : Channels(_channels))
    std::static_pointer_cast<SoundClipChannel>(channel)->setVolumeComponents(-1, volume);
}

std::optional<std::string> SoundClip::name() const { return _params ? _params->name() : std::nullopt; }

void SoundClip::removeChannel(const std::shared_ptr<ISoundClipChannel>& channel, bool immediate) {
  const auto found = std::find(_channels.begin(), _channels.end(), channel);
  if (found == _channels.end()) {
    DebugTrace::write("sound Cannot remove channel from sound  " + displayName() + ". Channel not found.");
    return;
  }
  // Taken off before stop, so a complete event raised by stopping doesn't lead back here.
  channel->removeEventListener(SoundClipEvent::COMPLETE, _channelComplete);
  channel->stop(immediate);
  // Searches again instead of using the iterator found above, which is invalid if stop led to a
  // change of the list. Pass a shared pointer of your own, not a reference into _channels.
  _channels.erase(std::remove(_channels.begin(), _channels.end(), channel), _channels.end());
}

int SoundClip::type() const { return _params ? _params->type() : SoundDefines::TYPE_SFX; }

// Zero or less keeps the length taken from the decoded sound. The value bounds the random overlap
// in play.
void SoundClip::setLength(double ms) {
  if (ms > 0) _length = ms;
}

void SoundClip::addChannel(const std::shared_ptr<SoundClipChannel>& channel) {
  _channels.push_back(channel);
  channel->addEventListener(SoundClipEvent::COMPLETE, _channelComplete);
}

// Each repeat is a new play with one loop fewer and the same callbacks: 2 left starts one with 1,
// that one starts one with 0, and there it ends. If the sound allows several playbacks, the old
// channel stays listed while the new one begins.
void SoundClip::loopSoundHandler(const std::shared_ptr<SoundClipChannel>& channel) {
  if (channel->numLoops() <= 0) return;
  const int loops = channel->numLoops() - 1;
  channel->setNumLoops(loops);
  play(channel->volume(), loops, 0, channel->onCompleteFunc(), channel->onLoopFunc(), channel->pan());
}

// Without a manager the type counts as full volume and, below, as not muted.
double SoundClip::typeVolume() const {
  const auto manager = _manager.lock();
  return manager ? manager->getSoundTypeVolume(type()) : 1;
}

bool SoundClip::typeMuted() const {
  const auto manager = _manager.lock();
  return manager && manager->isSoundTypeMuted(type());
}

// Draws twice per call. A second draw above 0.9 picks the upper end: between 0.3 and 0.7, a first
// draw of 0.5 gives 0.5, but 0.7 when the second is 0.95.
double SoundClip::spread(double low, double high) {
  double t = _random->next();
  if (_random->next() > 0.9) t = 1;
  return low + t * (high - low);
}

// The event's content is not used; the clip asks for its own type's volume, so a change of another
// type just sets the same value again.
void SoundClip::onTypeVolumeChanged() {
  const double volume = typeVolume();
  for (const auto& channel : Channels(_channels))
    std::static_pointer_cast<SoundClipChannel>(channel)->setVolumeComponents(volume, -1);
}

void SoundClip::onTypeMuteChanged() {
  const bool muted = typeMuted();
  for (const auto& channel : Channels(_channels))
    std::static_pointer_cast<SoundClipChannel>(channel)->setMuteComponents(muted, _muted, channel->muted());
}

}  // namespace pelloria
