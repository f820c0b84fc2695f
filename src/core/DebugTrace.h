#pragma once

#include <functional>
#include <string>

namespace pelloria {

// The developer's trace channel: Logger's lines and the module registry's traces. Standard
// output by default; tests swap the sink to read what was written.
class DebugTrace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static void write(const std::string& line);
  // Returns the previous sink so a test can put it back; an empty sink restores stdout.
  static Sink setSink(Sink sink);
};

}  // namespace pelloria
