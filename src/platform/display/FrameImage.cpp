#include "platform/display/FrameImage.h"

#include <algorithm>

namespace pelloria::platform {

std::shared_ptr<FrameImage> FrameImage::create(std::vector<std::shared_ptr<Texture>> frames, float fps) {
  if (frames.empty() || !(fps > 0)) return nullptr;
  return std::shared_ptr<FrameImage>(new FrameImage(std::move(frames), fps));
}

FrameImage::FrameImage(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.front()), _frames(std::move(frames)), _fps(fps) {}

void FrameImage::stop() {
  _playing = false;
  _currentTime = 0;
  showFrame(0);
}

bool FrameImage::isPlaying() const {
  // A clip that played through without loop counts as stopped.
  return _playing && (_loop || _currentTime < totalTime());
}

void FrameImage::setFps(float value) {
  if (!(value > 0)) return;
  // Keep the position within the current frame as a fraction of the frame.
  const double frameProgress = _currentTime * _fps - _currentFrame;
  _fps = value;
  _currentTime = (_currentFrame + frameProgress) / _fps;
}

void FrameImage::setCurrentFrame(int frame) {
  frame = std::clamp(frame, 0, numFrames() - 1);
  _currentTime = frame / static_cast<double>(_fps);
  showFrame(frame);
}

void FrameImage::showFrame(int frame) {
  if (frame == _currentFrame && texture() == _frames[static_cast<size_t>(frame)]) return;
  _currentFrame = frame;
  setTexture(_frames[static_cast<size_t>(frame)]);
}

void FrameImage::advanceTime(double seconds) {
  if (!isPlaying() || seconds <= 0 || isDisposed()) return;
  auto keepAlive = sharedFromThis();  // a "complete" listener may drop the clip
  const double total = totalTime();
  double time = _currentTime + seconds;
  int completions = 0;
  while (time >= total) {
    ++completions;
    if (!_loop) break;
    time -= total;
  }
  _currentTime = _loop ? time : std::min(time, total);
  const int frame = std::min(static_cast<int>(_currentTime * _fps), numFrames() - 1);
  showFrame(frame);
  // One notice per step even after a long stall: listeners count passes, not time.
  if (completions > 0) dispatchEventWith(Event::COMPLETE);
}

}  // namespace pelloria::platform
