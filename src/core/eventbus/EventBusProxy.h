#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/eventbus/DisplayEventPool.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/eventbus/ListenerHolder.h"

namespace pelloria {

class IPoolManager;

// The bus. The native channel is one platform dispatcher per topic. The display channel walks
// its live lists by index up to the length they had when the dispatch began, so it copies
// nothing; removals only mark holders, and the marked ones are taken out when the outermost
// display dispatch returns.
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

  // How many holders, marked or not, a display list holds: the compaction made visible.
  std::size_t displayListSize(std::string_view type, std::string_view topic = {}) const;

 private:
  using HolderList = std::vector<ListenerHolder>;
  using ListPtr = std::shared_ptr<HolderList>;
  using TopicTable = std::map<std::string, ListPtr, std::less<>>;
  using DisplayTable = std::map<std::string, TopicTable, std::less<>>;
  class DepthGuard;

  platform::EventDispatcher* nativeChannel(std::string_view topic) const;
  ListPtr findDisplayList(std::string_view type, std::string_view topic) const;
  void invokeHolder(const ListPtr& list, std::size_t index, platform::Event& event);
  void markPending(const ListPtr& list);

  std::map<std::string, std::shared_ptr<platform::EventDispatcher>, std::less<>> _bus;
  // Observed: pools may hold factories that hold the bus, so owning it would make a cycle.
  std::weak_ptr<IPoolManager> _poolManager;
  bool _prmUsePoolManager;
  DisplayTable _displayEventListeners;
  std::vector<ListPtr> _listenersToRemove;
  int _recursionsCounter = 0;
  DisplayEventPool _displayEvents;
};

}  // namespace pelloria
