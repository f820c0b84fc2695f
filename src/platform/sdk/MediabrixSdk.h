#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace pelloria::platform {

class IRuntime;
class NativeContainer;

// The device's MediaBrix SDK, one per process: ads in named zones. A load fills its zone or
// reports no ad after the script's delay, and a shown zone plays on the overlay's ad panel.
// Every answer comes through the receiver on a later frame, never inside the call. Each call
// is recorded for tests; the application id and address are kept, never logged.
class MediabrixSdk {
 public:
  enum class Callback { AdReady, AdUnavailable, AdClosed, RewardConfirmed, AdStarted };
  using Receiver = std::function<void(Callback, const std::string& text)>;
  using Parameters = std::map<std::string, std::optional<std::string>>;
  struct Call {
    std::string name;  // "start", "load", "show", "pause", "resume", "shutdown"
    std::optional<std::string> zone;
    Parameters parameters;  // a load's texts; a start's "baseURL" and "appId"
    bool operator==(const Call&) const = default;
  };

  static MediabrixSdk& device();

  // The device of a new run: nothing of the last one (its receiver, record, ads and pending
  // answers) is left; the script stays.
  void attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay);
  void setScript(AdScript script);
  // Detached; forgets the receiver, the record, the script and every pending answer.
  void reset();

  void start(std::optional<std::string> baseUrl, std::optional<std::string> appId, Receiver receiver,
             std::weak_ptr<const void> owner);
  void load(std::optional<std::string> zone, Parameters parameters);
  void show(std::optional<std::string> zone);
  void pause();
  void resume();
  void shutdown();

  const std::vector<Call>& calls() const { return _calls; }
  SimulatedAdNetwork& network() { return _network; }

 private:
  void answer(Callback callback, const std::string& text);
  void record(Call call);
  void sendScriptedReports();

  SimulatedAdNetwork _network;
  Receiver _receiver;
  WeakOwner _owner;
  bool _started = false;
  std::map<std::string, Parameters> _loaded;  // the texts each zone was loaded with
  std::vector<Call> _calls;
};

}  // namespace pelloria::platform
