/*
 * Builds the tuning record and prints it as text. The constructor takes four of the values; the
 * others start from the defaults at their declarations.
 */
#include "core/analytic/Settings.h"

namespace pelloria {

Settings::Settings(int offlineMessagesCount, int batchMessagesCount, std::uint32_t flushTime,
                   ValidationOptions validationOptions)
    : _offlineMessagesCount(offlineMessagesCount),
      _batchMessagesCount(batchMessagesCount),
      _flushTime(flushTime),
      _validationOptions(validationOptions) {}

Settings Settings::Default() {
  Settings settings(100, 20, 1000, ValidationOptions::Silent);
  // Set after construction because the constructor has no argument for it: 300000 ms is 5 x 60 x
  // 1000, five minutes.
  settings._idleTimeout = 300000;
  return settings;
}

std::string Settings::toString() const {
  // Handles the numeric fields, so a flush time of 1000 gives "flushTime: 1000" and a line break.
  // The enum and the flag are spelled out as words below instead.
  const auto line = [](const char* name, auto value) {
    return std::string(name) + ": " + std::to_string(value) + "\n";
  };
  return line("maxPayloadKeyLength", _maxPayloadKeyLength) + line("maxPayloadValueLength", _maxPayloadValueLength) +
         line("maxEventNameLength", _maxEventNameLength) + line("offlineMessagesCount", _offlineMessagesCount) +
         line("batchMessagesCount", _batchMessagesCount) + line("flushTime", _flushTime) +
         "validationOptions: " + (_validationOptions == ValidationOptions::Silent ? "Silent" : "RaiseErrors") + "\n" +
         line("idleTimeout", _idleTimeout) + line("environmentCheckTimeout", _environmentCheckTimeout) +
         "usePersistentStorage: " + (_usePersistentStorage ? "true" : "false") + "\n";
}

}  // namespace pelloria
