#pragma once

#include <memory>

#include "core/assets/IResource.h"

namespace pelloria {

class ILoader;

// A loader as a resource: loaded once, its outcome reported again to every later load().
class Resource : public IResource {
 public:
  explicit Resource(std::shared_ptr<ILoader> loader);
  ~Resource() override;

  const std::string& path() const override;
  const std::string& resourceId() const override;
  bool isLoaded() const override { return _isLoaded; }
  double progress() const override;
  void load() override;
  // The loader keeps what it loaded.
  void unload() override {}

  bool failed() const { return _error; }
  const std::shared_ptr<ILoader>& loader() const { return _loader; }

 protected:
  std::shared_ptr<ILoader> _loader;

 private:
  void onLoaderEnded(bool failed);
  void report();

  bool _create = false;
  bool _isLoaded = false;
  bool _error = false;
  platform::Listener _completeListener;
  platform::Listener _errorListener;
};

}  // namespace pelloria
