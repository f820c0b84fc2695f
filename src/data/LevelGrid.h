#pragma once

#include <string>
#include <vector>

namespace pelloria {

// A grid picture of the level file: line r is row r, character c of a line is column c. A
// cell past the end of a shorter line reads as '\0'; so does every cell outside the grid.
class LevelGrid {
 public:
  // As wide as its first line; characters past that width are dropped.
  explicit LevelGrid(std::vector<std::string> lines);
  // Over the columns of another grid (the glass picture over the layout's).
  LevelGrid(std::vector<std::string> lines, int cols);

  int cols() const { return _cols; }
  int rows() const { return static_cast<int>(_lines.size()); }
  bool contains(int col, int row) const;
  bool hasCharacter(int col, int row) const;  // inside the grid and inside its own line
  char at(int col, int row) const;

 private:
  std::vector<std::string> _lines;
  int _cols;
};

}  // namespace pelloria
