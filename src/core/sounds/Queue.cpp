/*
 * Picks the next member of a multi-sound according to its play behavior. The constructor fixes the
 * first order and next walks through it, except for random, which draws an index each time.
 */
#include "core/sounds/Queue.h"

#include <algorithm>
#include <cmath>

#include "core/sounds/PlayBehavior.h"
#include "core/sounds/Utils.h"
#include "platform/xml/Number.h"

namespace pelloria {

// Only the address of the random source is kept, so it must outlive the queue.
Queue::Queue(std::string mainSoundName, std::vector<std::string> soundNums, std::string playBehavior,
             RandomSource& random)
    : _soundNums(std::move(soundNums)),
      _playBehavior(std::move(playBehavior)),
      _mainSoundName(std::move(mainSoundName)),
      _random(&random) {
  if (_playBehavior == PlayBehavior::RANDOM || _playBehavior == PlayBehavior::SHUFFLE) {
    _soundNums = Utils::shuffleArray(_soundNums, *_random);
  } else if (_playBehavior == PlayBehavior::SEQUENCE) {
    // As numbers, 2 before 10; names that are no numbers go last, in their stored order.
    std::stable_sort(_soundNums.begin(), _soundNums.end(), [](const std::string& a, const std::string& b) {
      const double x = platform::number::fromText(a), y = platform::number::fromText(b);
      // NaN compares false with everything, which would break the ordering stable_sort needs; here
      // a number precedes a non-number and two non-numbers count as equal.
      if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
      return x < y;
    });
  }
}

// The result refers to _next and is overwritten by the following call.
const std::string& Queue::next() {
  if (_soundNums.empty()) return _next = {};
  std::size_t index;
  if (_playBehavior == PlayBehavior::RANDOM) {
    index = DataUtility::getRandomIndex(_soundNums.size(), *_random);
  } else {
    // With three members the indexes run 0, 1, 2; the fourth call starts again at 0, for shuffle
    // in a new order.
    if (_count >= _soundNums.size()) {
      _count = 0;
      if (_playBehavior == PlayBehavior::SHUFFLE) _soundNums = Utils::shuffleArray(_soundNums, *_random);
    }
    index = _count++;
  }
  return _next = _mainSoundName + "#" + _soundNums[index];
}

}  // namespace pelloria
