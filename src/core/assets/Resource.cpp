/*
 * Runs a loader once and passes its end on as the resource's own COMPLETE or ERROR event. The
 * first load() attaches the listeners and starts the loader; later calls only repeat a known
 * outcome.
 */
#include "core/assets/Resource.h"

#include "core/assets/ILoader.h"
#include "core/assets/Loader.h"

namespace pelloria {

Resource::Resource(std::shared_ptr<ILoader> loader)
    : _loader(std::move(loader)),
      _completeListener(platform::makeListener([this](platform::Event&) { onLoaderEnded(false); })),
      _errorListener(platform::makeListener([this](platform::Event&) { onLoaderEnded(true); })) {}

Resource::~Resource() = default;

const std::string& Resource::path() const { return _loader->path(); }
const std::string& Resource::resourceId() const { return _loader->resourceId(); }
double Resource::progress() const { return _loader->progress(); }

void Resource::load() {
  if (_create) {
    // While the loader is still running nothing is sent: its end will report to everyone
    // listening. A failed load is not tried again, its ERROR is repeated.
    if (_isLoaded) report();
    return;
  }
  _create = true;
  _loader->addEventListener(Loader::COMPLETE_LOAD, _completeListener);
  _loader->addEventListener(Loader::ERROR_LOAD, _errorListener);
  _loader->load();
}

void Resource::onLoaderEnded(bool failed) {
  _isLoaded = true;
  _error = failed;
  report();
}

void Resource::report() {
  const auto self = shared_from_this();  // a listener may drop the last reference
  dispatchEventWith(_error ? platform::Event::ERROR : platform::Event::COMPLETE);
}

}  // namespace pelloria
