#pragma once

#include <memory>

#include "core/assets/ILoaderFactory.h"

namespace pelloria {

class IFileManager;
class IResourceManager;
class TextureManager;

// Makes one kind of texture loader over the file manager and the texture manager.
template <class LoaderT>
class TextureLoaderFactory : public ILoaderFactory {
 public:
  TextureLoaderFactory(IFileManager& fileManager, TextureManager& textureManager)
      : _fileManager(fileManager), _textureManager(textureManager) {}

  std::shared_ptr<ILoader> create(const std::string& resourceId, const std::string& path,
                                  const LoaderArguments& extra) override {
    return std::make_shared<LoaderT>(_fileManager, resourceId, path, _textureManager, extra);
  }

 private:
  IFileManager& _fileManager;
  TextureManager& _textureManager;
};

// The five texture loader factories, in the order the manager registers them.
void registerTextureLoaderFactories(IResourceManager& resourceManager, IFileManager& fileManager,
                                    TextureManager& textureManager);

}  // namespace pelloria
