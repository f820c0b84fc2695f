#pragma once

#include <memory>
#include <vector>

namespace pelloria::platform {

class Armature;

// Advances every armature put on it. It holds them weakly: an armature nobody keeps leaves it.
class WorldClock {
 public:
  void add(const std::shared_ptr<Armature>& armature) { _armatures.push_back(armature); }
  void advanceTime(double seconds);
  std::size_t size() const { return _armatures.size(); }

 private:
  std::vector<std::weak_ptr<Armature>> _armatures;
};

}  // namespace pelloria::platform
