/*
 * Declares the manager that creates resources by factory id and feeds them through a bounded
 * loading queue backed by a waiting one. Both queues share one end listener, through which a
 * finished resource makes room for the next.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/IResourceManager.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IFileManager;

class ResourceManager : public IResourceManager {
 public:
  // Counts resources admitted to the loading queue, whether or not their load has started.
  static constexpr int MAX_LOADING_QUEUE = 10;
  static constexpr const char* FACTORY_NOT_REGISTERED = "type factoryLoader not registered";

  explicit ResourceManager(std::shared_ptr<IFileManager> fileManager);
  ~ResourceManager() override;

  void initialize() override;
  void destroy() override;
  // Registering an id again replaces both of its factories. A null resourceFactory selects the
  // base one.
  void registeredFactory(const std::string& id, std::shared_ptr<ILoaderFactory> loaderFactory,
                         std::shared_ptr<IResourceFactory> resourceFactory = nullptr) override;
  bool hasFactory(const std::string& id) const override { return _listFactoryLoader.contains(id); }
  std::shared_ptr<IResource> createStringFile(const std::string& path) override;
  std::shared_ptr<IResource> createImageFile(const std::string& path) override;
  std::shared_ptr<IResource> createBinaryFile(const std::string& path) override;
  // Returns null and logs an error when the id has no loader factory.
  std::shared_ptr<IResource> createResource(const std::string& id, const std::string& path,
                                            const LoaderArguments& extra = {}) override;
  std::shared_ptr<LoaderResourceList> createResourceList() override;
  void initiateQueueLoading() override;

  std::size_t loadingCount() const { return _loadingQueue.size(); }
  std::size_t pendingCount() const { return _pendingQueue.size(); }

 private:
  std::shared_ptr<IResource> admit(std::shared_ptr<ILoader> loader);
  std::shared_ptr<IResource> make(const std::string& id, const std::string& path, const LoaderArguments& extra);
  void enqueueLoading(const std::shared_ptr<IResource>& resource);
  void onResourceEnded(platform::Event& event);

  std::vector<std::shared_ptr<IResource>> _loadingQueue;
  // Served from the front, in order of creation.
  std::vector<std::shared_ptr<IResource>> _pendingQueue;
  std::map<std::string, std::shared_ptr<ILoaderFactory>, std::less<>> _listFactoryLoader;
  std::map<std::string, std::shared_ptr<IResourceFactory>, std::less<>> _listFactoryResource;
  std::shared_ptr<IResourceFactory> _resourceFactoryBase;
  std::shared_ptr<IFileManager> _fileManager;
  // One listener for every queued resource; the event's currentTarget tells which one ended.
  platform::Listener _endListener;
};

}  // namespace pelloria
