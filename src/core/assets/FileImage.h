#pragma once

#include "core/assets/BaseFile.h"

namespace pelloria {

// An image file (type 1); its content is the decoded straight-alpha picture. A picture the
// decoder refuses is an error, never a stand-in.
class FileImage : public BaseFile {
 public:
  static constexpr const char* ERROR_LOAD_FILE = "error load file, path ";

  FileImage(FileInfo file, std::shared_ptr<const FileSource> source);

 protected:
  void giveUp(const std::string& error) override;
};

}  // namespace pelloria
