#pragma once

namespace pelloria {

class GlassSpace;

// The undo record of one glass object.
class GlassSpaceInfoHolder {
 public:
  void setInfoByGlassSpace(const GlassSpace* glass);

  bool doesGlassSpaceExist() const { return _doesGlassSpaceExist; }
  int col() const { return _col; }
  int row() const { return _row; }
  int numGlassLeft() const { return _numGlassLeft; }

 private:
  bool _doesGlassSpaceExist = false;
  int _col = 0;
  int _row = 0;
  int _numGlassLeft = 0;
};

}  // namespace pelloria
