#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/json/Json.h"

namespace pelloria::platform {

class IRuntime;

// The device's push service. The desktop receives no pushes, so this stand-in records what the
// game hands it: the initialisation (its ids are kept, never logged) and the user tags (logged by
// their keys only). After the initialisation it registers the device's token on a later frame,
// as sandbox.conf says; the other notices come only when a test sends them. The data of each
// notice is a json::Value.
//
// One per process, installed by the application starter; tests make and script their own.
class PushService : public EventDispatcher {
 public:
  static constexpr const char* ALERT_DISMISSED = "pushAlertDismissed";
  static constexpr const char* RECEIVED_IN_FRONT = "pushReceivedInFront";
  static constexpr const char* RESUMED_FROM_NOTIFICATION = "pushResumedFromNotification";
  static constexpr const char* TOKEN_REGISTERED = "pushTokenRegistered";
  static constexpr const char* TOKEN_REGISTRATION_FAILED = "pushTokenRegistrationFailed";
  static constexpr const char* NOTICES[] = {ALERT_DISMISSED, RECEIVED_IN_FRONT, RESUMED_FROM_NOTIFICATION,
                                            TOKEN_REGISTERED, TOKEN_REGISTRATION_FAILED};
  static constexpr const char* LOG_TAGS = "Push tags set:";
  static constexpr const char* REGISTRATION_REFUSED = "The sandbox refused the registration";

  // What the device offers; sandbox.conf sets it unless a test does.
  struct Script {
    bool supported = true;
    bool notificationsAvailable = true;
    bool registers = true;
  };
  struct Initialisation {
    std::string appId;
    std::string senderId;
    bool flag = false;
  };

  static std::shared_ptr<PushService> installed();
  static void install(std::shared_ptr<PushService> service);

  // Without a data folder, sandbox.conf is read from the local stores' default one.
  explicit PushService(std::shared_ptr<IRuntime> runtime, std::optional<std::filesystem::path> dataFolder = std::nullopt);

  void setScript(Script script);

  bool isSupported();
  bool areNotificationsAvailable();
  void init(std::string appId, std::string senderId, bool flag);
  // Each member of the object becomes a tag with its value; anything else is refused, logged.
  void setTags(const json::Value& tags);
  // The notice goes out on a later frame, as if the service sent it.
  void sendNotice(const std::string& type, json::Value data = {});

  const std::optional<Initialisation>& initialisation() const { return _initialisation; }
  // Every tag set so far, by key.
  const json::Value& tags() const { return _tags; }
  // Each setTags call's object, in order.
  const std::vector<json::Value>& tagCalls() const { return _tagCalls; }

 private:
  void readSandbox();

  std::weak_ptr<IRuntime> _runtime;
  std::optional<std::filesystem::path> _dataFolder;
  std::optional<Script> _script;
  std::optional<Initialisation> _initialisation;
  json::Value _tags = json::Value::object();
  std::vector<json::Value> _tagCalls;
  std::shared_ptr<const char> _alive = std::make_shared<const char>();  // the owner of pending notices
};

}  // namespace pelloria::platform
