#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/eventbus/DisplayEventPool.h"
#include "core/eventbus/IQorEventBus.h"

namespace pelloria {

class IPoolManager;

// The bus. Each channel is one platform dispatcher per topic. The display channel's
// dispatchers only mark removals; the marked listeners are taken out when the outermost display
// dispatch, of any type and topic, returns.
class EventBusProxy : public IQorEventBus, public std::enable_shared_from_this<EventBusProxy> {
 public:
  // With usePoolManager and a pool manager, poolable native events go back to their pool after
  // their dispatch.
  EventBusProxy(const std::shared_ptr<IPoolManager>& poolManager, bool usePoolManager);

  bool addEventListener(std::string_view type, const platform::Listener& listener,
                        std::string_view topic = {}) override;
  bool addEventListener(std::string_view type, platform::Listener&& listener, std::string_view topic = {}) = delete;
  void removeEventListener(std::string_view type, const platform::Listener& listener,
                           std::string_view topic = {}) override;
  bool dispatchEvent(const std::shared_ptr<platform::Event>& event, std::string_view topic = {}) override;

  void addDisplayEventListener(std::string_view type, const platform::Listener& callback,
                               std::string_view topic = {}) override;
  void addDisplayEventListener(std::string_view type, platform::Listener&& callback, std::string_view topic = {}) = delete;
  void removeDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                  std::string_view topic = {}) override;
  void removeAllDisplayEventListeners() override;
  void dispatchDisplayEvent(platform::Event& event, std::string_view topic = {}) override;
  void dispatchDisplayEventWith(std::string_view type, std::any data = {}, std::string_view topic = {}) override;

  void commitRemovingOfDisplayEventListeners();

  // How many listeners, marked or not, a display list holds: the compaction made visible.
  std::size_t displayListSize(std::string_view type, std::string_view topic = {}) const;

 private:
  using Channels = std::map<std::string, std::shared_ptr<platform::EventDispatcher>, std::less<>>;
  class DepthGuard;

  static std::shared_ptr<platform::EventDispatcher> find(const Channels& channels, std::string_view topic);
  static platform::EventDispatcher& channelOf(Channels& channels, std::string_view topic,
                                              platform::EventDispatcher::Compaction compaction);

  Channels _bus;
  // Observed: pools may hold factories that hold the bus, so owning it would make a cycle.
  std::weak_ptr<IPoolManager> _poolManager;
  bool _prmUsePoolManager;
  Channels _displayEventListeners;
  int _recursionsCounter = 0;
  DisplayEventPool _displayEvents;
};

}  // namespace pelloria
