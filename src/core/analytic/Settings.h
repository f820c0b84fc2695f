/*
 * Groups the limits, counts, timeouts and switches that tune the analytics client. A record starts
 * from the four constructor arguments and the in-class defaults, and setters can then change
 * single values. The three length limits and the two message counts have no setter, so they stay
 * as constructed unless the whole record is assigned. It holds plain values, so changing one
 * record does not affect a copy made earlier.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/analytic/ValidationOptions.h"

namespace pelloria {

// The analytics client's tuning. Records made by the constructor have idle detection off;
// Default() switches it on after five minutes.
class Settings {
 public:
  // Stores the arguments unchecked, so a zero or negative count is kept as given.
  Settings(int offlineMessagesCount, int batchMessagesCount, std::uint32_t flushTime,
           ValidationOptions validationOptions);

  static Settings Default();

  int maxPayloadKeyLength() const { return _maxPayloadKeyLength; }
  int maxPayloadValueLength() const { return _maxPayloadValueLength; }
  int maxEventNameLength() const { return _maxEventNameLength; }
  int offlineMessagesCount() const { return _offlineMessagesCount; }
  int batchMessagesCount() const { return _batchMessagesCount; }
  std::uint32_t flushTime() const { return _flushTime; }
  ValidationOptions validationOptions() const { return _validationOptions; }
  int idleTimeout() const { return _idleTimeout; }
  int environmentCheckTimeout() const { return _environmentCheckTimeout; }
  bool usePersistentStorage() const { return _usePersistentStorage; }

  void setFlushTime(std::uint32_t milliseconds) { _flushTime = milliseconds; }
  void setEnvironmentCheckTimeout(int milliseconds) { _environmentCheckTimeout = milliseconds; }
  void setValidationOptions(ValidationOptions options) { _validationOptions = options; }
  void setIdleTimeout(int milliseconds) { _idleTimeout = milliseconds; }
  void setUsePersistentStorage(bool use) { _usePersistentStorage = use; }

  // Every field, one "name: value" per line, for diagnostics.
  std::string toString() const;

 private:
  int _maxPayloadKeyLength = 50;
  int _maxPayloadValueLength = 255;
  int _maxEventNameLength = 50;
  int _offlineMessagesCount;
  int _batchMessagesCount;
  std::uint32_t _flushTime;
  ValidationOptions _validationOptions;
  // Milliseconds; zero is the off state, which Default() replaces.
  int _idleTimeout = 0;
  // Milliseconds, so one second unless set otherwise.
  int _environmentCheckTimeout = 1000;
  bool _usePersistentStorage = true;
};

}  // namespace pelloria
