#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/assets/ILoaderFactory.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IResource;
class IResourceManager;

// Resources made through the manager, heard as one: "complete" once all have loaded, "error" at
// the first failure (after which the list is dropped). It starts nothing itself.
class LoaderResourceList : public platform::EventDispatcher {
 public:
  static constexpr const char* PATH_NOT_FOUNDED = "this path not founded";

  explicit LoaderResourceList(IResourceManager& resourceManager);
  ~LoaderResourceList() override;

  void addStringFile(const std::string& path);
  void addImageFile(const std::string& path);
  void addBinaryFile(const std::string& path);
  void addResource(const std::string& id, const std::string& path, const LoaderArguments& extra = {});
  void load();
  bool isLoaded() const;
  std::shared_ptr<IResource> getResource(const std::string& path) const;

 private:
  void add(std::shared_ptr<IResource> resource);
  void onMemberEnded(platform::Event& event);
  void stopListening();

  bool _load = false;
  bool _dropped = false;
  std::vector<std::shared_ptr<IResource>> _listcreateResource;
  IResourceManager& _resourceManager;
  platform::Listener _listener;
};

}  // namespace pelloria
