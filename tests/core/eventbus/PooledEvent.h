#pragma once

#include <memory>

#include "core/poolmanager/IObjectFactory.h"
#include "core/poolmanager/IPoolable.h"
#include "platform/events/Event.h"

namespace pelloria::test {

// A native event that lives in a pool, and the factory of its pool.
struct PooledEvent : platform::Event, IPoolable {
  PooledEvent() : Event("pooled") {}
  std::optional<std::string> getObjectInfo() const override { return type(); }
  void onReturnToPool() override {}
  void onGetFromPool() override {}
};

struct PooledEventFactory : IObjectFactory {
  std::shared_ptr<IPoolable> createObject(const std::string&, const std::optional<std::string>&) override {
    return std::make_shared<PooledEvent>();
  }
};

}  // namespace pelloria::test
