/*
 * Keeps the facts and counters of one run in plain members behind the IEnvironment interface.
 * Apart from the session id, the ids are fixed by the constructor, while flags, counters, version
 * texts and the current game play change through setters. String getters such as sessionId return
 * references to the members, so a later setSessionId changes what a caller still holds.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "connect/IEnvironment.h"
#include "connect/InputState.h"

namespace pelloria {

class SessionInfo;

namespace platform {
class IRuntime;
class ILocalStoreProvider;
}  // namespace platform

// The environment of this runtime. The user and device ids live in the named store; new ones
// are flushed at once so they survive a run that never queues a message. A store that cannot
// be opened gives ids for this run only.
class RuntimeEnvironment : public IEnvironment {
 public:
  static constexpr const char* SDK_VERSION = "1.4.33.0";
  // This key and DEVICE_ID have to match the names RuntimeFileSystem skips on loading, or the ids
  // in a shared store would be reported as entries that are not messages.
  static constexpr const char* USER_ID = "UserId";
  static constexpr const char* DEVICE_ID = "DeviceId";

  // stores is used unchecked and must not be null; workingPath is the name the store is opened by.
  RuntimeEnvironment(const SessionInfo& sessionInfo, const std::shared_ptr<platform::ILocalStoreProvider>& stores,
                     std::weak_ptr<const platform::IRuntime> runtime, std::string workingPath,
                     std::optional<InputState> inputState = std::nullopt);

  // The digest form of a given user id: its MD5 in upper case, 8-4-4-4-12.
  static std::string digestId(const std::string& userId);

  const WindowState& windowState() const override;
  const std::optional<InputState>& inputState() const override { return _inputState; }
  const ScreenOrientation& screenOrientation() const override;
  std::string os() const override;
  std::string screenResolution() const override;
  std::string language() const override;
  const std::string& userId() const override { return _userId; }
  std::string player() const override;
  bool isOffline() const override { return _isOffline; }
  // QueueWorker sets this from the server's answers, and LimitedQueue reads it to decide whether
  // the cap applies.
  void setIsOffline(bool offline) override { _isOffline = offline; }
  const std::string& appVersion() const override { return _appVersion; }
  void setAppVersion(std::string version) { _appVersion = std::move(version); }
  const std::string& SDK() const override { return _sdk; }
  void setSDK(std::string sdk) { _sdk = std::move(sdk); }
  const std::string& deviceId() const override { return _deviceId; }
  const std::optional<std::string>& gamePlayId() const override { return _gamePlayId; }
  void setGamePlayContext(std::shared_ptr<GamePlayContext> context) override;
  std::shared_ptr<GamePlayContext> getGamePlayContext(const std::optional<std::string>& gamePlayId) const override;
  void clearGamePlayContext(const std::string& gamePlayId) override;
  std::int64_t eventNumber() const override { return _eventNumber; }
  // Stored as given; the counting is up to the caller.
  void setEventNumber(std::int64_t number) override { _eventNumber = number; }
  const std::string& appId() const override { return _appId; }
  std::int64_t stepNumber() const override { return _stepNumber; }
  void setStepNumber(std::int64_t number) override { _stepNumber = number; }
  const std::string& hostId() const override { return _hostId; }
  const std::string& appInstanceId() const override { return _appInstanceId; }
  const std::string& sessionId() const override { return _sessionId; }
  void setSessionId(std::string id) override { _sessionId = std::move(id); }
  bool silentMode() const override { return _silentMode; }
  void setSilentMode(bool silent) override { _silentMode = silent; }

  const std::string& workingPath() const { return _workingPath; }

 private:
  void determineIds(const SessionInfo& sessionInfo, const std::shared_ptr<platform::ILocalStoreProvider>& stores);

  // Weak, so the environment does not keep the runtime alive; screenResolution copes with its
  // absence.
  std::weak_ptr<const platform::IRuntime> _runtime;
  std::string _sdk;
  // Made anew for each object and not stored, unlike _deviceId.
  std::string _appInstanceId;
  // Taken from the session info when it has one, else a new id.
  std::string _sessionId;
  std::string _workingPath;
  std::string _userId;
  std::string _deviceId;
  std::string _appId;
  std::string _hostId;
  std::string _appVersion;
  std::optional<InputState> _inputState;
  // Starts online, so a first send is tried before anything is known about the connection.
  bool _isOffline = false;
  bool _silentMode = false;
  std::int64_t _eventNumber = 0;
  std::int64_t _stepNumber = 0;
  // Holds a value from the start and loses it only when clearGamePlayContext is given the current
  // id.
  std::optional<std::string> _gamePlayId = std::string();
  // setGamePlayContext adds or replaces entries, and they stay for the life of this object.
  std::map<std::string, std::shared_ptr<GamePlayContext>, std::less<>> _contexts;
};

}  // namespace pelloria
