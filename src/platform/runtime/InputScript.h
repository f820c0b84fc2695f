#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/InputData.h"

namespace pelloria::platform {

class HeadlessRuntime;

// Timed touches and keys for a headless run, one per line (docs/platform.md):
//   <ms> down|move|up <x> <y>     a touch phase at stage pixels
//   <ms> tap <x> <y>              down and up at once
//   <ms> back                     the back key, down and up
// Times are virtual milliseconds from the start in plain decimal, in any order; blank lines and
// lines starting with "#" are skipped.
class InputScript {
 public:
  struct Step {
    enum class Kind { Touch, Back };
    double ms = 0;
    Kind kind = Kind::Touch;
    RawTouch touch;
  };

  // A line that is none of the forms above; what() names its line number.
  class Error : public std::invalid_argument {
   public:
    Error(int line, const std::string& text);
    int line() const { return _line; }

   private:
    int _line;
  };

  // Larger script files are refused: a long recorded session stays far below it.
  static constexpr std::size_t MAX_BYTES = 1 << 20;

  static InputScript parse(std::string_view text);
  // The file at `path`: std::invalid_argument naming it for a folder, an unreadable or a larger
  // one, an Error for a malformed line.
  static InputScript read(const std::string& path);
  // Each step reaches the runtime's input at its time (delivered at the next frame).
  void schedule(HeadlessRuntime& runtime) const;

  const std::vector<Step>& steps() const { return _steps; }

 private:
  std::vector<Step> _steps;
};

}  // namespace pelloria::platform
