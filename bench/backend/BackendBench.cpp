/*
 * Times BaseNetworkService batching 200 Read calls against an HTTP server in the same process.
 * Backend prepares one fixed reply and serves it from its own thread; the bench queues the calls,
 * flushes them, then alternates waiting on the session with running a frame until the callbacks
 * have counted all the results.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/networking/BaseNetworkService.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/BatchCallNetworkCall.h"
#include "platform/net/UrlSession.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace {

using namespace pelloria;
using networking::CallResult;
using networking::KeyValuePair;
using platform::json::Value;

// Sets both the number of calls queued and the number of results in the reply; the two must agree
// for each call to have a result.
constexpr int CALLS = 200;

// A read the batch can carry.
class Read : public networking::AbstractPlatformNetworkCall {
 public:
  Read(int index, networking::CallCallback callback)
      : AbstractPlatformNetworkCall("User/Inventory/Get", {KeyValuePair("key", "item" + std::to_string(index))},
                                    std::move(callback)) {}
};

// The platform's batch answer for CALLS methods, from a loopback server on its own thread.
struct Backend {
  Backend() {
    Value results = Value::array();
    for (int i = 0; i < CALLS; ++i) results.push_back({{"MethodResult", {{"Result", {{"Key", i}, {"Quantity", 1}}}}}});
    // The reply is complete before the listener starts, so the server thread only reads it.
    reply = platform::json::stringify(Value{{"Data", {{"Result", results}}}});
    server.Post(".*", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(reply, "application/json");
    });
    server.Get(".*", [](const httplib::Request&, httplib::Response& response) { response.set_content("{}", "text/plain"); });
    port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks, hence the thread; the constructor returns only once the server is
    // running.
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~Backend() {
    // Stopping first lets the listening call return; without it join would keep waiting.
    server.stop();
    listener.join();
  }
  httplib::Server server;
  std::string reply;
  int port = 0;
  std::thread listener;
};

// Game-thread time of 200 queued calls: queueing, preparing and sending the batch, and every frame
// until each callback has its result. Time spent waiting on the socket is left out.
void BM_BatchOf200Calls(benchmark::State& state) {
  // Declared first and so destroyed last, after the runtime and the service that talk to it.
  Backend backend;
  platform::HeadlessRuntime runtime;
  auto settings = std::make_shared<networking::ServiceParams>();
  settings->setData(networking::ServiceParams::PLEXA_COMMON_SERVICE, "http://127.0.0.1:" + std::to_string(backend.port));
  settings->setData(networking::ServiceParams::PLEXA_KEY, "bench");
  auto service = std::make_shared<networking::BaseNetworkService>(runtime);
  service->initialize(true, 3600, settings, true);
  int answered = 0;
  for (auto _ : state) {
    answered = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < CALLS; ++i)
      service->batchCall(std::make_shared<Read>(i, [&answered](const CallResult& result) { answered += result ? 1 : 0; }));
    service->flushBatch();
    auto busy = std::chrono::steady_clock::now() - start;
    // Only successful results raise answered, so the loop ends once all 200 calls have succeeded.
    while (answered < CALLS) {
      runtime.urlSession().wait(1);
      const auto frame = std::chrono::steady_clock::now();
      runtime.runFrames(1);
      busy += std::chrono::steady_clock::now() - frame;
    }
    // UseManualTime makes the benchmark report this value, so the waits left out of busy do not
    // count.
    state.SetIterationTime(std::chrono::duration<double>(busy).count());
  }
  state.counters["answered"] = answered;
  service->destroy();
}
BENCHMARK(BM_BatchOf200Calls)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
