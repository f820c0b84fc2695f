#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DeliveryFixture.h"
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

class DeliveryKillTest : public platform::StoreFolder {
 protected:
  pid_t startChild(const std::string& server) {
    const std::string filter = "--gtest_filter=DeliveryKillChild.SendsUntilKilled";
    const std::string folderVariable = std::string(FOLDER_VARIABLE) + "=" + folder.string();
    const std::string serverVariable = std::string(SERVER_VARIABLE) + "=" + server;
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    environment.push_back(const_cast<char*>(folderVariable.c_str()));
    environment.push_back(const_cast<char*>(serverVariable.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()), 0);
    return child;
  }
  static bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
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
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder / "stored"); }));
  kill9(child);
  LoopbackServer healthy;
  expectEverythingDelivered(healthy);
}

TEST_F(DeliveryKillTest, KilledWithABatchInFlightLosesNothing) {
  LoopbackServer server;
  server.reply(ScriptedReply::held());
  const pid_t child = startChild(server.baseUrl());
  ASSERT_TRUE(waitFor([&] { return server.heldCount() == 1; }));
  kill9(child);
  server.release();
  expectEverythingDelivered(server);
}

}  // namespace
}  // namespace pelloria
