/*
 * Checks a message in a fixed order and throws at the first failure: the event name, the three
 * ids, then each payload entry's key and value. Names and keys must also be non-blank, while
 * values only have a length limit. Nothing in the message is changed.
 */
#include "connect/ValidatorBase.h"

#include <stdexcept>

#include "connect/EventMessage.h"
#include "connect/Utf16Text.h"

namespace pelloria {
namespace {

// Empty text counts as blank too, since the search then finds nothing.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

// A string is measured by its own characters, without JSON quotes or escapes; any other value by
// its JSON text, so true counts as 4.
std::string textForm(const platform::json::Value& value) {
  return value.is_string() ? value.get<std::string>() : platform::json::stringify(value);
}

}  // namespace

void ValidatorBase::assertIsValid(const EventMessage& message) const {
  if (isBlank(message.eventName)) throw std::invalid_argument("EventName must not be null.");
  if (Utf16Text::length(message.eventName) > static_cast<std::size_t>(_settings.maxEventNameLength()))
    throw std::invalid_argument("Event names must be less than " + std::to_string(_settings.maxEventNameLength()) +
                                " characters.");
  assertValue("AppId", message.appId);
  assertValue("HostId", message.hostId);
  assertValue("SDK", message.SDK);
  // A message without a payload is valid once its name and ids have passed.
  if (message.payload.is_null()) return;
  for (const auto& [key, value] : message.payload.items()) {
    if (isBlank(key)) throw std::invalid_argument("Key must not be null.");
    if (Utf16Text::length(key) > static_cast<std::size_t>(_settings.maxPayloadKeyLength()))
      throw std::invalid_argument("Key must be less than " + std::to_string(_settings.maxPayloadKeyLength()) +
                                  " characters.");
    assertValue(key, value);
  }
}

void ValidatorBase::assertValue(const std::string& label, const platform::json::Value& value) const {
  // Null means the value is absent, so it passes whatever the limit.
  if (value.is_null()) return;
  if (Utf16Text::length(textForm(value)) > static_cast<std::size_t>(_settings.maxPayloadValueLength()))
    throw std::invalid_argument("Value for " + label + " must be less than " +
                                std::to_string(_settings.maxPayloadValueLength()) + " characters.");
}

}  // namespace pelloria
