#include "core/app/preloader/SoundManagerInitializationAction.h"

#include <pugixml.hpp>

#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundManagerEvent.h"
#include "platform/xml/Xml.h"

namespace pelloria {

SoundManagerInitializationAction::SoundManagerInitializationAction()
    : BaseApplicationPreloaderAction(ID, PROGRESS_WEIGHT),
      _initialized(platform::makeListener([this](platform::Event&) { onInitialized(); })) {}

void SoundManagerInitializationAction::execute(const std::shared_ptr<IApplicationContext>& context) {
  _sm = context ? context->getRealization<ISoundManager>() : nullptr;
  if (!_sm) return handleExecutionCompleted();
  const auto fileManager = context->getRealization<IFileManager>();
  const auto file = fileManager ? fileManager->getFile(FILE_SOUNDS_CONFIG) : nullptr;
  _sm->addEventListener(SoundManagerEvent::INITIALIZED, _initialized);
  Logger::log("--- Preloader action execution. Sound Manager initialization started");
  if (!file || file->content().bytes.empty()) {
    Logger::log(std::string("--- Sound list ") + FILE_SOUNDS_CONFIG + " is missing: the game starts without sounds");
    return _sm->initialize();
  }
  const auto parsed = platform::xml::parse(file->content().text());
  if (!parsed.ok()) {
    Logger::log(std::string("--- Sound list ") + FILE_SOUNDS_CONFIG + " cannot be read (" + parsed.error +
                "): the game starts without sounds");
    return _sm->initialize();
  }
  _sm->initialize(&*parsed.document);
}

void SoundManagerInitializationAction::onInitialized() {
  Logger::log("--- Preloader action execution. Sound Manager initialization completed");
  _sm->removeEventListener(SoundManagerEvent::INITIALIZED, _initialized);
  handleExecutionCompleted();
}

}  // namespace pelloria
