#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/assets/FileContent.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileSource.h"
#include "core/assets/IFile.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

// What both file kinds share: the description, the request through the file source and the
// three attempts. Every load() of a file that has not been unloaded starts a fresh request (one
// still in flight is dropped), so a file reports the outcome of its latest request; restores
// rely on it.
class BaseFile : public IFile {
 public:
  static constexpr int MAX_ERROR_LOADED = 3;
  static constexpr const char* RESOURCE_ID = "BaseFile";

  const std::string& path() const override;
  const std::string& resourceId() const override;
  bool isLoaded() const override { return _isLoaded; }
  double progress() const override { return _bytesTotal > 0 ? _bytesLoaded / _bytesTotal : 0; }
  void load() override;
  void unload() override;
  const FileInfo* file() const override { return _file ? &*_file : nullptr; }
  double bytesLoaded() const override { return _bytesLoaded; }
  double bytesTotal() const override { return _bytesTotal; }
  const FileContent& content() const override { return _content; }
  FileContent takeContent() override { return std::exchange(_content, {}); }

 protected:
  BaseFile(FileInfo file, std::shared_ptr<const FileSource> source, bool decodesImage);

  // The third failure; `error` names the url and the reason.
  virtual void giveUp(const std::string& error) = 0;
  // After a success, before "complete" is dispatched.
  virtual void onLoaded() {}

  std::optional<FileInfo> _file;
  bool _isLoaded = false;
  double _bytesLoaded = 0;
  double _bytesTotal = 0;
  int _countErrorLoaded = 0;
  FileContent _content;

 private:
  void request();
  void onOutcome(int requestNumber, FileSource::Outcome outcome);

  std::shared_ptr<const FileSource> _source;
  bool _decodesImage;
  std::string _url;  // kept after unload() for path()
  int _request = 0;  // a newer request or unload() silences the older ones
  platform::OwnerToken _token;
};

}  // namespace pelloria
