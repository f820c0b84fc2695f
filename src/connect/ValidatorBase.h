#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "connect/PersistentQueueProxy.h"
#include "core/analytic/Settings.h"
#include "platform/json/Json.h"

namespace pelloria {

// The checks of a message's name, ids and payload against the settings' length limits, in
// UTF-16 units; a length equal to the limit passes.
class ValidatorBase : public PersistentQueueProxy {
 public:
  ValidatorBase(std::unique_ptr<IPersistentQueue> inner, Settings settings)
      : PersistentQueueProxy(std::move(inner)), _settings(std::move(settings)) {}

 protected:
  // Throws std::invalid_argument with the first failed check's text.
  void assertIsValid(const EventMessage& message) const;

 private:
  void assertValue(const std::string& label, const platform::json::Value& value) const;

  Settings _settings;
};

}  // namespace pelloria
