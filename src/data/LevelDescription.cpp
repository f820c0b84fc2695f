/*
 * Turns a glass letter into its strength, giving 0 without a glass grid.
 */
#include "data/LevelDescription.h"

namespace pelloria {

int LevelDescription::glassStrengthAt(int col, int row) const {
  if (!glassSpaces) return 0;
  switch (glassSpaces->at(col, row)) {
    case 's': return 1;
    case 'S': return 2;
    default: return 0;
  }
}

}  // namespace pelloria
