/*
 * Builds event messages and runtime environments with fixed values, so that a test spells out just
 * the id, time, payload or stores it depends on.
 */
#pragma once

#include <memory>
#include <string>

#include "connect/EventMessage.h"
#include "connect/RuntimeEnvironment.h"
#include "core/analytic/SessionInfo.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria::testing {

// An empty id is accepted here; the delivery tests use one to get a message that the HTTP sender
// refuses.
inline std::shared_ptr<EventMessage> message(const std::string& id, std::int64_t created = 0,
                                             platform::json::Value payload = platform::json::Value::object()) {
  auto made = std::make_shared<EventMessage>();
  made->eventName = "PageView";
  made->eventId = id;
  made->appId = "app";
  made->hostId = "host";
  made->SDK = "Android.Analytics.SDK v.1.4.33.0";
  made->payload = std::move(payload);
  made->eventTime = "2014-12-19T09:07:03+02:00";
  made->createTimeNumber = created;
  return made;
}

// The default provider is made anew at each call, so environments share stores just when the
// caller passes them in.
inline std::shared_ptr<RuntimeEnvironment> environment(
    std::shared_ptr<platform::ILocalStoreProvider> stores = std::make_shared<platform::FakeLocalStoreProvider>()) {
  return std::make_shared<RuntimeEnvironment>(SessionInfo("1.8.0", "app", "host", std::string("session")), stores,
                                              std::weak_ptr<const platform::IRuntime>(), "AnalyticsEvents");
}

}  // namespace pelloria::testing
