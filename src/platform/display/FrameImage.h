#pragma once

#include <memory>
#include <vector>

#include "platform/display/Image.h"

namespace pelloria::platform {

// An image that switches between frames at a frame rate. Time comes from whoever clocks it
// through advanceTime(). Dispatches "complete" each time the last frame has had its time;
// without loop it then stays on the last frame and stops.
class FrameImage : public Image {
 public:
  // Null when there are no frames or fps is not positive.
  static std::shared_ptr<FrameImage> create(std::vector<std::shared_ptr<Texture>> frames, float fps = 12);

  void play() { _playing = true; }
  void pause() { _playing = false; }
  void stop();  // pauses and rewinds
  bool isPlaying() const;
  bool loop() const { return _loop; }
  void setLoop(bool value) { _loop = value; }
  float fps() const { return _fps; }
  void setFps(float value);  // ignored when not positive

  int numFrames() const { return static_cast<int>(_frames.size()); }
  int currentFrame() const { return _currentFrame; }
  void setCurrentFrame(int frame);  // clamped
  double totalTime() const { return numFrames() / static_cast<double>(_fps); }
  double currentTime() const { return _currentTime; }

  void advanceTime(double seconds);

 protected:
  FrameImage(std::vector<std::shared_ptr<Texture>> frames, float fps);

 private:
  void showFrame(int frame);

  std::vector<std::shared_ptr<Texture>> _frames;
  float _fps;
  bool _loop = true;
  bool _playing = true;
  int _currentFrame = 0;
  double _currentTime = 0;
};

}  // namespace pelloria::platform
