#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/AnalyticsTimer.h"
#include "connect/MemoryQueue.h"
#include "connect/MixedQueue.h"
#include "connect/PersistentQueue.h"
#include "connect/QueueWorker.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/analytics/sdk/impl/HttpEventSender.h"
#include "platform/json/Json.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "support/NetPump.h"

namespace pelloria::testing {

// The sending half of the client as the tracking manager builds it: the queue worker over the
// important queue kept in a real store, the ordinary queue, the library's HTTP sender and a
// headless runtime, whose virtual time runs the connection check.
struct DeliveryClient {
  DeliveryClient(const std::filesystem::path& folder, const std::string& baseUrl, int batchSize = 1000,
                 int timeoutMs = 5000)
      : stores(std::make_shared<platform::SqliteLocalStoreProvider>(folder)),
        environment(testing::environment(stores)),
        files(std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents")),
        important(std::make_shared<PersistentQueue>(files)),
        ordinary(std::make_shared<MemoryQueue>()),
        sender(std::make_shared<sdk::HttpEventSender>(runtime, baseUrl,
                                                      sdk::HttpEventSender::Options{false, timeoutMs})),
        worker(std::make_unique<QueueWorker>(std::make_shared<MixedQueue>(important, ordinary), sender, environment,
                                             Settings(1000, batchSize, 5, ValidationOptions::Silent), 60000,
                                             std::make_unique<AnalyticsTimer>(runtime),
                                             [] { return std::int64_t{1418972823000}; })) {}

  void store(int count, const std::string& prefix = "M") {
    for (int i = 0; i < count; ++i) important->enqueue(message(prefix + std::to_string(i), 1000 + i));
  }
  void queueOrdinary(int count) {
    for (int i = 0; i < count; ++i) ordinary->enqueue(message("O" + std::to_string(i), 1000 + i));
  }
  // One sending step, then frames until its answer has come.
  bool step() {
    worker->sendEvents();
    return test::pumpUntil(*runtime, [this] { return !worker->isWaiting() && sender->inFlight() == 0; });
  }
  std::vector<std::string> storedIds() const {
    std::vector<std::string> ids;
    for (int i = 0; i < important->count(); ++i) ids.push_back(important->take(i)->eventId);
    return ids;
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<platform::SqliteLocalStoreProvider> stores;
  std::shared_ptr<RuntimeEnvironment> environment;
  std::shared_ptr<RuntimeFileSystem> files;
  std::shared_ptr<PersistentQueue> important;
  std::shared_ptr<MemoryQueue> ordinary;
  std::shared_ptr<sdk::HttpEventSender> sender;
  std::unique_ptr<QueueWorker> worker;
};

// The messages a recorded body carries, one for a track request, all of a batch's.
inline platform::json::Value messagesOf(const std::string& body) {
  const auto parsed = platform::json::parse(body);
  if (!parsed.ok()) return platform::json::Value::array();
  if (parsed.value->contains("eventMessages")) return (*parsed.value)["eventMessages"];
  return platform::json::Value::array({*parsed.value});
}

}  // namespace pelloria::testing
