#include "platform/runtime/InputScript.h"

#include <cmath>
#include <sstream>

#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::platform {

namespace {

// The whole word as a finite number, or nothing.
bool readNumber(std::istringstream& words, double& value) {
  std::string word;
  if (!(words >> word)) return false;
  std::size_t used = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == word.size() && std::isfinite(value);
}

void addTouch(std::vector<InputScript::Step>& steps, double ms, RawTouch::Phase phase, double x, double y) {
  steps.push_back({ms, InputScript::Step::Kind::Touch, RawTouch{phase, static_cast<float>(x), static_cast<float>(y)}});
}

}  // namespace

InputScript::Error::Error(int line, const std::string& text)
    : std::invalid_argument("line " + std::to_string(line) + ": cannot read '" + text +
                            "' (expected '<ms> down|move|up|tap <x> <y>' or '<ms> back')"),
      _line(line) {}

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    words.str(line);
    words.clear();
    double ms = 0, x = 0, y = 0;
    std::string kind, rest;
    if (!readNumber(words, ms) || ms < 0 || !(words >> kind)) throw Error(number, line);
    const bool touch = kind == "down" || kind == "move" || kind == "up" || kind == "tap";
    if (touch && !(readNumber(words, x) && readNumber(words, y))) throw Error(number, line);
    if ((!touch && kind != "back") || words >> rest) throw Error(number, line);
    if (kind == "back") script._steps.push_back({ms, Step::Kind::Back, RawTouch{}});
    if (kind == "down" || kind == "tap") addTouch(script._steps, ms, RawTouch::Phase::Began, x, y);
    if (kind == "move") addTouch(script._steps, ms, RawTouch::Phase::Moved, x, y);
    if (kind == "up" || kind == "tap") addTouch(script._steps, ms, RawTouch::Phase::Ended, x, y);
  }
  return script;
}

void InputScript::schedule(HeadlessRuntime& runtime) const {
  for (const Step& step : _steps)
    runtime.setTimeout(step.ms, [&runtime, step] {
      if (step.kind == Step::Kind::Touch) {
        runtime.postTouch(step.touch);
        return;
      }
      runtime.postKeyDown(KeyData::BACK);
      runtime.postKeyUp(KeyData::BACK);
    });
}

}  // namespace pelloria::platform
