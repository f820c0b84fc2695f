/*
 * Hands the sound list to the sound manager in two phases. prepare() may run while the list is
 * still loading, and then waits for the file to pass the parsed document on early. execute() ends
 * that wait, looks up manager and file again, parses the list anew and calls initialize(), with or
 * without a document. The manager's INITIALIZED event then completes the action.
 */
#include "core/app/preloader/SoundManagerInitializationAction.h"

#include <utility>

#include <pugixml.hpp>

#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundManagerEvent.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

std::shared_ptr<IFile> soundList(const std::shared_ptr<IApplicationContext>& context) {
  const auto fileManager = context ? context->getRealization<IFileManager>() : nullptr;
  return fileManager ? fileManager->getFile(SoundManagerInitializationAction::FILE_SOUNDS_CONFIG) : nullptr;
}

}  // namespace

SoundManagerInitializationAction::SoundManagerInitializationAction()
    : BaseApplicationPreloaderAction(ID, PROGRESS_WEIGHT),
      _listArrived(platform::makeListener([this](platform::Event&) { onListArrived(); })),
      _initialized(platform::makeListener([this](platform::Event&) { onInitialized(); })) {}

void SoundManagerInitializationAction::prepare(const std::shared_ptr<IApplicationContext>& context) {
  _sm = context ? context->getRealization<ISoundManager>() : nullptr;
  _list = _sm ? soundList(context) : nullptr;
  if (!_list) return;
  // A file already loaded is handled at once instead of waiting for its COMPLETE.
  if (_list->isLoaded()) return onListArrived();
  _list->addEventListener(platform::Event::COMPLETE, _listArrived);
}

// A list that cannot be read gets no head start: execute() says why.
void SoundManagerInitializationAction::onListArrived() {
  // Clearing _list first marks the wait as over, so execute() has no listener left to remove.
  const auto list = std::exchange(_list, nullptr);
  list->removeEventListener(platform::Event::COMPLETE, _listArrived);
  const auto parsed = platform::xml::parse(list->content().text());
  if (parsed.ok()) _sm->prepare(*parsed.document);
}

void SoundManagerInitializationAction::execute(const std::shared_ptr<IApplicationContext>& context) {
  // If the list is still awaited, a late arrival must not call prepare() on the manager after
  // initialize().
  if (_list) _list->removeEventListener(platform::Event::COMPLETE, _listArrived);
  _list.reset();
  _sm = context ? context->getRealization<ISoundManager>() : nullptr;
  // Without a sound manager the action still reports its end, or the preloader would wait for it.
  if (!_sm) return handleExecutionCompleted();
  const auto file = soundList(context);
  // Added before initialize(), so an INITIALIZED sent from within that call is heard too.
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
  // Removed before reporting, so a later INITIALIZED cannot complete the action twice.
  _sm->removeEventListener(SoundManagerEvent::INITIALIZED, _initialized);
  handleExecutionCompleted();
}

}  // namespace pelloria
