/*
 * Registers one factory for each kind of texture loader, so that the resource manager can create
 * them by id. The factories keep references to both managers, which must therefore outlive them.
 */
#include "core/assets/TextureLoaderFactory.h"

#include "core/assets/IResourceManager.h"
#include "core/assets/LoaderTextureAtlasFile.h"
#include "core/assets/LoaderTextureBinaryFile.h"
#include "core/assets/LoaderTextureFile.h"
#include "core/assets/TextureManager.h"

namespace pelloria {

void registerTextureLoaderFactories(IResourceManager& resourceManager, IFileManager& fileManager,
                                    TextureManager& textureManager) {
  // The loader type appears in no parameter, so it cannot be deduced and each call below names it
  // explicitly. Each type needs the constructor that TextureLoaderFactory::create calls.
  const auto add = [&]<class LoaderT>(const char* id) {
    resourceManager.registeredFactory(id, std::make_shared<TextureLoaderFactory<LoaderT>>(fileManager, textureManager));
  };
  add.template operator()<LoaderTextureFile>(TextureManager::FACTORY_TEXTURE);
  add.template operator()<LoaderTextureBinaryFile>(TextureManager::FACTORY_TEXTURE_BINARY);
  add.template operator()<LoaderTextureAtlasFile>(TextureManager::FACTORY_TEXTURE_ATLAS);
  add.template operator()<RestoreLoaderTextureAtlasFile>(TextureManager::FACTORY_RESTORE_TEXTURE_ATLAS);
  add.template operator()<RestoreLoaderTextureFile>(TextureManager::FACTORY_RESTORE_TEXTURE);
}

}  // namespace pelloria
