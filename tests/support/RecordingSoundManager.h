#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sounds/SoundManager.h"

namespace pelloria::test {

// The one double the game's views allow: it records which sounds they ask for and plays none.
class RecordingSoundManager : public SoundManager {
 public:
  struct Played {
    std::string id;
    double volume;
  };

  std::shared_ptr<ISoundClipChannel> playSound(const std::string& id, double, double volume, int, double, Callback,
                                               Callback) override {
    played.push_back({id, volume});
    return nullptr;
  }
  int count(const std::string& id) const {
    int n = 0;
    for (const auto& sound : played) n += sound.id == id;
    return n;
  }

  std::vector<Played> played;
};

}  // namespace pelloria::test
