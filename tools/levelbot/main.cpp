// levelbot: plays the shipped levels without a display.
//   levelbot --level N [--bonus] [--hard] --seed S [--player P] [--cap M] [--app DIR]
//       one game: the outcome, the moves used and the goals left
//   levelbot --all --seeds N [--player P] [--jobs J] [--cap M] [--app DIR] [--csv FILE]
//       every level on seeds 1 to N: the player's table as CSV, its shortfalls on stderr
//   levelbot --check FILE [--seeds N]
//       the level file's faults, one per line, each level built on seeds 1 to N (3); exit status 1
//       when there are any
// P is "strong" (the default) or "person". Bad arguments stop with exit status 2.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LevelBot.h"
#include "LevelDesignRules.h"
#include "LevelReport.h"
#include "LevelSurvey.h"
#include "data/LevelFile.h"

namespace {

using namespace pelloria;

int usage(const std::string& problem) {
  std::cerr << "levelbot: " << problem << "\n"
            << "usage: levelbot --level N [--bonus] [--hard] --seed S [--player strong|person] [--cap M] [--app DIR]\n"
            << "       levelbot --all --seeds N [--player strong|person] [--jobs J] [--cap M] [--app DIR] [--csv FILE]\n"
            << "       levelbot --check FILE [--seeds N]\n";
  return 2;
}

template <class Number>
bool parse(std::string_view text, Number& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size();
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// The file as the game reads it, or null with the reason printed.
std::shared_ptr<const LevelFile> readLevelFile(const std::string& path) {
  std::string error;
  auto file = ModelWorld::readLevels(path, error);
  if (!file) std::cerr << "levelbot: " << error << "\n";
  return file;
}

constexpr int CHECK_SEEDS = 3;  // enough to catch a board that merges often; a designer asks for more

int check(const std::string& path, int seeds) {
  const auto file = readLevelFile(path);
  if (!file) return 1;
  auto faults = LevelDesignRules::faults(*file);
  for (auto& fault : LevelDesignRules::buildFaults(*file, seeds)) faults.push_back(std::move(fault));
  for (const auto& fault : faults) std::cout << fault << "\n";
  return faults.empty() ? 0 : 1;
}

int playOne(LevelBot::Options options, const std::string& applicationDirectory) {
  const auto file = readLevelFile(applicationDirectory + "/" + LevelFile::PATH);
  if (!file) return 1;
  options.world.levels = file.get();
  const ModelWorld::Options& world = options.world;
  if (world.level < 1 || world.level >= file->numLevels(world.isBonus))
    return usage(std::string(world.isBonus ? "bonus level " : "level ") + std::to_string(world.level) +
                 " is not in the level file, which has " + (world.isBonus ? "bonus levels" : "levels") + " 1 to " +
                 std::to_string(file->numLevels(world.isBonus) - 1));
  const auto game = LevelBot::play(options);
  if (!game.error.empty()) {
    std::cerr << "levelbot: " << game.error << "\n";
    return 1;
  }
  std::cout << (world.isBonus ? "bonus level " : "level ") << world.level << (world.isHardMode ? " hat" : " regular")
            << " seed " << world.seed << ": ";
  if (game.isScripted) {
    std::cout << "left to its tutorial's script\n";
    return 0;
  }
  std::cout << (game.won ? "won" : "lost") << " after " << game.movesUsed << " moves, goals left: "
            << (game.goalsLeft.empty() ? "none" : game.goalsLeft) << "\n";
  return 0;
}

int survey(const LevelSurvey::Options& options, const std::string& applicationDirectory, const std::string& csvPath) {
  const auto file = readLevelFile(applicationDirectory + "/" + LevelFile::PATH);
  if (!file) return 1;
  const LevelReport report(*file, LevelSurvey::run(*file, options), options.player);
  if (!csvPath.empty() && !writeText(csvPath, report.csv())) return usage("cannot write " + csvPath);
  if (csvPath.empty()) std::cout << report.csv();
  for (const auto& shortfall : report.shortfalls()) std::cerr << shortfall << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string applicationDirectory = PELLORIA_APPLICATION_DIR;
  LevelBot::Options game;
  LevelSurvey::Options all{.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
  bool hasLevel = false;
  bool hasSeed = false;
  bool isAll = false;
  bool hasSeeds = false;
  std::string csvPath;
  std::string checkPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--all" || arg == "--bonus" || arg == "--hard") {
      (arg == "--all" ? isAll : arg == "--bonus" ? game.world.isBonus : game.world.isHardMode) = true;
      continue;
    }
    if (i + 1 >= argc) return usage(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    bool isNumber = true;
    if (arg == "--check") checkPath = value;
    else if (arg == "--app") applicationDirectory = value;
    else if (arg == "--csv") csvPath = value;
    else if (arg == "--player") {
      const auto player = LevelBot::playerNamed(value);
      if (!player) return usage("--player is \"strong\" or \"person\", not \"" + value + "\"");
      game.player = all.player = *player;
    }
    else if (arg == "--level") isNumber = hasLevel = parse(value, game.world.level);
    else if (arg == "--seed") isNumber = hasSeed = parse(value, game.world.seed);
    else if (arg == "--seeds") isNumber = hasSeeds = parse(value, all.seeds) && all.seeds > 0;
    else if (arg == "--jobs") isNumber = parse(value, all.jobs) && all.jobs > 0;
    else if (arg == "--cap") isNumber = parse(value, all.moveCap) && (game.moveCap = all.moveCap) > 0;
    else return usage("unknown argument \"" + std::string(arg) + "\"");
    if (!isNumber) return usage(std::string(arg) + " takes a positive whole number, not \"" + value + "\"");
  }
  if (!checkPath.empty()) return check(checkPath, hasSeeds ? all.seeds : CHECK_SEEDS);
  if (isAll) return survey(all, applicationDirectory, csvPath);
  if (!hasLevel || !hasSeed) return usage("--level and --seed, or --all, are required");
  return playOne(game, applicationDirectory);
}
