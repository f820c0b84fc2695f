/*
 * Tracks environment properties as text and sends an event when some differ from what was last
 * reported. The constructor takes the first snapshot, initialize() sends it whole and starts the
 * timer, and check() compares fresh readings with it on each tick. They share _reported, which
 * fixes the tracked properties and holds the text to compare with. The manager is kept as a plain
 * pointer, so it must outlive the ticks.
 */
#include "connect/EnvironmentWatcher.h"

#include <cctype>
#include <exception>

#include "connect/IEnvironment.h"
#include "connect/ITimer.h"
#include "connect/InputState.h"
#include "connect/ScreenOrientation.h"
#include "connect/TrackingManager.h"
#include "connect/WindowState.h"
#include "core/DebugTrace.h"

namespace pelloria {

EnvironmentWatcher::EnvironmentWatcher(std::shared_ptr<const IEnvironment> environment, std::unique_ptr<ITimer> timer,
                                       TimeSpan period, std::vector<std::string> extraProperties)
    : _environment(std::move(environment)), _timer(std::move(timer)), _period(period) {
  std::vector<std::string> properties = {"windowState", "inputState", "screenResolution", "screenOrientation",
                                         "locale"};
  properties.insert(properties.end(), extraProperties.begin(), extraProperties.end());
  for (auto& property : properties) {
    // Read while property still holds its name, because the next line moves it away.
    std::string value = currentValue(property);
    _reported.emplace_back(std::move(property), std::move(value));
  }
}

EnvironmentWatcher::~EnvironmentWatcher() {
  // The timer's action holds this, so it has to stop before the object goes.
  if (_timer) _timer->dispose();
}

void EnvironmentWatcher::initialize(TrackingManager& manager) {
  _manager = &manager;
  _timer->init([this] { check(); }, _period);
  auto payload = platform::json::Value::object();
  // These are the values read at construction; a change made since then goes out with the first
  // check that sees it.
  for (const auto& [property, value] : _reported) payload[payloadKey(property)] = value;
  _manager->customEvent(EVENT_NAME, true, std::move(payload));
}

std::string EnvironmentWatcher::payloadKey(const std::string& property) {
  std::string key = property;
  if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

// The environment offers no "locale" (it has a language), so that one always reads "".
std::string EnvironmentWatcher::currentValue(const std::string& property) const {
  if (property == "windowState") return _environment->windowState().toString();
  // A missing input state reads as "", so gaining one later counts as a change.
  if (property == "inputState") return _environment->inputState() ? _environment->inputState()->toString() : "";
  if (property == "screenResolution") return _environment->screenResolution();
  if (property == "screenOrientation") return _environment->screenOrientation().toString();
  if (property == "os") return _environment->os();
  return "";
}

void EnvironmentWatcher::check() {
  try {
    platform::json::Value changed;  // null, and no allocation, until something changed
    for (auto& [property, reported] : _reported) {
      std::string now = currentValue(property);
      // If only the resolution goes from "800x600" to "1024x768", the payload is just
      // {"ScreenResolution":"1024x768"}.
      if (now != reported) changed[payloadKey(property)] = now;
      reported = std::move(now);
    }
    if (!changed.is_null()) _manager->customEvent(EVENT_NAME, true, std::move(changed));
  } catch (const std::exception& error) {
    DebugTrace::write(std::string("EnvironmentWatcher => check :: ") + error.what());
  }
}

}  // namespace pelloria
