#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "game/achievements/AchievementEffect.h"
#include "game/achievements/AchievementEventHandler.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

class IApplicationContext;
class IQorEventBus;

// One achievement of the rules file: its counters (in memory only, from their declared
// starting values) and a handler per event name it names. It hears its triggers on the bus's
// display channel and sends its end events (AchievementEvent::Progress) on itself.
class AchievementTracker : public platform::EventDispatcher {
 public:
  static constexpr const char* LOG_CYCLE = "Achievement rule calls itself, the call is skipped:";

  AchievementTracker(const std::shared_ptr<IApplicationContext>& context, const pugi::xml_node& element);

  const std::string& id() const { return _id; }
  const std::string& name() const { return _name; }
  const AchievementCounters& counters() const { return _counters; }

  // Runs the handler of that name, when the achievement has one. A handler already running
  // in this chain of calls is not entered again.
  void triggerEventHandler(const std::string& eventName, const std::any& data = {});
  void dispatchAchievementProgressEvent(const std::string& type, int progress);
  void destroy();

 private:
  std::shared_ptr<IQorEventBus> _eventBus;
  std::string _id;
  std::string _name;
  AchievementCounters _counters;
  std::map<std::string, AchievementEventHandler, std::less<>> _eventHandlers;
  std::set<std::string, std::less<>> _running;
  std::set<std::string, std::less<>> _cyclesLogged;
  platform::OwnerToken _token;
  platform::Listener _onTrigger;
};

}  // namespace pelloria
