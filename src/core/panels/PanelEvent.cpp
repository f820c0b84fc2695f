/*
 * Carries a panel's registry name and a topic along with the event type.
 */
#include "core/panels/PanelEvent.h"

namespace pelloria {

PanelEvent::PanelEvent(std::string type, std::string name, std::string topic)
    : platform::Event(std::move(type)), _name(std::move(name)), _topic(std::move(topic)) {}

}  // namespace pelloria
