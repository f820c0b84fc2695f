#include "core/DebugTrace.h"

#include <iostream>
#include <utility>

namespace pelloria {

namespace {

DebugTrace::Sink& currentSink() {
  static DebugTrace::Sink sink;
  return sink;
}

}  // namespace

void DebugTrace::write(const std::string& line) {
  if (const auto& sink = currentSink()) {
    sink(line);
    return;
  }
  // Flushed per line: a run that is killed or crashes still shows how far it got.
  std::cout << line << std::endl;
}

DebugTrace::Sink DebugTrace::setSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace pelloria
