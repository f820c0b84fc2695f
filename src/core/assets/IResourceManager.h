#pragma once

#include <memory>
#include <string>

#include "core/assets/ILoaderFactory.h"

namespace pelloria {

class IResource;
class LoaderResourceList;

// The registry of loader factories by id and the gate in front of it: at most 10 resources are
// admitted at once, the rest wait first in, first out. A resource is found again by (id, path)
// only while it is admitted or waiting.
class IResourceManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.assets::IResourceManager";
  static constexpr const char* FACTORY_STRING = "LoaderFactoryString";
  static constexpr const char* FACTORY_IMAGE = "LoaderFactoryImage";
  static constexpr const char* FACTORY_BINARY = "LoaderFactoryBinary";

  virtual ~IResourceManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  // The later registration under an id wins; without a resource factory resources are plain.
  virtual void registeredFactory(const std::string& id, std::shared_ptr<ILoaderFactory> loaderFactory,
                                 std::shared_ptr<IResourceFactory> resourceFactory = nullptr) = 0;
  virtual bool hasFactory(const std::string& id) const = 0;
  virtual std::shared_ptr<IResource> createStringFile(const std::string& path) = 0;
  virtual std::shared_ptr<IResource> createImageFile(const std::string& path) = 0;
  virtual std::shared_ptr<IResource> createBinaryFile(const std::string& path) = 0;
  // Null, reported, for an id without a factory.
  virtual std::shared_ptr<IResource> createResource(const std::string& id, const std::string& path,
                                                    const LoaderArguments& extra = {}) = 0;
  virtual std::shared_ptr<LoaderResourceList> createResourceList() = 0;
  // Starts every admitted resource (a snapshot of the admitted list).
  virtual void initiateQueueLoading() = 0;
};

}  // namespace pelloria
