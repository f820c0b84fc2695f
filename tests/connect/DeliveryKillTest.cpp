#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DeliveryFixture.h"
#include "connect/BackgroundWorker.h"
#include "connect/IAsyncAction.h"
#include "platform/events/Event.h"
#include "platform/events/OwnedListener.h"
#include "platform/net/UrlSession.h"
#include "platform/store/StoreFolder.h"
#include "support/LoopbackServer.h"

extern char** environ;

namespace pelloria {
namespace {

using test::LoopbackServer;
using test::ScriptedReply;
using testing::DeliveryClient;

constexpr int STORED = 40;
constexpr const char* FOLDER_VARIABLE = "PELLORIA_DELIVERY_CHILD_FOLDER";
constexpr const char* SERVER_VARIABLE = "PELLORIA_DELIVERY_CHILD_SERVER";
constexpr const char* KILL_VARIABLE = "PELLORIA_PASS_CHILD_KILL";
constexpr int PASS_MESSAGES = 6;  // two per pass: three passes

// Run in a child process by the tests below: stores messages, says so, then sends for ever.
TEST(DeliveryKillChild, SendsUntilKilled) {
  const char* folder = std::getenv(FOLDER_VARIABLE);
  const char* server = std::getenv(SERVER_VARIABLE);
  if (!folder || !server) GTEST_SKIP() << "the child of the kill tests";
  DeliveryClient client(folder, server);
  client.store(STORED);
  std::ofstream(std::filesystem::path(folder) / "stored") << "yes";
  for (;;) {
    client.worker->sendEvents();
    client.runtime->runFrames(1);
    client.runtime->urlSession().wait(5);
  }
}

// Run in a child process by PassKillTest: the worker stores messages two per pass, and the child
// kills itself at the sync point it is given: 2p just before pass p+1's one flush, 2p+1 just
// after it. Each message whose work reports done is written to the file "told".
TEST(PassKillChild, StoresInPassesUntilKilled) {
  const char* folder = std::getenv(FOLDER_VARIABLE);
  const char* kill = std::getenv(KILL_VARIABLE);
  if (!folder || !kill) GTEST_SKIP() << "the child of the kill tests";
  const int killAt = std::atoi(kill);
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
  const auto files = std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents");
  PersistentQueue queue(files);
  double now = 0;
  BackgroundWorker worker(runtime, false, 30, 100, [&now] { return now += 20; });  // each action 20 ms
  int syncs = 0;
  worker.setPassBrackets({.begin = [&] { files->holdFlushes(); },
                          .end = [&] {
                            if (killAt == 2 * syncs) raise(SIGKILL);
                            files->releaseFlushes();
                            if (killAt == 2 * syncs + 1) raise(SIGKILL);
                            ++syncs;
                          }});
  std::ofstream told(std::filesystem::path(folder) / "told");
  std::vector<platform::Listener> listeners;
  std::vector<std::shared_ptr<IAsyncAction>> actions;
  for (int i = 0; i < PASS_MESSAGES; ++i) {
    const std::string id = "P" + std::to_string(i);
    actions.push_back(worker.invoke([&queue, id, i] { queue.enqueue(testing::message(id, i)); }));
    listeners.push_back(platform::makeListener([&told, id](platform::Event&) { told << id << std::endl; }));
    actions.back()->addEventListener(platform::Event::COMPLETE, listeners.back());
  }
  for (int pass = 0; pass < PASS_MESSAGES / 2; ++pass) runtime->advance(100);
}

class DeliveryKillTest : public platform::StoreFolder {
 protected:
  // This test program again, running one child test with the given variables set.
  static pid_t startChild(const std::string& test, const std::vector<std::string>& variables) {
    const std::string filter = "--gtest_filter=" + test;
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    for (const auto& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()), 0);
    return child;
  }
  pid_t startChild(const std::string& server) {
    return startChild("DeliveryKillChild.SendsUntilKilled",
                      {std::string(FOLDER_VARIABLE) + "=" + folder.string(), std::string(SERVER_VARIABLE) + "=" + server});
  }
  // Waits for as long as the child lives: a loaded machine only makes it slower. The child is
  // killed on every way out, so a failed wait never leaves it holding ctest's output pipe.
  static bool waitFor(pid_t child, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!done()) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        ADD_FAILURE() << "the child ended before it got there";
        return false;
      }
      if (std::chrono::steady_clock::now() > until) {
        kill9(child);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  static void kill9(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  // A fresh run against a healthy server: every stored message arrives with its creation time.
  void expectEverythingDelivered(LoopbackServer& healthy) {
    const std::size_t before = healthy.requestCount();
    healthy.reply(ScriptedReply::answer(200));
    DeliveryClient client(folder, healthy.baseUrl());
    ASSERT_EQ(client.storedIds().size(), static_cast<std::size_t>(STORED));
    ASSERT_TRUE(client.step());
    EXPECT_TRUE(client.storedIds().empty());
    std::map<std::string, std::int64_t> delivered;
    const auto requests = healthy.requests();
    for (std::size_t i = before; i < requests.size(); ++i)
      for (const auto& message : testing::messagesOf(requests[i].body))
        delivered[message["eventId"]] = message["createTimeNumber"];
    ASSERT_EQ(delivered.size(), static_cast<std::size_t>(STORED));
    for (int i = 0; i < STORED; ++i) EXPECT_EQ(delivered["M" + std::to_string(i)], 1000 + i);
  }
};

TEST_F(DeliveryKillTest, KilledWhileTheServerRefusesLosesNothing) {
  const pid_t child = startChild("http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/");
  ASSERT_TRUE(waitFor(child, [&] { return std::filesystem::exists(folder / "stored"); }));
  kill9(child);
  LoopbackServer healthy;
  expectEverythingDelivered(healthy);
}

TEST_F(DeliveryKillTest, KilledWithABatchInFlightLosesNothing) {
  LoopbackServer server;
  server.reply(ScriptedReply::held());
  const pid_t child = startChild(server.baseUrl());
  ASSERT_TRUE(waitFor(child, [&] { return server.heldCount() == 1; }));
  kill9(child);
  server.release();
  expectEverythingDelivered(server);
}

// A kill just before or just after each pass's one flush: what the worker said was stored is
// there, and the store holds exactly the passes that flushed.
TEST_F(DeliveryKillTest, AKillAtEachSyncOfAPassKeepsWhatWasSaidStored) {
  for (int killAt = 0; killAt < PASS_MESSAGES; ++killAt) {
    SCOPED_TRACE("kill point " + std::to_string(killAt));
    const auto run = folder / std::to_string(killAt);
    std::filesystem::create_directories(run);
    const pid_t child = startChild("PassKillChild.StoresInPassesUntilKilled",
                                   {std::string(FOLDER_VARIABLE) + "=" + run.string(),
                                    std::string(KILL_VARIABLE) + "=" + std::to_string(killAt)});
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::string> told;
    std::ifstream toldFile(run / "told");
    for (std::string id; std::getline(toldFile, id);) told.insert(id);
    const auto stores = std::make_shared<platform::SqliteLocalStoreProvider>(run);
    PersistentQueue stored(std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents"));
    std::set<std::string> storedIds;
    for (int i = 0; i < stored.count(); ++i) storedIds.insert(stored.take(i)->eventId);
    const int flushedPasses = (killAt + 1) / 2;
    std::set<std::string> expected;
    for (int i = 0; i < 2 * flushedPasses; ++i) expected.insert("P" + std::to_string(i));
    EXPECT_EQ(storedIds, expected);
    EXPECT_TRUE(std::includes(storedIds.begin(), storedIds.end(), told.begin(), told.end()));
    EXPECT_EQ(told.size(), 2u * (killAt / 2));
  }
}

}  // namespace
}  // namespace pelloria
