#pragma once

#include <memory>
#include <string>

#include "core/assets/ILoader.h"

namespace pelloria {

class IFileManager;

// The base of every loader: the id of its factory, the path it loads and its progress.
class Loader : public ILoader {
 public:
  static constexpr const char* COMPLETE_LOAD = "completeLoad";
  static constexpr const char* ERROR_LOAD = "errorLoad";
  static constexpr const char* MUST_BE_OVERRIDDEN = "Error: must be overridden";

  Loader(IFileManager& fileManager, std::string resourceId, std::string path);

  const std::string& resourceId() const override { return _resourceId; }
  const std::string& path() const override { return _path; }
  double progress() const override { return _progress; }
  // Throws std::logic_error: a loader does its own loading.
  void load() override;
  const std::string& lastError() const override { return _error; }

 protected:
  void loadComplete();
  void loadError(std::string why);
  // Takes over a read that has ended. On a failure the read is unloaded, the load fails with
  // `why` and the result is null.
  template <class Read>
  std::shared_ptr<Read> takeRead(std::shared_ptr<Read>& read, bool failed, std::string why) {
    auto taken = std::move(read);
    if (!failed) return taken;
    taken->unload();
    loadError(std::move(why));
    return nullptr;
  }

  std::string _resourceId;
  std::string _path;
  double _progress = 0;
  IFileManager& _fileManager;
  std::string _error;
};

}  // namespace pelloria
