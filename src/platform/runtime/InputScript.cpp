/*
 * Turns lines of text into timed touches and back-key presses and hands them to a headless runtime
 * as timers. read loads a bounded file and passes its text to parse, which checks each line word
 * by word and throws an Error at the first one it cannot take, so no partly read script is
 * returned. schedule then sets one timeout per step, and that timeout posts input just as a window
 * would.
 */
#include "platform/runtime/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/runtime/DecimalText.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::platform {

namespace {

constexpr std::size_t SHOWN_BYTES = 80;

// A time: the whole word in plain decimal.
bool readTime(std::istringstream& words, double& value) {
  // The word is taken whole and then converted, so "12px" is refused rather than read as 12 with
  // "px" left over.
  std::string word;
  if (!(words >> word)) return false;
  const auto number = plainDecimal(word);
  if (number) value = *number;
  return number.has_value();
}

// A stage coordinate: plain decimal with an optional minus, finite as the float the touch keeps.
bool readCoordinate(std::istringstream& words, double& value) {
  std::string word;
  if (!(words >> word)) return false;
  const bool negative = word.starts_with('-');
  // One minus is stripped here because plainDecimal takes no sign; "--5" still fails on the second
  // one.
  const auto number = plainDecimal(std::string_view(word).substr(negative ? 1 : 0));
  // "1e39" is a finite double but too large for a float, and the later cast needs a value in
  // range.
  if (!number || *number > std::numeric_limits<float>::max()) return false;
  value = negative ? -*number : *number;
  return true;
}

// A line as an error quotes it: its first 80 bytes, not cutting a UTF-8 sequence, with control
// characters as \xNN.
std::string shown(const std::string& line) {
  std::size_t cut = std::min(line.size(), SHOWN_BYTES);
  // line[cut] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut falls
  // inside a character and moves back: with a two-byte character at bytes 79 and 80, the cut goes
  // from 80 to 79. Three steps back reach the start of the longest UTF-8 sequence.
  for (int back = 0; cut < line.size() && back < 3 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  std::string out;
  for (const char c : std::string_view(line).substr(0, cut)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Room for the backslash, the x, two hex digits and the terminating zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return cut < line.size() ? out + "..." : out;
}

void addTouch(std::vector<InputScript::Step>& steps, double ms, RawTouch::Phase phase, double x, double y) {
  steps.push_back({ms, InputScript::Step::Kind::Touch, RawTouch{phase, static_cast<float>(x), static_cast<float>(y)}});
}

}  // namespace

InputScript::Error::Error(int line, const std::string& text)
    : std::invalid_argument("line " + std::to_string(line) + ": cannot read '" + shown(text) +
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
    // Looking at the first word used it up, so the line is read again from its start. clear() is
    // needed as well: a one-word line has already set the end-of-file flag, which would fail every
    // later read.
    words.str(line);
    words.clear();
    double ms = 0, x = 0, y = 0;
    std::string kind, rest;
    if (!readTime(words, ms) || !(words >> kind)) throw Error(number, line);
    const bool touch = kind == "down" || kind == "move" || kind == "up" || kind == "tap";
    if (touch && !(readCoordinate(words, x) && readCoordinate(words, y))) throw Error(number, line);
    // A word left over after a complete form, as in "100 back now", makes the line malformed.
    if ((!touch && kind != "back") || words >> rest) throw Error(number, line);
    if (kind == "back") script._steps.push_back({ms, Step::Kind::Back, RawTouch{}});
    if (kind == "down" || kind == "tap") addTouch(script._steps, ms, RawTouch::Phase::Began, x, y);
    if (kind == "move") addTouch(script._steps, ms, RawTouch::Phase::Moved, x, y);
    // A tap adds two steps with the same time, Began before Ended; timers due together fire in the
    // order of creation, which keeps them so.
    if (kind == "up" || kind == "tap") addTouch(script._steps, ms, RawTouch::Phase::Ended, x, y);
  }
  return script;
}

InputScript InputScript::read(const std::string& path) {
  std::error_code error;
  // On Linux a folder can open as a stream and fail later at the read, so it is told apart first.
  // A failed check counts as no folder and leaves the error to the opening below.
  if (std::filesystem::is_directory(path, error)) throw std::invalid_argument("'" + path + "' is a folder");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::invalid_argument("'" + path + "' cannot be read");
  // Read one byte past the cap, so an endless source (/dev/zero, a pipe) is refused, not held.
  std::string text(MAX_BYTES + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, and gcount() gives the bytes that really
  // came.
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > MAX_BYTES)
    throw std::invalid_argument("'" + path + "' is larger than " + std::to_string(MAX_BYTES) + " bytes");
  return parse(text);
}

// Times count from the runtime's clock at this call, so call it before time moves. The steps are
// copied into the timers, and the script may go away afterwards. Timers fire after a frame's input
// phase: at 60 frames per second a step at 110 ms is posted in the frame at 116.667 ms and
// delivered in the one at 133.333 ms.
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
