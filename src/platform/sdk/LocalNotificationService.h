#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/json/Json.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::platform {

class ILocalStore;

// The device's local notifications. The desktop has no notification tray, so this stand-in
// keeps the pending notifications by id in its own local store, each due at a time of the
// runtime's wall clock, and delivers them itself: one that falls due while the game runs is
// "received" (logged with its id and title); one that fell due while the game was closed is
// logged when the next run creates the instance and handed over, once the game listens, as
// "resumed from a notification". Either way it is no longer pending. Notices reach the receiver
// on a later frame, never inside a call. The badge number is kept with the notifications.
//
// One per process, installed by the application starter; tests make and script their own.
class LocalNotificationService {
 public:
  enum class Notice { Received, Resumed };
  // The notice and the extra data the notification was scheduled with.
  using Receiver = std::function<void(Notice, const json::Value& data)>;

  static constexpr const char* STORE_NAME = "notifications";
  static constexpr const char* LOG_RECEIVED = "Notification received:";
  static constexpr const char* LOG_DUE_WHILE_CLOSED = "Notification due while the game was closed:";
  static constexpr const char* LOG_RECORD_SKIPPED = "Notification record skipped:";
  // How often the wall clock is looked at while the game runs.
  static constexpr double CHECK_INTERVAL_MS = 1000;

  struct Notification {
    int id = 0;
    std::int64_t fireAtMs = 0;  // wall clock
    std::string title;
    std::string body;
    std::string text;
    json::Value data = json::Value::object();
  };
  // What the device offers; sandbox.conf sets it unless a test does.
  struct Script {
    bool supported = true;
  };

  static std::shared_ptr<LocalNotificationService> installed();
  static void install(std::shared_ptr<LocalNotificationService> service);

  // Without a data folder, the local stores' default one at first use (docs/sandbox.md).
  explicit LocalNotificationService(std::shared_ptr<IRuntime> runtime,
                                    std::optional<std::filesystem::path> dataFolder = std::nullopt);
  ~LocalNotificationService();

  void setScript(Script script);

  bool isSupported();
  // The service's instance: reads the pending notifications, delivers those that fell due
  // while the game was closed and watches the clock from now on. Nothing without support.
  void create();
  bool hasInstance() const { return _instance != nullptr; }

  // The calls below do nothing before create().
  void registerForNotifications();
  void setBadgeNumber(int number);
  // Replaces any pending notification of the same id; due secondsFromNow after now.
  void schedule(int id, double secondsFromNow, std::string title, std::string body, std::string text,
                json::Value data);
  void cancel(int id);
  // Both notices go to the receiver while its owner lives; what fell due while the game was
  // closed follows on a later frame.
  void listen(Receiver receiver, std::weak_ptr<const void> owner);

  int badgeNumber() const { return _badge; }
  bool registered() const { return _registered; }
  // Pending, by id.
  const std::map<int, Notification>& pending() const { return _pending; }
  // Every call since construction, as "name argument...".
  const std::vector<std::string>& calls() const { return _calls; }

 private:
  void readSandbox();
  void openStore();
  void loadPending();
  void save(const Notification& notification);
  void forget(int id);
  void flush();
  // The pending notifications due by now, earliest first, taken off the list.
  std::vector<Notification> takeDue();
  void deliverDue();
  void handOverLater();

  std::weak_ptr<IRuntime> _runtime;
  std::optional<std::filesystem::path> _dataFolder;
  std::optional<Script> _script;
  std::shared_ptr<const char> _instance;  // the owner of the clock watch and pending notices
  std::shared_ptr<ILocalStore> _store;
  std::map<int, Notification> _pending;
  std::deque<json::Value> _dueWhileClosed;  // the data of each, until the game listens
  Receiver _receiver;
  WeakOwner _receiverOwner;
  int _badge = 0;
  bool _registered = false;
  std::vector<std::string> _calls;
};

}  // namespace pelloria::platform
