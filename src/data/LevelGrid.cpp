/*
 * Cuts text lines to a common width and answers lookups by column and row, testing the bounds
 * before a line is indexed.
 */
#include "data/LevelGrid.h"

namespace pelloria {
namespace {

int firstLineLength(const std::vector<std::string>& lines) {
  return lines.empty() ? 0 : static_cast<int>(lines.front().size());
}

}  // namespace

LevelGrid::LevelGrid(std::vector<std::string> lines) : LevelGrid(lines, firstLineLength(lines)) {}

LevelGrid::LevelGrid(std::vector<std::string> lines, int cols) : _lines(std::move(lines)), _cols(cols) {
  // Shorter lines are not padded: with _cols 5, "abcdefg" becomes "abcde" but "abc" keeps 3
  // characters, so its column 4 is contained yet has no character.
  for (std::string& line : _lines)
    if (static_cast<int>(line.size()) > _cols) line.resize(_cols);
}

bool LevelGrid::contains(int col, int row) const { return col >= 0 && col < _cols && row >= 0 && row < rows(); }

bool LevelGrid::hasCharacter(int col, int row) const {
  return contains(col, row) && col < static_cast<int>(_lines[row].size());
}

char LevelGrid::at(int col, int row) const { return hasCharacter(col, row) ? _lines[row][col] : '\0'; }

}  // namespace pelloria
