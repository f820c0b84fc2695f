/*
 * Writes an event as JSON text, keeping all four keys present even when the label is missing.
 */
#include "core/analytic/GAEvent.h"

#include "platform/json/Json.h"

namespace pelloria {

std::string GAEvent::toJson() const {
  platform::json::Value json = {{"category", _category}, {"action", _action}};
  json["label"] = _label ? platform::json::Value(*_label) : platform::json::Value();
  json["value"] = _value;  // NaN writes as null
  return platform::json::stringify(json);
}

}  // namespace pelloria
