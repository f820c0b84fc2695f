#pragma once

#include <string>
#include <vector>

#include "core/common/DataUtility.h"

namespace pelloria {

// The game's number and time formats, and a few helpers of the game layer.
class GameUtility {
 public:
  struct ColorTransform {
    double redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier;
    double redOffset, greenOffset, blueOffset, alphaOffset;
  };

  static bool isLocalTest() { return true; }

  // Thousands separators in the whole part; the digits after a point are left as they are.
  static std::string addCommas(double number);
  // Minutes, a colon and two-digit seconds, for the lives countdown: 61 gives 1:01.
  static std::string secondsToTime(double seconds);
  static std::string millisecondsToTime(double milliseconds);

  static std::string objectToString(const DataUtility::KeyValues& object, const std::string& separator = ";") {
    return DataUtility::objectToString(object, separator);
  }

  template <class T>
  static std::vector<T> shuffleArray(const std::vector<T>& list, RandomSource& random = RandomSource::standard()) {
    return DataUtility::shuffleArray(list, random);
  }

  static ColorTransform getColorTransform(const std::string& colorName);
};

}  // namespace pelloria
