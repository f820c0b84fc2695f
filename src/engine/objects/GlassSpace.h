#pragma once

#include <memory>

#include "engine/objects/GridObject.h"

namespace pelloria {

// Glass of strength 1 or 2 lying on one cell, drawn in front of the tiles. At 0 it draws
// nothing and the board removes it.
class GlassSpace : public GridObject {
 public:
  static constexpr double GLASS_SCALE = 0.97;
  static constexpr int MAX_STRENGTH = 2;

  static std::shared_ptr<GlassSpace> create(Services services) {
    return std::shared_ptr<GlassSpace>(new GlassSpace(std::move(services)));
  }

  void initialize(int col, int row, int strength);
  // A strength outside 1 to 2 draws nothing.
  void redrawBody();
  // The strength left.
  int takeOneDamage();
  int numGlassLeft() const { return _numGlassLeft; }
  void destroy() override;

 protected:
  using GridObject::GridObject;

 private:
  int _numGlassLeft = 0;
};

}  // namespace pelloria
