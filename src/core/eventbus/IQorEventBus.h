#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// The event bus between parts that do not know each other. Two channels:
// - native: runtime events by type, each optionally filed under a topic;
// - display: display events by type and topic, re-entrant, with removals compacted only once
//   no display dispatch is running.
// An empty topic is "no topic". Listeners are handles owned by whoever listens, as everywhere
// in the platform's events: a listener whose handle or owner is gone is skipped and dropped.
class IQorEventBus {
 public:
  static constexpr const char* NAME = "com.quorvia.core.eventbus::IQorEventBus";

  virtual ~IQorEventBus() = default;

  virtual bool addEventListener(std::string_view type, const platform::Listener& listener,
                                std::string_view topic = {}) = 0;
  // A temporary handle would die at once and never be called: keep the handle as a member.
  bool addEventListener(std::string_view type, platform::Listener&& listener, std::string_view topic = {}) = delete;
  virtual void removeEventListener(std::string_view type, const platform::Listener& listener,
                                   std::string_view topic = {}) = 0;
  // Delivers the event to the listeners of its type under the topic; a pooled event may go back
  // to its pool afterwards, so listeners must not keep it.
  virtual bool dispatchEvent(const std::shared_ptr<platform::Event>& event, std::string_view topic = {}) = 0;

  // One registration per callback, type and topic.
  virtual void addDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                       std::string_view topic = {}) = 0;
  void addDisplayEventListener(std::string_view type, platform::Listener&& callback, std::string_view topic = {}) = delete;
  // The callback is never called again; its entry leaves the list when no dispatch runs.
  virtual void removeDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                          std::string_view topic = {}) = 0;
  virtual void removeAllDisplayEventListeners() = 0;
  virtual void dispatchDisplayEvent(platform::Event& event, std::string_view topic = {}) = 0;
  // Dispatches a reused, non-bubbling event; listeners must not keep it after they return.
  virtual void dispatchDisplayEventWith(std::string_view type, std::any data = {}, std::string_view topic = {}) = 0;
};

}  // namespace pelloria
