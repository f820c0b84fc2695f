/*
 * Answers what is known about this run: ids, system name and version, screen size, language and
 * the current game play. The constructor settles the ids through the local store, while system,
 * screen and language are worked out anew on each call. Game play contexts are kept in a map, with
 * one id marked as current.
 */
#include "connect/RuntimeEnvironment.h"

#include <cctype>
#include <cstdlib>

#include "connect/GamePlayContext.h"
#include "connect/ScreenOrientation.h"
#include "connect/WindowState.h"
#include "core/Version.h"
#include "core/analytic/SessionInfo.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/ILocalStoreProvider.h"

namespace pelloria {
namespace {

std::string newId() {
  static platform::UniqueIdGenerator generator;
  return generator.next();
}

// The query answers once the configurator has asked; until then the imitated system stands in.
std::string osName() {
  const auto& name = platform::DeviceInfo::osName();
  return name.empty() ? platform::DeviceInfo::DEFAULT_OS_NAME : name;
}

std::string osVersion() {
  const auto& version = platform::DeviceInfo::osVersion();
  return version.empty() ? platform::DeviceInfo::DEFAULT_OS_VERSION : version;
}

// The stored id when it is a text that is not empty; anything else is replaced.
std::optional<std::string> storedId(const platform::ILocalStore& store, const char* key) {
  const auto value = store.get(key);
  // A missing key, a value of another type and an empty text all count as no id.
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  if (!text || text->empty()) return std::nullopt;
  return *text;
}

}  // namespace

// determineIds runs in the body because it opens the store by _workingPath, which has to be set by
// then.
RuntimeEnvironment::RuntimeEnvironment(const SessionInfo& sessionInfo,
                                       const std::shared_ptr<platform::ILocalStoreProvider>& stores,
                                       std::weak_ptr<const platform::IRuntime> runtime, std::string workingPath,
                                       std::optional<InputState> inputState)
    : _runtime(std::move(runtime)),
      _sdk(osName() + ".Analytics.SDK v." + SDK_VERSION),
      _appInstanceId(newId()),
      _sessionId(sessionInfo.sessionId().value_or(newId())),
      _workingPath(std::move(workingPath)),
      _appId(sessionInfo.appId()),
      _hostId(sessionInfo.hostId()),
      _appVersion(sessionInfo.appVersion()),
      _inputState(std::move(inputState)) {
  determineIds(sessionInfo, stores);
}

// The 32 hex digits are cut after 8, 12, 16 and 20: "abc" gives
// 90015098-3CD2-4FB0-D696-3F7D28E17F72. The same user id gives the same digest on every device.
std::string RuntimeEnvironment::digestId(const std::string& userId) {
  std::string hex = platform::crypto::md5Hex(userId);
  for (char& digit : hex) digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

void RuntimeEnvironment::determineIds(const SessionInfo& sessionInfo,
                                      const std::shared_ptr<platform::ILocalStoreProvider>& stores) {
  const auto store = stores->open(_workingPath, std::nullopt).store;
  bool made = false;
  const auto persistent = [&](const char* key) {
    if (!store) return newId();
    if (auto id = storedId(*store, key)) return *id;
    std::string id = newId();
    store->set(key, id);
    made = true;
    return id;
  };
  const auto& given = sessionInfo.userId();
  // A given user id is digested and not written to the store, so an id stored earlier stays there
  // for runs that give none.
  _userId = given && !given->empty() ? digestId(*given) : persistent(USER_ID);
  _deviceId = persistent(DEVICE_ID);
  // made is set only with a store at hand, so the pointer is not null here, and one flush covers
  // both ids.
  if (made) store->flush();
}

const WindowState& RuntimeEnvironment::windowState() const { return WindowState::Undefined(); }

const ScreenOrientation& RuntimeEnvironment::screenOrientation() const { return ScreenOrientation::None(); }

std::string RuntimeEnvironment::os() const { return osName() + " " + osVersion(); }

std::string RuntimeEnvironment::screenResolution() const {
  // Locking keeps the runtime alive while both sizes are read; once it is gone the answer is
  // "0x0".
  const auto runtime = _runtime.lock();
  if (!runtime) return "0x0";
  return std::to_string(runtime->stageWidth()) + "x" + std::to_string(runtime->stageHeight());
}

// The language part of the process locale ("de_DE.UTF-8" gives "de"), English when unset.
std::string RuntimeEnvironment::language() const {
  const char* locale = std::getenv("LANG");
  std::string code;
  // An unset LANG gives no letters and "C.UTF-8" gives "C"; both become "en".
  for (const char* c = locale; c && std::isalpha(static_cast<unsigned char>(*c)); ++c) code += *c;
  return code.empty() || code == "C" ? "en" : code;
}

std::string RuntimeEnvironment::player() const { return "Desktop version=" + Version::FULL(); }

void RuntimeEnvironment::setGamePlayContext(std::shared_ptr<GamePlayContext> context) {
  _gamePlayId = context->gamePlayId;
  // The key is read before the pointer moves, as std::move is just a cast and the move happens in
  // the assignment.
  _contexts[context->gamePlayId] = std::move(context);
}

std::shared_ptr<GamePlayContext> RuntimeEnvironment::getGamePlayContext(
    const std::optional<std::string>& gamePlayId) const {
  // No id means the current game play; an unknown one gives null.
  const auto& id = gamePlayId ? gamePlayId : _gamePlayId;
  if (!id) return nullptr;
  const auto found = _contexts.find(*id);
  return found == _contexts.end() ? nullptr : found->second;
}

void RuntimeEnvironment::clearGamePlayContext(const std::string& gamePlayId) {
  // Only the current mark goes: the context stays in the map and can still be fetched by its id.
  if (_gamePlayId == gamePlayId) _gamePlayId.reset();
}

}  // namespace pelloria
