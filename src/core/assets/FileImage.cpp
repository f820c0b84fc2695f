#include "core/assets/FileImage.h"

#include "core/DebugTrace.h"
#include "core/ErrorLog.h"

namespace pelloria {

FileImage::FileImage(FileInfo file, std::shared_ptr<const FileSource> source)
    : BaseFile(std::move(file), std::move(source), true) {}

void FileImage::giveUp(const std::string& error) {
  DebugTrace::write("ERROR:ERROR_LOAD + " + error + "-" + path());
  ErrorLog::add(ERROR_LOAD_FILE + path());
  unload();
  const auto self = shared_from_this();
  dispatchEventWith(platform::Event::ERROR);
}

}  // namespace pelloria
