/*
 * Turns floating-point arguments into text and sends each joined line to DebugTrace.
 */
#include "core/Logger.h"

#include <charconv>
#include <cmath>

#include "core/DebugTrace.h"
#include "core/JoinTexts.h"

namespace pelloria {

std::string Logger::toText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end comes from result.ptr: 0.5 fills three
  // characters.
  return std::string(buffer, result.ptr);
}

void Logger::write(const std::vector<std::string>& parts) {
  DebugTrace::write(std::string(PREFIX) + " " + joinTexts(parts, ","));
}

}  // namespace pelloria
