#pragma once

#include <string>

namespace pelloria::platform {

// An animated figure built from a library's skeleton data; the clock advances it.
class Armature {
 public:
  explicit Armature(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  double elapsed() const { return _elapsed; }
  void advanceTime(double seconds) { _elapsed += seconds; }

 private:
  std::string _name;
  double _elapsed = 0;
};

}  // namespace pelloria::platform
