/*
 * Collects resources created through the resource manager and turns their separate endings into
 * one event. Members are added first; load() then either reports completion at once or puts one
 * shared listener on the members, and onMemberEnded looks at the whole list whenever one
 * completes. The first error ends the list for good.
 */
#include "core/assets/LoaderResourceList.h"

#include "core/ErrorLog.h"
#include "core/assets/IResource.h"
#include "core/assets/IResourceManager.h"

namespace pelloria {

LoaderResourceList::LoaderResourceList(IResourceManager& resourceManager)
    : _resourceManager(resourceManager),
      _listener(platform::makeListener([this](platform::Event& event) { onMemberEnded(event); })) {}

// Members are shared and can outlive the list, while the listener captures this, so it has to come
// off them.
LoaderResourceList::~LoaderResourceList() { stopListening(); }

void LoaderResourceList::add(std::shared_ptr<IResource> resource) {
  // A null from createResource, given for an id without a factory, is left out so the loops need
  // no null check.
  if (resource) _listcreateResource.push_back(std::move(resource));
}

void LoaderResourceList::addStringFile(const std::string& path) { add(_resourceManager.createStringFile(path)); }
void LoaderResourceList::addImageFile(const std::string& path) { add(_resourceManager.createImageFile(path)); }
void LoaderResourceList::addBinaryFile(const std::string& path) { add(_resourceManager.createBinaryFile(path)); }
void LoaderResourceList::addResource(const std::string& id, const std::string& path, const LoaderArguments& extra) {
  add(_resourceManager.createResource(id, path, extra));
}

bool LoaderResourceList::isLoaded() const {
  // An empty list counts as loaded, and a dropped list is empty too, so the flag is what keeps a
  // failure from looking like success.
  if (_dropped) return false;
  for (const auto& resource : _listcreateResource)
    if (!resource->isLoaded()) return false;
  return true;
}

void LoaderResourceList::load() {
  // Works once; repeated calls are ignored, also after the list has ended.
  if (_load) return;
  _load = true;
  if (isLoaded()) {
    dispatchEventWith(platform::Event::COMPLETE);
    return;
  }
  for (const auto& resource : _listcreateResource) {
    resource->addEventListener(platform::Event::COMPLETE, _listener);
    resource->addEventListener(platform::Event::ERROR, _listener);
  }
}

void LoaderResourceList::stopListening() {
  for (const auto& resource : _listcreateResource) {
    resource->removeEventListener(platform::Event::COMPLETE, _listener);
    resource->removeEventListener(platform::Event::ERROR, _listener);
  }
}

void LoaderResourceList::onMemberEnded(platform::Event& event) {
  if (event.type() == platform::Event::ERROR) {
    // Must come before clear(), which would leave no members to unsubscribe from, and their later
    // endings would still arrive here.
    stopListening();
    _listcreateResource.clear();
    _dropped = true;
    dispatchEventWith(platform::Event::ERROR);
    return;
  }
  // With three members the first two completions return here and the third goes on.
  if (!isLoaded()) return;
  // A finished member reports again on every later load(), so the listener is removed to keep this
  // list to one report.
  stopListening();
  dispatchEventWith(platform::Event::COMPLETE);
}

std::shared_ptr<IResource> LoaderResourceList::getResource(const std::string& path) const {
  for (const auto& resource : _listcreateResource)
    if (resource->path() == path) return resource;
  ErrorLog::add(PATH_NOT_FOUNDED);
  return nullptr;
}

}  // namespace pelloria
