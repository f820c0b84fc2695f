/*
 * Builds the three asset managers, hands them out by interface name and takes them down again. The
 * constructor only lists the names; initialize() creates the objects, and getRealization() then
 * answers each listed name with the matching one. Until initialize() has run, the pointers are
 * null.
 */
#include "core/assets/AssetsModule.h"

#include "core/ErrorLog.h"
#include "core/ModuleParameters.h"
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/TextureManager.h"

namespace pelloria {

AssetsModule::AssetsModule() {
  _info = std::make_shared<AssetsModuleInfo>();
  _interfaces = {INTERFACE_FILE_MANAGER, INTERFACE_RESOURCE_MANAGER, INTERFACE_TEXTURE_MANAGER};
}

AssetsModule::~AssetsModule() = default;

void AssetsModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  const auto runtime = ModuleParameters::stage(params);
  _fileManager = std::make_shared<FileManager>(std::make_shared<FileSource>(runtime));
  _resourceManager = std::make_shared<ResourceManager>(_fileManager);
  _textureManager = std::make_shared<TextureManager>(_resourceManager, _fileManager, runtime,
                                                     ModuleParameters::renderContext(params));
  // FileManager::initialize() clears the root path, so the base url below has to be set after this
  // call or it would be lost.
  _fileManager->initialize();
  _resourceManager->initialize();
  _textureManager->initialize(CREATE_TEXTURE_INTERVAL_MS, MAX_GPU_MEMORY_MB);
  if (const auto baseUrl = ModuleParameters::text(params, PARAM_BASE_URL)) _fileManager->setRootPath(*baseUrl);
  handleModuleInitialization();
}

Realization AssetsModule::getRealization(std::string_view name) const {
  if (name == INTERFACE_FILE_MANAGER) return Realization::of<IFileManager>(_fileManager);
  if (name == INTERFACE_RESOURCE_MANAGER) return Realization::of<IResourceManager>(_resourceManager);
  if (name == INTERFACE_TEXTURE_MANAGER) return Realization::of<ITextureManager>(_textureManager);
  ErrorLog::add(INTERFACE_NOT_REGISTRED);
  return {};
}

// The tests let destroy() run without initialize() or a second time after it. The file manager
// goes last, since the other two were built on it.
void AssetsModule::destroy() {
  if (_resourceManager) _resourceManager->destroy();
  if (_textureManager) _textureManager->destroy();
  if (_fileManager) _fileManager->destroy();
  _resourceManager.reset();
  _textureManager.reset();
  _fileManager.reset();
}

}  // namespace pelloria
