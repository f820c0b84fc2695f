/*
 * Bundles the strings that identify a reporter, set at construction and read through const
 * references. Those references point into the record, so they last only as long as it does.
 */
#pragma once

#include <optional>
#include <string>

namespace pelloria {

// Who reports to the analytics service: the application's version, ids and this run's session.
class SessionInfo {
 public:
  // The first three arguments are all plain strings, so swapping them still compiles.
  SessionInfo(std::string appVersion, std::string appId, std::string hostId, std::optional<std::string> sessionId,
              std::optional<std::string> userId = std::nullopt)
      : _appVersion(std::move(appVersion)),
        _appId(std::move(appId)),
        _hostId(std::move(hostId)),
        _sessionId(std::move(sessionId)),
        _userId(std::move(userId)) {}

  const std::string& appVersion() const { return _appVersion; }
  const std::string& appId() const { return _appId; }
  const std::string& hostId() const { return _hostId; }
  const std::optional<std::string>& sessionId() const { return _sessionId; }
  const std::optional<std::string>& userId() const { return _userId; }

 private:
  std::string _appVersion;
  std::string _appId;
  std::string _hostId;
  // Has no value in the session the manager makes up itself, so check before reading it.
  std::optional<std::string> _sessionId;
  std::optional<std::string> _userId;
};

}  // namespace pelloria
