/*
 * Copies a glass object's cell and remaining count for undo; a null pointer records only its
 * absence.
 */
#include "engine/GlassSpaceInfoHolder.h"

#include "engine/objects/GlassSpace.h"

namespace pelloria {

void GlassSpaceInfoHolder::setInfoByGlassSpace(const GlassSpace* glass) {
  _doesGlassSpaceExist = glass != nullptr;
  if (!glass) return;
  _col = glass->col();
  _row = glass->row();
  _numGlassLeft = glass->numGlassLeft();
}

}  // namespace pelloria
