/*
 * Diverts the developer trace into a list for the length of a scope, so tests can read what was
 * logged.
 */
#pragma once

#include <string>
#include <vector>

#include "core/DebugTrace.h"

namespace pelloria::testing {

// Collects what is written to the developer trace while it lives.
class TraceCapture {
 public:
  // The sink holds this object's address, which is why copying is ruled out below.
  TraceCapture() : _previous(DebugTrace::setSink([this](const std::string& line) { lines.push_back(line); })) {}
  // Puts the earlier sink back, so nested captures must end in reverse order.
  ~TraceCapture() { DebugTrace::setSink(std::move(_previous)); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  bool contains(const std::string& line) const {
    for (const auto& written : lines)
      if (written == line) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  DebugTrace::Sink _previous;
};

}  // namespace pelloria::testing
