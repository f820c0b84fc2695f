#pragma once

#include "core/assets/FileContent.h"
#include "core/assets/IResource.h"

namespace pelloria {

class FileInfo;

// One of the application's files as a resource; its path is the url read.
class IFile : public IResource {
 public:
  // Null after unload().
  virtual const FileInfo* file() const = 0;
  virtual double bytesLoaded() const = 0;
  virtual double bytesTotal() const = 0;
  virtual const FileContent& content() const = 0;
  // Hands the content over and leaves the file without it, so no second copy is held.
  virtual FileContent takeContent() = 0;
};

}  // namespace pelloria
