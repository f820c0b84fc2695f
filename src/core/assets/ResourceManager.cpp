/*
 * Makes resources from registered factories and limits how many the manager loads at once. An id
 * selects a loader factory, the loader is wrapped in a resource, and the resource enters the
 * loading queue or, when that is full, the pending queue. initiateQueueLoading starts the admitted
 * ones; after that, each end frees a place and starts the oldest pending resource. initialize must
 * come first, since it registers the built-in file factories.
 */
#include "core/assets/ResourceManager.h"

#include <algorithm>

#include "core/ErrorLog.h"
#include "core/assets/IFileManager.h"
#include "core/assets/LoaderFile.h"
#include "core/assets/LoaderResourceList.h"

namespace pelloria {

namespace {

class ResourceFactoryBase : public IResourceFactory {
 public:
  std::shared_ptr<IResource> create(std::shared_ptr<ILoader> loader) override {
    return std::make_shared<Resource>(std::move(loader));
  }
};

}  // namespace

ResourceManager::ResourceManager(std::shared_ptr<IFileManager> fileManager)
    : _fileManager(std::move(fileManager)),
      _endListener(platform::makeListener([this](platform::Event& event) { onResourceEnded(event); })) {}

ResourceManager::~ResourceManager() = default;

void ResourceManager::initialize() {
  _loadingQueue.clear();
  _pendingQueue.clear();
  _listFactoryLoader.clear();
  _listFactoryResource.clear();
  _resourceFactoryBase = std::make_shared<ResourceFactoryBase>();
  const auto files = std::make_shared<ResourceFactoryFile>();
  registeredFactory(FACTORY_STRING, std::make_shared<LoaderFactoryString>(*_fileManager), files);
  registeredFactory(FACTORY_IMAGE, std::make_shared<LoaderFactoryImage>(*_fileManager), files);
  registeredFactory(FACTORY_BINARY, std::make_shared<LoaderFactoryBinary>(*_fileManager), files);
}

void ResourceManager::destroy() {
  // _endListener calls into this manager, so it is taken off the resources still loading, which
  // others may keep alive.
  for (const auto& resource : _loadingQueue) {
    resource->removeEventListener(platform::Event::COMPLETE, _endListener);
    resource->removeEventListener(platform::Event::ERROR, _endListener);
  }
  _loadingQueue.clear();
  _pendingQueue.clear();
  _listFactoryLoader.clear();
  _listFactoryResource.clear();
  _resourceFactoryBase.reset();
}

void ResourceManager::registeredFactory(const std::string& id, std::shared_ptr<ILoaderFactory> loaderFactory,
                                        std::shared_ptr<IResourceFactory> resourceFactory) {
  _listFactoryLoader[id] = std::move(loaderFactory);
  _listFactoryResource[id] = std::move(resourceFactory);
}

std::shared_ptr<IResource> ResourceManager::createStringFile(const std::string& path) {
  return make(FACTORY_STRING, path, {});
}
std::shared_ptr<IResource> ResourceManager::createImageFile(const std::string& path) {
  return make(FACTORY_IMAGE, path, {});
}
std::shared_ptr<IResource> ResourceManager::createBinaryFile(const std::string& path) {
  return make(FACTORY_BINARY, path, {});
}

std::shared_ptr<IResource> ResourceManager::createResource(const std::string& id, const std::string& path,
                                                           const LoaderArguments& extra) {
  if (!hasFactory(id)) {
    ErrorLog::add(FACTORY_NOT_REGISTERED);
    return nullptr;
  }
  // A resource still queued under the same path and id is shared. Once it has ended it is in
  // neither queue, and a new request makes a new resource.
  for (const auto* queue : {&_loadingQueue, &_pendingQueue})
    for (const auto& resource : *queue)
      if (resource->path() == path && resource->resourceId() == id) return resource;
  return make(id, path, extra);
}

std::shared_ptr<IResource> ResourceManager::make(const std::string& id, const std::string& path,
                                                 const LoaderArguments& extra) {
  // at() throws for an unregistered id. createResource checks this beforehand; the three file
  // methods rely on initialize.
  return admit(_listFactoryLoader.at(id)->create(id, path, extra));
}

std::shared_ptr<IResource> ResourceManager::admit(std::shared_ptr<ILoader> loader) {
  // Looked up before the loader is moved away. An id without a resource factory yields null here,
  // and the base factory steps in.
  const auto& factory = _listFactoryResource[loader->resourceId()];
  auto resource = (factory ? factory : _resourceFactoryBase)->create(std::move(loader));
  // With a limit of 10, twelve requests in a row put ten in the loading queue and two in the
  // pending one.
  if (static_cast<int>(_loadingQueue.size()) < MAX_LOADING_QUEUE)
    enqueueLoading(resource);
  else
    _pendingQueue.push_back(resource);
  return resource;
}

void ResourceManager::enqueueLoading(const std::shared_ptr<IResource>& resource) {
  _loadingQueue.push_back(resource);
  resource->addEventListener(platform::Event::COMPLETE, _endListener);
  resource->addEventListener(platform::Event::ERROR, _endListener);
}

void ResourceManager::initiateQueueLoading() {
  // Iterates over a copy, because a load that ends within load() changes _loadingQueue through
  // onResourceEnded.
  const auto admitted = _loadingQueue;
  for (const auto& resource : admitted) resource->load();
}

void ResourceManager::onResourceEnded(platform::Event& event) {
  const auto* ended = event.currentTarget();
  // By identity: two resources may share a path under different ids.
  const auto found = std::find_if(_loadingQueue.begin(), _loadingQueue.end(),
                                  [ended](const auto& resource) { return resource.get() == ended; });
  if (found == _loadingQueue.end()) return;
  // This copy keeps the resource alive after its queue entry is erased.
  const auto resource = *found;
  resource->removeEventListener(platform::Event::COMPLETE, _endListener);
  resource->removeEventListener(platform::Event::ERROR, _endListener);
  _loadingQueue.erase(found);
  if (_pendingQueue.empty()) return;
  const auto next = _pendingQueue.front();
  _pendingQueue.erase(_pendingQueue.begin());
  // Queued and listened to before load(), as it may end at once and re-enter this method. If its
  // owner has already loaded it, load() reports the outcome again, and so it leaves the queue too.
  enqueueLoading(next);
  next->load();
}

std::shared_ptr<LoaderResourceList> ResourceManager::createResourceList() {
  return std::make_shared<LoaderResourceList>(*this);
}

}  // namespace pelloria
