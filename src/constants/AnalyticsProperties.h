#pragma once

#include <string>

namespace pelloria {

class GameSettings;

// Who the game is to the analytics service, and the ids of this session and gameplay.
// The application ids and the server's host are settings; the built-in values are the defaults.
class AnalyticsProperties {
 public:
  static constexpr const char* SETTING_APP_ID = "analytics.appId";
  static constexpr const char* SETTING_HOST_ID = "analytics.hostId";
  static constexpr const char* SETTING_SERVER_HOST = "analytics.serverHost";
  static constexpr const char* DEFAULT_APP_ID = "e5b0c219-7d4a-4f81-b3e6-2a9d5c0f7b64";
  static constexpr const char* DEFAULT_HOST_ID = "0fa4d83b-c62e-4b97-8d15-e3c7a4902b1f";
  // A reserved name that never resolves: no build reports anywhere until a server is set.
  static constexpr const char* DEFAULT_SERVER_HOST = "analytics.pelloria.example";

  // Takes the settings at start-up, before the analytics session is built; an absent setting,
  // or one that is not a valid id or host (logged by key only), gives the default.
  static void configure(const GameSettings& settings);

  // The running gameplay's id: set at every level start, emptied when the level ends.
  static std::string gameplayID;
  static std::string gamePlayID;  // no reader

  static std::string AppVersion();  // "1.8.0"
  // Random unique ids, made the first time they are asked for and kept for the run.
  static const std::string& deviceID();
  static const std::string& sessionID();
  static const std::string& userID();
  // "https://<host>/" and "http://<host>/"; a host setting with its own scheme keeps it in both.
  // Both are "" when no server is configured: a host under ".example" or ".invalid" (the
  // default's), which the sender takes as no server, so nothing is sent or looked up.
  static std::string SecureConnectServerUrl();
  static std::string ConnectServerUrl();
  static const std::string& AppID();
  static const std::string& HostID();
};

}  // namespace pelloria
