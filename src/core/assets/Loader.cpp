/*
 * Ends a load on behalf of the derived loaders, which call loadComplete or loadError once their
 * own work is over.
 */
#include "core/assets/Loader.h"

#include <stdexcept>

namespace pelloria {

Loader::Loader(IFileManager& fileManager, std::string resourceId, std::string path)
    : _resourceId(std::move(resourceId)), _path(std::move(path)), _fileManager(fileManager) {}

void Loader::load() { throw std::logic_error(MUST_BE_OVERRIDDEN); }

void Loader::loadComplete() {
  _progress = 1;
  dispatchEventWith(COMPLETE_LOAD);
}

void Loader::loadError(std::string why) {
  // Stored before the dispatch, so a listener can already read lastError().
  _error = std::move(why);
  dispatchEventWith(ERROR_LOAD);
}

}  // namespace pelloria
