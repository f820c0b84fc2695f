/*
 * Loads files kept as raw bytes, refusing image descriptions on construction and reporting a final
 * failure before clearing itself.
 */
#include "core/assets/FileBinary.h"

#include <stdexcept>

#include "core/DebugTrace.h"

namespace pelloria {

namespace {

// Runs inside the base class initializer, so an image description throws before a BaseFile is
// built.
FileInfo checked(FileInfo file) {
  if (file.type() == FileInfo::IMAGE_TYPE) throw std::invalid_argument("type not implemented");
  return file;
}

}  // namespace

FileBinary::FileBinary(FileInfo file, std::shared_ptr<const FileSource> source)
    : BaseFile(checked(std::move(file)), std::move(source), false) {}

void FileBinary::giveUp(const std::string& error) {
  DebugTrace::write("ERROR:ERROR_LOAD + " + error + "-" + path());
  const auto self = shared_from_this();  // a listener may drop the last reference
  dispatchEventWith(platform::Event::ERROR);
  unload();
}

}  // namespace pelloria
