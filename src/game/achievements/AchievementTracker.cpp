/*
 * Builds one achievement from its XML element and subscribes a single listener to the bus for each
 * event the element names. A bus event reaches triggerEventHandler(), which picks the handler by
 * event name and lets it work on the shared counters. Progress leaves as an event dispatched on
 * the tracker itself, not on the bus.
 */
#include "game/achievements/AchievementTracker.h"

#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "events/AchievementEvent.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {

AchievementTracker::AchievementTracker(const std::shared_ptr<IApplicationContext>& context,
                                       const pugi::xml_node& element)
    : _eventBus(context ? context->getRealization<IQorEventBus>() : nullptr),
      _id(platform::xml::attributeText(element, "id").value_or("")),
      _name(platform::xml::attributeText(element, "name").value_or("")) {
  _onTrigger = platform::makeListener(
      [this](platform::Event& event) { triggerEventHandler(event.type(), event.data()); }, _token);
  for (const pugi::xml_node& child : platform::xml::elements(element)) {
    const std::string_view kind = child.name();
    if (kind == "counter") {
      // A counter name declared twice keeps the later value.
      _counters.insert_or_assign(platform::xml::attributeText(child, "name").value_or(""),
                                 platform::number::int32FromText(platform::xml::attributeText(child, "value").value_or("")));
    } else if (kind == "event") {
      AchievementEventHandler handler(child);
      if (_eventBus) _eventBus->addDisplayEventListener(handler.name(), _onTrigger);
      // Copied before the handler is moved into the map, so the key does not depend on a
      // moved-from object.
      const std::string eventName = handler.name();
      _eventHandlers.insert_or_assign(eventName, std::move(handler));
    }
  }
}

void AchievementTracker::triggerEventHandler(const std::string& eventName, const std::any& data) {
  const auto handler = _eventHandlers.find(eventName);
  if (handler == _eventHandlers.end()) return;
  // insert() reports false when the name is already in the set. If A triggers B and B triggers A,
  // the second A is skipped, and logged only the first time for that name.
  if (!_running.insert(eventName).second) {
    if (_cyclesLogged.insert(eventName).second) Logger::log(LOG_CYCLE, _id, eventName);
    return;
  }
  handler->second.handleEvent(*this, _counters, data);
  _running.erase(eventName);
}

void AchievementTracker::dispatchAchievementProgressEvent(const std::string& type, int progress) {
  AchievementEvent event(type, AchievementEvent::Progress{_id, progress});
  dispatchEvent(event);
}

void AchievementTracker::destroy() {
  // The listeners come off before the map is cleared, because its keys are the record of what was
  // subscribed.
  if (_eventBus)
    for (const auto& [eventName, handler] : _eventHandlers) _eventBus->removeDisplayEventListener(eventName, _onTrigger);
  for (auto& [eventName, handler] : _eventHandlers) handler.destroy();
  _eventHandlers.clear();
  _counters.clear();
  _eventBus.reset();
}

}  // namespace pelloria
