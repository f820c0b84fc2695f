#pragma once

#include <memory>

#include "core/assets/IFileManager.h"
#include "core/assets/IResourceManager.h"
#include "core/assets/ITextureManager.h"
#include "core/modules/BaseModule.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class FileManager;
class ResourceManager;
class TextureManager;

// Brings the asset pipeline into the application: the file, resource and texture managers,
// wired to one another and served by interface. An optional "param.AssetsModule.baseUrl"
// becomes the file manager's root path. Files are read over the runtime under "stage" and
// textures made on the display tree's device under "renderContext".
class AssetsModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "AssetsModule";
  static constexpr const char* VERSION = "1.0.2 dev";
  static constexpr const char* PARAM_BASE_URL = "param.AssetsModule.baseUrl";
  static constexpr const char* INTERFACE_FILE_MANAGER = IFileManager::NAME;
  static constexpr const char* INTERFACE_RESOURCE_MANAGER = IResourceManager::NAME;
  static constexpr const char* INTERFACE_TEXTURE_MANAGER = ITextureManager::NAME;
  static constexpr const char* INTERFACE_NOT_REGISTRED = "interface not registred";
  static constexpr int CREATE_TEXTURE_INTERVAL_MS = 25;
  static constexpr int MAX_GPU_MEMORY_MB = 256;

  AssetsModule();
  ~AssetsModule() override;

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;
  void destroy() override;

 private:
  std::shared_ptr<FileManager> _fileManager;
  std::shared_ptr<ResourceManager> _resourceManager;
  std::shared_ptr<TextureManager> _textureManager;
};

class AssetsModuleInfo : public BaseModuleInfo {
 public:
  AssetsModuleInfo() : BaseModuleInfo(AssetsModule::MODULE_NAME, AssetsModule::VERSION) {}
};

}  // namespace pelloria
