#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IResource;
class IResourceManager;

// Loads any mix of resources made by their owners and reports one "complete" when all have
// loaded or one "error" at the first failure. Files it starts itself; the others the resource
// manager starts. Progress counts members, each weighing the same. A completed batch may be
// filled and loaded again: the members loaded before count as finished once.
class BatchResourceLoader : public platform::EventDispatcher {
 public:
  static constexpr const char* ALREADY_ADDED = "the file has already been added";
  static constexpr const char* LOADING_BUG = "Loading bug wasn't fixed";

  explicit BatchResourceLoader(std::shared_ptr<IResourceManager> resourceManager);
  ~BatchResourceLoader() override;

  // A second member with a path already there is reported and left out.
  void add(std::shared_ptr<IResource> resource);
  void load();
  bool isLoaded() const;
  double progress() const;
  std::shared_ptr<IResource> getResourceLoadeded(const std::string& path) const;
  // The path of the member whose failure ended the last load, for the caller's report.
  const std::string& failedPath() const { return _failedPath; }
  void destroy();

 private:
  using Members = std::map<std::string, std::shared_ptr<IResource>, std::less<>>;

  void listenTo(Members& members);
  void onMemberComplete(platform::Event& event);
  void onMemberError(platform::Event& event);
  void stopListening();
  std::string pathOf(const platform::EventDispatcher* member) const;

  bool _isLoaded = false;
  int _countLoaded = 0;
  int _countLoad = 0;
  Members _batchFiles;
  Members _batchTextures;
  std::shared_ptr<IResourceManager> _rm;
  std::map<std::string, int, std::less<>> _debug;
  bool _destroyed = false;
  std::string _failedPath;
  platform::Listener _completeListener;
  platform::Listener _errorListener;
};

}  // namespace pelloria
