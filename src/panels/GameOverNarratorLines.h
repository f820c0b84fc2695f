#pragma once

#include <array>

namespace pelloria {

// What the narrator says on the end-of-level popup after a win: a pose of Narrator, a text of
// one to four lines in printable ASCII (the bitmap fonts hold nothing else), and a tag for the
// achievement rules ("" for none).
struct GameOverNarratorLines {
  struct Entry {
    const char* pose;
    const char* text;
    const char* tag = "";
  };
  static constexpr int NUM_LINES = 69;
  static constexpr const char* TAG_HAIKU = "Haiku";
  static constexpr const char* TAG_MARRY_CAKE = "MarryCake";

  static const std::array<Entry, NUM_LINES>& lines();
  // Levels 3 and 10.
  static const Entry& undoTip();
  // Levels 5 and 12.
  static const Entry& dragOffTip();
};

}  // namespace pelloria
