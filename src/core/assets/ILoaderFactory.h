#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class ILoader;
class IResource;

using LoaderArguments = std::vector<std::any>;

// Makes the loader for a resource id registered with the resource manager.
class ILoaderFactory {
 public:
  virtual ~ILoaderFactory() = default;
  virtual std::shared_ptr<ILoader> create(const std::string& resourceId, const std::string& path,
                                          const LoaderArguments& extra) = 0;
};

// Wraps a loader in a resource of the matching kind.
class IResourceFactory {
 public:
  virtual ~IResourceFactory() = default;
  virtual std::shared_ptr<IResource> create(std::shared_ptr<ILoader> loader) = 0;
};

}  // namespace pelloria
