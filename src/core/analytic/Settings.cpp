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
  settings._idleTimeout = 300000;
  return settings;
}

}  // namespace pelloria
