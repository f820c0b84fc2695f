#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/LevelFile.h"

namespace pelloria {

// The level file the build ships, as the binary reads it; null when it is refused.
inline std::shared_ptr<const LevelFile> shippedLevelFile() {
  std::ifstream in(std::string(PELLORIA_BINARY_DIR) + "/" + LevelFile::PATH);
  std::ostringstream text;
  text << in.rdbuf();
  return LevelFile::read(text.str()).file;
}

}  // namespace pelloria
