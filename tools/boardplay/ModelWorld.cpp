#include "ModelWorld.h"

#include <fstream>
#include <iterator>

#include "GameOnModel.h"
#include "data/LevelFile.h"
#include "engine/utils/LevelPlanReader.h"

namespace pelloria {

std::shared_ptr<const LevelFile> ModelWorld::readLevels(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return nullptr;
  }
  LevelFile::ReadResult read = LevelFile::read(std::string{std::istreambuf_iterator<char>(in), {}});
  if (!read.ok()) error = path + ": " + read.error;
  return read.file;
}

ModelWorld::ModelWorld(const Options& options) : _options(options), _random(options.seed) {
  // A fresh player's record takes one of the rules' draws as the game starts, before the first
  // level is built: that draw keeps its place, or every game would change.
  _random.next();
  startLevel(options.level);
}

void ModelWorld::startLevel(int level) {
  _board = std::make_unique<Table>(*this);
  _error.clear();
  _level = LevelPlanReader::find(*_options.levels, level, _options.isBonus, _error);
  _running.start(_level ? LevelPlanReader::lessonOf(_level->fueLevelID) : LessonRules::Lesson::None);
  if (_level) {
    LevelPlanReader::setGrid(_board->grid, *_level);
    _board->game.build(LevelPlanReader::planOf(*_level, _board->grid.cols(), _board->grid.rows()));
  }
  _board->game.ready();
}

int ModelWorld::movesAllowed() const {
  if (!_level) return 0;
  return _options.isHardMode ? _level->numHardMovesAllowed : _level->numMovesAllowed;
}

BoardPlayDriver ModelWorld::driver() {
  return BoardPlayDriver(std::make_shared<GameOnModel>(_board->game, _board->grid));
}

void ModelWorld::Level::start(LessonRules::Lesson lesson) {
  _lesson = lesson;
  _moves = 0;
  _mamaMatches = 0;
}

}  // namespace pelloria
