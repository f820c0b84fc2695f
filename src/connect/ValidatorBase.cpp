#include "connect/ValidatorBase.h"

#include <stdexcept>

#include "connect/EventMessage.h"

namespace pelloria {
namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

// The length of the next well-formed UTF-8 sequence at i, or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
  if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
  return length;
}

std::string textForm(const platform::json::Value& value) {
  return value.is_string() ? value.get<std::string>() : platform::json::stringify(value);
}

}  // namespace

std::size_t ValidatorBase::utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequenceLength(text, i);
    units += length == 4 ? 2 : 1;
    i += length == 0 ? 1 : length;
  }
  return units;
}

void ValidatorBase::assertIsValid(const EventMessage& message) const {
  if (isBlank(message.eventName)) throw std::invalid_argument("EventName must not be null.");
  if (utf16Length(message.eventName) > static_cast<std::size_t>(_settings.maxEventNameLength()))
    throw std::invalid_argument("Event names must be less than " + std::to_string(_settings.maxEventNameLength()) +
                                " characters.");
  assertValue("AppId", message.appId);
  assertValue("HostId", message.hostId);
  assertValue("SDK", message.SDK);
  if (message.payload.is_null()) return;
  for (const auto& [key, value] : message.payload.items()) {
    if (isBlank(key)) throw std::invalid_argument("Key must not be null.");
    if (utf16Length(key) > static_cast<std::size_t>(_settings.maxPayloadKeyLength()))
      throw std::invalid_argument("Key must be less than " + std::to_string(_settings.maxPayloadKeyLength()) +
                                  " characters.");
    assertValue(key, value);
  }
}

void ValidatorBase::assertValue(const std::string& label, const platform::json::Value& value) const {
  if (value.is_null()) return;
  if (utf16Length(textForm(value)) > static_cast<std::size_t>(_settings.maxPayloadValueLength()))
    throw std::invalid_argument("Value for " + label + " must be less than " +
                                std::to_string(_settings.maxPayloadValueLength()) + " characters.");
}

}  // namespace pelloria
