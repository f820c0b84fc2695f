#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connect/ITrackingFactory.h"
#include "connect/InputState.h"

namespace pelloria {

class BackgroundWorker;
class RuntimeFileSystem;
class SessionInfo;

namespace platform {
class IRuntime;
class ILocalStoreProvider;
}  // namespace platform

// The tracking factory of this runtime. The environment is made at construction, so the
// stored ids are read before the event store opens.
class RuntimeTrackingFactory : public ITrackingFactory {
 public:
  static constexpr const char* WORKING_PATH = "AnalyticsEvents";
  static constexpr const char* DEBUG_LOG = "log";  // the store entry the debug logger appends to

  RuntimeTrackingFactory(std::optional<std::string> serverUri, std::shared_ptr<IEnvironment> environment,
                         const SessionInfo& sessionInfo, std::optional<InputState> inputState, bool isDebug,
                         std::shared_ptr<platform::IRuntime> runtime,
                         std::shared_ptr<platform::ILocalStoreProvider> stores);

  // The analytics server setting's default, which names no server: "" (nothing is sent or
  // looked up). The facade always gives the configured address instead.
  static std::string DEFAULT_SERVER_URL();

  // The library's own HTTP sender, behind the debug logger in debug mode; made once.
  std::shared_ptr<IEventSender> createEventSender() override;
  std::shared_ptr<IEnvironment> createEnvironment() override { return _environment; }
  std::shared_ptr<IFileSystem> createFileSystem() override;
  std::shared_ptr<IDispatcher> createDispatcher() override;

  const std::string& serverUri() const { return _serverUri; }

  // What the worker's passes store reaches the device in one flush per pass.
  static void flushOncePerPass(BackgroundWorker& worker, const std::shared_ptr<RuntimeFileSystem>& files);

 protected:
  // The debug logger around the sender in debug mode, else the sender itself.
  std::shared_ptr<IEventSender> debugWrapped(std::shared_ptr<IEventSender> sender);

  std::shared_ptr<IEventSender> _sender;
  std::string _serverUri;
  bool _isDebug;
  std::weak_ptr<platform::IRuntime> _runtime;

 private:
  std::shared_ptr<platform::ILocalStoreProvider> _stores;
  std::shared_ptr<IEnvironment> _environment;
  std::shared_ptr<RuntimeFileSystem> _fileSystem;
  std::shared_ptr<BackgroundWorker> _dispatcher;

  void joinWorkerAndStore();
};

}  // namespace pelloria
