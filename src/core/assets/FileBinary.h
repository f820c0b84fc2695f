#pragma once

#include "core/assets/BaseFile.h"

namespace pelloria {

// A text (type 2) or binary (type 3) file; its content is the bytes read.
class FileBinary : public BaseFile {
 public:
  // Throws std::invalid_argument "type not implemented" for an image description.
  FileBinary(FileInfo file, std::shared_ptr<const FileSource> source);

 protected:
  void giveUp(const std::string& error) override;
};

}  // namespace pelloria
