#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class TweenEngine;
}

namespace pelloria {

class DataManager;
class Tile;

// What a bigger tile says to a small one that tried to push it. It lives on its tile, counts
// itself in the running-level state and leaves on its own after LIFETIME.
class SpeechBubble : public platform::Sprite {
 public:
  static constexpr double LIFETIME = 3;

  static std::shared_ptr<SpeechBubble> create(platform::TweenEngine& tweens, std::shared_ptr<DataManager> dataManager);

  // `reason` is the MoveFailTypes text of the refused step.
  void initialize(const std::shared_ptr<Tile>& tile, std::string reason);
  void disappear();
  // Stops its scheduled end and clears its tile's slot.
  void destroy();

  const std::string& reason() const { return _reason; }

 protected:
  SpeechBubble(platform::TweenEngine& tweens, std::shared_ptr<DataManager> dataManager);

 private:
  platform::TweenEngine& _tweens;
  std::shared_ptr<DataManager> _dataManager;
  std::weak_ptr<Tile> _tile;
  std::string _reason;
};

}  // namespace pelloria
