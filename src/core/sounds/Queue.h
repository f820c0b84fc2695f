#pragma once

#include <string>
#include <vector>

namespace pelloria {

class RandomSource;

// The play order of a multi-sound: which member plays next.
class Queue {
 public:
  Queue(std::string mainSoundName, std::vector<std::string> soundNums, std::string playBehavior,
        RandomSource& random);

  // The full id ("group#member") of the member to play; empty for a group without members.
  const std::string& next();
  void destroy() { _soundNums.clear(); }

  const std::vector<std::string>& order() const { return _soundNums; }

 private:
  std::vector<std::string> _soundNums;
  std::string _playBehavior;
  std::string _next;
  std::string _mainSoundName;
  std::size_t _count = 0;
  RandomSource* _random;
};

}  // namespace pelloria
