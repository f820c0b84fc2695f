/*
 * Makes the sender, the store and the worker on first request and hands the same ones out from
 * then on. In debug mode the first request for a sender also makes the store, since the logger
 * around the sender writes there. Once both store and worker exist, in either order, the worker's
 * passes are tied to the store's flushes.
 */
#include "connect/RuntimeTrackingFactory.h"

#include "connect/BackgroundWorker.h"
#include "connect/RuntimeEnvironment.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/analytics/sdk/impl/DebugEventLogger.h"
#include "connect/analytics/sdk/impl/HttpEventSender.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

// sessionInfo and inputState count only when no environment is given. _stores is declared before
// _environment, so it is already filled when the default environment is built from it. The factory
// keeps the runtime only weakly and does not prolong its life.
RuntimeTrackingFactory::RuntimeTrackingFactory(std::optional<std::string> serverUri,
                                               std::shared_ptr<IEnvironment> environment,
                                               const SessionInfo& sessionInfo, std::optional<InputState> inputState,
                                               bool isDebug, std::shared_ptr<platform::IRuntime> runtime,
                                               std::shared_ptr<platform::ILocalStoreProvider> stores)
    : _serverUri(serverUri.value_or(DEFAULT_SERVER_URL())),
      _isDebug(isDebug),
      _runtime(runtime),
      _stores(std::move(stores)),
      _environment(environment ? std::move(environment)
                               : std::make_shared<RuntimeEnvironment>(sessionInfo, _stores, runtime, WORKING_PATH,
                                                                      std::move(inputState))) {}

std::string RuntimeTrackingFactory::DEFAULT_SERVER_URL() { return ""; }

std::shared_ptr<IEventSender> RuntimeTrackingFactory::createEventSender() {
  if (!_sender)
    _sender = debugWrapped(std::make_shared<sdk::HttpEventSender>(
        _runtime, _serverUri, sdk::HttpEventSender::Options{.isDebug = _isDebug}));
  return _sender;
}

std::shared_ptr<IEventSender> RuntimeTrackingFactory::debugWrapped(std::shared_ptr<IEventSender> sender) {
  if (!_isDebug) return sender;
  return std::make_shared<DebugEventLogger>(createFileSystem(), DEBUG_LOG, std::move(sender));
}

std::shared_ptr<IFileSystem> RuntimeTrackingFactory::createFileSystem() {
  if (!_fileSystem) {
    _fileSystem = std::make_shared<RuntimeFileSystem>(_stores, WORKING_PATH);
    joinWorkerAndStore();
  }
  return _fileSystem;
}

std::shared_ptr<IDispatcher> RuntimeTrackingFactory::createDispatcher() {
  if (!_dispatcher) {
    _dispatcher = std::make_shared<BackgroundWorker>(_runtime, _isDebug);
    joinWorkerAndStore();
  }
  return _dispatcher;
}

// Whichever of the two is made second.
void RuntimeTrackingFactory::joinWorkerAndStore() {
  // Neither pointer is ever reset and each is set once, so this holds first at the second creation
  // and the brackets are set a single time.
  if (_dispatcher && _fileSystem) flushOncePerPass(*_dispatcher, _fileSystem);
}

void RuntimeTrackingFactory::flushOncePerPass(BackgroundWorker& worker,
                                              const std::shared_ptr<RuntimeFileSystem>& files) {
  // The worker holds the brackets, so a shared pointer here would keep the store alive as long as
  // the worker. With the store gone, both brackets do nothing.
  const std::weak_ptr<RuntimeFileSystem> store = files;
  worker.setPassBrackets({.begin = [store] { if (const auto held = store.lock()) held->holdFlushes(); },
                          .end = [store] { if (const auto held = store.lock()) held->releaseFlushes(); }});
}

}  // namespace pelloria
