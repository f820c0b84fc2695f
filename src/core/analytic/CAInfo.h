/*
 * Carries what is needed to start analytics as one record: who reports, where to, how strictly to
 * validate, and the client's tuning and input state. The constructor fills it and there are no
 * setters, so code that shares it through a pointer to const keeps seeing the same values.
 */
#pragma once

#include <memory>
#include <string>

#include "connect/InputState.h"
#include "core/analytic/SessionInfo.h"
#include "core/analytic/Settings.h"

namespace pelloria {

namespace platform {
class IRuntime;
}

// The analytics connection record the configurator hands to the analytic module.
class CAInfo {
 public:
  CAInfo(std::shared_ptr<const SessionInfo> sessionInfo, std::string connectServerUrl,
         ValidationOptions validationOptions = ValidationOptions::Silent, Settings settings = Settings::Default(),
         std::shared_ptr<platform::IRuntime> stage = nullptr, InputState inputState = InputState::Undefined())
      : _sessionInfo(std::move(sessionInfo)),
        _connectServerUrl(std::move(connectServerUrl)),
        _validationOptions(validationOptions),
        _settings(settings),
        _stage(std::move(stage)),
        _inputState(std::move(inputState)) {}

  const std::shared_ptr<const SessionInfo>& sessionInfo() const { return _sessionInfo; }
  const std::string& connectServerUrl() const { return _connectServerUrl; }
  ValidationOptions validationOptions() const { return _validationOptions; }
  const Settings& settings() const { return _settings; }
  // Accepted for the tracking factory, which does not use it.
  const std::shared_ptr<platform::IRuntime>& stage() const { return _stage; }
  const InputState& inputState() const { return _inputState; }

 private:
  // May be null; the manager then makes up a session from generated ids.
  std::shared_ptr<const SessionInfo> _sessionInfo;
  std::string _connectServerUrl;
  // Separate from the options inside _settings: the manager derives its debug flag from this field
  // alone, so RaiseErrors set only in the settings does not turn it on.
  ValidationOptions _validationOptions;
  Settings _settings;
  std::shared_ptr<platform::IRuntime> _stage;
  InputState _inputState;
};

}  // namespace pelloria
