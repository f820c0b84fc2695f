#include "core/assets/AssetsModule.h"

#include "core/ModuleParameters.h"
#include "core/assets/FileManager.h"

namespace pelloria {

AssetsModule::AssetsModule() {
  _info = std::make_shared<AssetsModuleInfo>();
  _interfaces.push_back(INTERFACE_IFILE_MANAGER);
}

AssetsModule::~AssetsModule() = default;

void AssetsModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _fileManager = std::make_shared<FileManager>();
  _fileManager->initialize();
  if (const auto baseUrl = ModuleParameters::text(params, PARAM_BASE_URL)) _fileManager->setRootPath(*baseUrl);
  handleModuleInitialization();
}

Realization AssetsModule::getRealization(std::string_view name) const {
  if (name == INTERFACE_IFILE_MANAGER) return Realization::of<IFileManager>(_fileManager);
  return {};
}

}  // namespace pelloria
