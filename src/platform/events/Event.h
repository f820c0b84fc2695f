#pragma once

#include <any>
#include <string>
#include <utility>

namespace pelloria::platform {

class EventDispatcher;

// An event travelling through an EventDispatcher: a type text, the bubbles and cancelable
// flags and a free data object. Subclasses add typed payloads; listeners dynamic_cast.
class Event {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* ERROR = "error";
  static constexpr const char* FRAME_TICK = "frameTick";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false, std::any data = {});
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  bool cancelable() const { return _cancelable; }
  const std::any& data() const { return _data; }
  void setData(std::any data) { _data = std::move(data); }
  // Once the event is over, for a sender that reuses the data's storage.
  std::any takeData() { return std::exchange(_data, {}); }

  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }

  void stopPropagation() { _stopsPropagation = true; }
  void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
  bool stopsPropagation() const { return _stopsPropagation; }
  bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }
  void preventDefault() { if (_cancelable) _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

  // Reuse of a pooled event: a fresh type, flags and data, no target and no stop marks.
  void reset(std::string type, bool bubbles = false, std::any data = {});

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles;
  bool _cancelable;
  std::any _data;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
  bool _stopsPropagation = false;
  bool _stopsImmediatePropagation = false;
  bool _defaultPrevented = false;
};

}  // namespace pelloria::platform
