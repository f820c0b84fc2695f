#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// What the panel manager and its panels announce; it never bubbles. `name` is the registry name
// of the panel concerned.
class PanelEvent : public platform::Event {
 public:
  static constexpr const char* OPEN = "open";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* CLOSE_ESC = "closeEsc";
  static constexpr const char* SHOW = "show";
  static constexpr const char* HIDE = "hide";

  explicit PanelEvent(std::string type, std::string name = {}, std::string topic = {});

  const std::string& name() const { return _name; }
  const std::string& topic() const { return _topic; }

 private:
  std::string _name;
  std::string _topic;
};

}  // namespace pelloria
