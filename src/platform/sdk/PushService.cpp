/*
 * Stands in for the push service by recording the initialisation and tags and sending notices as
 * events. Support and the registration's outcome come from a script, either set directly or read
 * from the sandbox settings on first need. Notices go through sendNotice, which defers them to the
 * runtime's timer.
 */
#include "platform/sdk/PushService.h"

#include <utility>

#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria::platform {

namespace {

std::shared_ptr<PushService>& installedService() {
  static std::shared_ptr<PushService> service;
  return service;
}

}  // namespace

std::shared_ptr<PushService> PushService::installed() { return installedService(); }

void PushService::install(std::shared_ptr<PushService> service) { installedService() = std::move(service); }

PushService::PushService(std::shared_ptr<IRuntime> runtime, std::optional<std::filesystem::path> dataFolder)
    : _runtime(std::move(runtime)), _dataFolder(std::move(dataFolder)) {}

void PushService::setScript(Script script) { _script = script; }

void PushService::readSandbox() {
  // The settings are read once and kept, and a script that is already set means they are not read
  // at all.
  if (_script) return;
  const SandboxSettings sandbox = SandboxSettings::load(_dataFolder.value_or(SqliteLocalStoreProvider::defaultFolder()));
  _script = Script{sandbox.pushSupported(), sandbox.pushNotificationsAvailable(), sandbox.pushRegistrationSucceeds()};
}

bool PushService::isSupported() {
  readSandbox();
  return _script->supported;
}

bool PushService::areNotificationsAvailable() {
  readSandbox();
  return _script->supported && _script->notificationsAvailable;
}

void PushService::init(std::string appId, std::string senderId, bool flag) {
  // This call also fills _script, which is read below. Without support nothing is recorded, so
  // setTags stays without effect.
  if (!isSupported()) return;
  _initialisation = Initialisation{std::move(appId), std::move(senderId), flag};
  PlatformLog::report("Push service initialised");
  if (_script->registers) sendNotice(TOKEN_REGISTERED, UniqueIdGenerator().next());
  else sendNotice(TOKEN_REGISTRATION_FAILED, REGISTRATION_REFUSED);
}

void PushService::setTags(const json::Value& tags) {
  if (!_initialisation) return;
  if (!tags.is_object()) {
    PlatformLog::report("Push tags refused: not an object");
    return;
  }
  _tagCalls.push_back(tags);
  std::string keys;
  for (const auto& [key, value] : tags.items()) {
    // Tags merge across calls: {a: 1} followed by {a: 2, b: 3} leaves a as 2 and b as 3.
    _tags[key] = value;
    keys += " " + key;
  }
  PlatformLog::report(LOG_TAGS + keys);
}

void PushService::sendNotice(const std::string& type, json::Value data) {
  const auto runtime = _runtime.lock();
  if (!runtime) return;
  // _alive ends with the service, so a notice still waiting then does not reach the captured this.
  // If the runtime is already gone, the notice is dropped above.
  runtime->setTimeout(0, [this, type, data = std::move(data)] { dispatchEventWith(type, false, data); }, _alive);
}

}  // namespace pelloria::platform
