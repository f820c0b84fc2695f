// boardplay: builds one level with seeded draws and plays drags on it, printing the board after
// each. Same arguments, same bytes.
//   boardplay --level N [--bonus] [--hard] --seed S [--json] [--app DIR] [--png FILE] DRAG...
//   DRAG: "c,r:RRD" (one-cell finger steps from that cell's centre; a final "!" releases in
//   the undo area, a final "." keeps the finger down, last drag only) or "undo".
//   --png draws the board as the software renderer paints it --png-after seconds (0.8) after
//   the last drag's release (or, held, its last step), which is then not settled.
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "ModelWorld.h"
#include "core/DebugTrace.h"
#include "data/LevelFile.h"

namespace {

int usage(const std::string& problem) {
  std::cerr << "boardplay: " << problem << "\n"
            << "usage: boardplay --level N [--bonus] [--hard] --seed S [--json] [--app DIR] [--png FILE [--png-after S]] DRAG...\n";
  return 2;
}

template <class Number>
bool parse(std::string_view text, Number& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelloria;
  // Developer traces (missing pictures and the like) stay off the board's output.
  DebugTrace::setSink([](const std::string& line) { std::cerr << line << "\n"; });
  BoardPlayWorld::Options options{.applicationDirectory = PELLORIA_APPLICATION_DIR};
  bool hasLevel = false;
  bool hasSeed = false;
  bool asJson = false;
  std::string picture;
  double pictureAfter = 0.8;
  std::vector<BoardPlayDriver::Drag> drags;
  std::vector<std::string> dragTexts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--level" || arg == "--seed" || arg == "--app" || arg == "--png" || arg == "--png-after") {
      if (!hasValue) return usage(std::string(arg) + " needs a value");
      const std::string_view value = argv[++i];
      if (arg == "--app") options.applicationDirectory = value;
      else if (arg == "--png") picture = value;
      else if (arg == "--png-after") {
        if (!parse(value, pictureAfter) || pictureAfter < 0)
          return usage("--png-after takes seconds, not \"" + std::string(value) + "\"");
      }
      else if (arg == "--level" ? !(hasLevel = parse(value, options.level)) : !(hasSeed = parse(value, options.seed)))
        return usage(std::string(arg) + " takes a whole number, not \"" + std::string(value) + "\"");
    } else if (arg == "--bonus") {
      options.isBonus = true;
    } else if (arg == "--hard") {
      options.isHardMode = true;
    } else if (arg == "--json") {
      asJson = true;
    } else {
      std::string error;
      const auto drag = BoardPlayDriver::parseDrag(arg, error);
      if (!drag) return usage(error);
      if (!drags.empty() && drags.back().isHeld) return usage("only the last drag can be held");
      drags.push_back(*drag);
      dragTexts.emplace_back(arg);
    }
  }
  if (!hasLevel || !hasSeed) return usage("--level and --seed are required");
  // The game is played on the model; only a picture needs the board on screen.
  std::shared_ptr<const LevelFile> levels;
  std::optional<ModelWorld> game;
  std::optional<BoardPlayWorld> drawn;
  std::string problem;
  if (picture.empty()) {
    levels = ModelWorld::readLevels(options.applicationDirectory + "/" + LevelFile::PATH, problem);
    if (levels)
      problem = game.emplace(ModelWorld::Options{.levels = levels.get(), .level = options.level,
                                                 .isBonus = options.isBonus, .isHardMode = options.isHardMode,
                                                 .seed = options.seed})
                    .error();
  } else {
    options.isDrawn = true;
    problem = drawn.emplace(options).error();
  }
  if (!problem.empty()) {
    std::cerr << "boardplay: " << problem << "\n";
    return 1;
  }
  BoardPlayDriver driver = game ? game->driver() : drawn->driver();
  nlohmann::json steps = nlohmann::json::array();
  const auto show = [&](const std::string& title) {
    if (asJson) {
      auto step = driver.json();
      step["after"] = title;
      steps.push_back(std::move(step));
    } else {
      std::cout << "== " << title << "\n" << driver.text();
    }
  };
  show("build");
  for (std::size_t i = 0; i < drags.size(); ++i) {
    if (!picture.empty() && i + 1 == drags.size()) {
      driver.touch(drags[i]);
      driver.run(pictureAfter);
    } else {
      driver.play(drags[i]);
    }
    show(dragTexts[i]);
  }
  if (asJson) std::cout << steps.dump(1) << "\n";
  if (drawn && !drawn->savePicture(picture)) {
    std::cerr << "boardplay: " << drawn->error() << "\n";
    return 1;
  }
  return 0;
}
