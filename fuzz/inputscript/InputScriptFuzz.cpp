// Any text as an input script: reading it never crashes, a refusal names a line of the text and
// quotes it short, and every step it accepts has a time and a place a touch can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/InputScript.h"

using pelloria::platform::InputScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const InputScript script = InputScript::parse(text);
    for (const auto& step : script.steps())
      if (!(step.ms >= 0) || !std::isfinite(step.ms) || !std::isfinite(step.touch.x) || !std::isfinite(step.touch.y))
        std::abort();
  } catch (const InputScript::Error& error) {
    if (error.line() < 1 || std::string_view(error.what()).size() > 500) std::abort();
  }
  return 0;
}
