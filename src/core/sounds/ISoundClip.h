/*
 * Defines what a playable sound offers: play starts a playback and returns its channel, and the
 * other controls act on the channels still held. Channels are shared, so a caller may keep one
 * after the clip has let it go.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sounds/ISoundClipChannel.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class SoundClipParams;

// One decoded sound with its list record and the channels playing it.
class ISoundClip : public platform::EventDispatcher {
 public:
  using Channels = std::vector<std::shared_ptr<ISoundClipChannel>>;

  // The defaults stand for the record's own settings: volume -1 its volume, loops -2 its loop
  // count, pan 0 its pan. SoundClip returns null once it has been destroyed.
  virtual std::shared_ptr<ISoundClipChannel> play(double volume = -1, int loops = -2, double startPosition = 0,
                                                  ISoundClipChannel::Callback onComplete = {},
                                                  ISoundClipChannel::Callback onLoop = {}, double pan = 0) = 0;
  virtual void stop(bool immediate = false) = 0;
  virtual void pause() = 0;
  virtual void resume(bool restart = false) = 0;
  virtual void mute(bool muted) = 0;
  virtual void destroy() = 0;
  virtual double volume() const = 0;
  virtual void setVolume(double volume) = 0;
  virtual std::optional<std::string> name() const = 0;
  virtual int numChannels() const = 0;
  virtual const Channels& channels() const = 0;
  virtual void removeChannel(const std::shared_ptr<ISoundClipChannel>& channel, bool immediate = false) = 0;
  virtual int type() const = 0;
  virtual const std::shared_ptr<SoundClipParams>& params() const = 0;
  virtual void setParams(std::shared_ptr<SoundClipParams> params) = 0;
};

}  // namespace pelloria
