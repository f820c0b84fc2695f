#pragma once

#include <memory>

#include "core/assets/IFileManager.h"
#include "core/modules/BaseModule.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class FileManager;

// Serves the file manager (and, with the asset pipeline, the resource and texture managers).
// An optional "param.AssetsModule.baseUrl" becomes the file manager's root path.
class AssetsModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "AssetsModule";
  static constexpr const char* INTERFACE_IFILE_MANAGER = IFileManager::NAME;
  static constexpr const char* PARAM_BASE_URL = "param.AssetsModule.baseUrl";

  AssetsModule();
  ~AssetsModule() override;

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;

 private:
  std::shared_ptr<FileManager> _fileManager;
};

class AssetsModuleInfo : public BaseModuleInfo {
 public:
  AssetsModuleInfo() : BaseModuleInfo(AssetsModule::MODULE_NAME, "1.0.2 dev") {}
};

}  // namespace pelloria
