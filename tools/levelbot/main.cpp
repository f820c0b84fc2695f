// levelbot: plays the shipped levels without a display.
//   levelbot --level N [--bonus] [--hard] --seed S [--player P] [--cap M] [--app DIR]
//       one game: the outcome, the moves used and the goals left
//   levelbot --all --seeds N [--player P] [--jobs J] [--cap M] [--app DIR] [--csv FILE]
//       every level on seeds 1 to N: the player's table as CSV, its shortfalls on stderr
//   levelbot --check FILE [--seeds N]
//       the level file's faults, one per line, each level built on seeds 1 to N (3); exit status 1
//       when there are any
// P is "strong" (the default) or "person". Bad arguments stop with exit status 2.
#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LevelBot.h"
#include "LevelDesignRules.h"
#include "LevelReport.h"
#include "LevelSurvey.h"
#include "core/DebugTrace.h"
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

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// The file as the game reads it, or null with the reason printed.
std::shared_ptr<const LevelFile> readLevelFile(const std::string& path, std::string& text) {
  if (!readText(path, text)) {
    std::cerr << "levelbot: cannot read " << path << "\n";
    return nullptr;
  }
  auto read = LevelFile::read(text);
  if (!read.ok()) std::cerr << "levelbot: " << path << ": " << read.error << "\n";
  return read.file;
}

std::shared_ptr<const LevelFile> readLevelFile(const std::string& path) {
  std::string text;
  return readLevelFile(path, text);
}

constexpr int CHECK_SEEDS = 3;  // enough to catch a board that merges often; a designer asks for more

// The builds read the level file from an application folder: a fresh one holds the file checked.
std::vector<std::string> buildFaults(const std::string& text, const LevelFile& file, int seeds) {
  std::string folder = (std::filesystem::temp_directory_path() / "levelbot-check-XXXXXX").string();
  if (!mkdtemp(folder.data())) return {"cannot make a folder to build the levels in"};
  std::filesystem::create_directories((std::filesystem::path(folder) / LevelFile::PATH).parent_path());
  std::vector<std::string> faults;
  if (writeText(folder + "/" + LevelFile::PATH, text)) faults = LevelDesignRules::buildFaults(folder, file, seeds);
  else faults = {"cannot write the level file to build the levels"};
  std::filesystem::remove_all(folder);
  return faults;
}

int check(const std::string& path, int seeds) {
  std::string text;
  const auto file = readLevelFile(path, text);
  if (!file) return 1;
  auto faults = LevelDesignRules::faults(*file);
  for (auto& fault : buildFaults(text, *file, seeds)) faults.push_back(std::move(fault));
  for (const auto& fault : faults) std::cout << fault << "\n";
  return faults.empty() ? 0 : 1;
}

int playOne(const LevelBot::Options& options) {
  const auto file = readLevelFile(options.world.applicationDirectory + "/" + LevelFile::PATH);
  if (!file) return 1;
  const BoardPlayWorld::Options& world = options.world;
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

int survey(const LevelSurvey::Options& options, const std::string& csvPath) {
  const auto file = readLevelFile(options.applicationDirectory + "/" + LevelFile::PATH);
  if (!file) return 1;
  const LevelReport report(*file, LevelSurvey::run(*file, options), options.player);
  if (!csvPath.empty() && !writeText(csvPath, report.csv())) return usage("cannot write " + csvPath);
  if (csvPath.empty()) std::cout << report.csv();
  for (const auto& shortfall : report.shortfalls()) std::cerr << shortfall << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DebugTrace::setSink([](const std::string&) {});  // missing pictures and the like: no display here
  LevelBot::Options game{.world = {.applicationDirectory = PELLORIA_APPLICATION_DIR}};
  LevelSurvey::Options all{.applicationDirectory = PELLORIA_APPLICATION_DIR,
                           .jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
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
    else if (arg == "--app") game.world.applicationDirectory = all.applicationDirectory = value;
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
  if (isAll) return survey(all, csvPath);
  if (!hasLevel || !hasSeed) return usage("--level and --seed, or --all, are required");
  return playOne(game);
}
