#pragma once

#include <memory>

namespace pelloria {

class IDispatcher;
class IEnvironment;
class IEventSender;
class IFileSystem;

// Makes the pieces of the tracking client that depend on the device runtime, each once.
class ITrackingFactory {
 public:
  virtual ~ITrackingFactory() = default;
  virtual std::shared_ptr<IEventSender> createEventSender() = 0;
  virtual std::shared_ptr<IEnvironment> createEnvironment() = 0;
  virtual std::shared_ptr<IFileSystem> createFileSystem() = 0;
  virtual std::shared_ptr<IDispatcher> createDispatcher() = 0;
};

}  // namespace pelloria
