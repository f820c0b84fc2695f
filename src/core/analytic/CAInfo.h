#pragma once

#include <memory>
#include <string>

#include "core/analytic/SessionInfo.h"
#include "core/analytic/Settings.h"

namespace pelloria {

// The analytics connection record the configurator hands to the analytic module.
class CAInfo {
 public:
  CAInfo(std::shared_ptr<const SessionInfo> sessionInfo, std::string connectServerUrl,
         ValidationOptions validationOptions = ValidationOptions::Silent, Settings settings = Settings::Default())
      : _sessionInfo(std::move(sessionInfo)),
        _connectServerUrl(std::move(connectServerUrl)),
        _validationOptions(validationOptions),
        _settings(settings) {}

  const std::shared_ptr<const SessionInfo>& sessionInfo() const { return _sessionInfo; }
  const std::string& connectServerUrl() const { return _connectServerUrl; }
  ValidationOptions validationOptions() const { return _validationOptions; }
  const Settings& settings() const { return _settings; }

 private:
  std::shared_ptr<const SessionInfo> _sessionInfo;
  std::string _connectServerUrl;
  ValidationOptions _validationOptions;
  Settings _settings;
};

}  // namespace pelloria
