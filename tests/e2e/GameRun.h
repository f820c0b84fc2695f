#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "connect/EventMessage.h"
#include "connect/RuntimeFileSystem.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/store/SqliteLocalStoreProvider.h"

#include "platform/store/StoreFolder.h"
#include "support/LoopbackServer.h"

namespace pelloria::e2e {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Unless the test wrote settings of its own, analytics goes to a loopback port nobody listens
// on, so no run waits on a name lookup.
inline void writeTestSettings(const std::filesystem::path& dataFolder) {
  if (!std::filesystem::exists(dataFolder / "settings.conf"))
    std::ofstream(dataFolder / "settings.conf")
        << "analytics.serverHost = http://127.0.0.1:" << test::LoopbackServer::refusedPort() << "\n";
}

// Runs the game binary as a player would and keeps what it printed. Its stores live in the
// given data folder, never in the player's own, with the test settings above.
inline GameRun runGame(const std::filesystem::path& dataFolder, const std::string& arguments) {
  writeTestSettings(dataFolder);
  const std::string command = std::string(PELLORIA_BINARY_DIR) + "/pelloria --data-dir '" + dataFolder.string() +
                              "' " + arguments + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  for (std::size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A file of tests/e2e, quoted for the command line.
inline std::string inputFile(const char* name) {
  return "'" + std::string(PELLORIA_SOURCE_DIR) + "/tests/e2e/" + name + "'";
}

// Where each trace line stands in the run's output, in the order given (a line given twice is
// found twice); npos once one is missing.
inline std::vector<std::size_t> inOrder(const std::string& output, const std::vector<std::string>& lines) {
  std::vector<std::size_t> found;
  std::size_t from = 0;
  for (const auto& line : lines) {
    from = from == std::string::npos ? from : output.find("\n" + line, found.empty() ? 0 : from + 1);
    found.push_back(from);
  }
  return found;
}

// The analytics messages a run left on the device, in the order they were made.
inline std::vector<std::shared_ptr<EventMessage>> storedAnalytics(const std::filesystem::path& dataFolder) {
  auto stores = std::make_shared<platform::SqliteLocalStoreProvider>(dataFolder);
  RuntimeFileSystem files(stores, "AnalyticsEvents");
  auto messages = files.loadStorage();
  std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
    if (a->createTimeNumber != b->createTimeNumber) return a->createTimeNumber < b->createTimeNumber;
    return a->payload["EventNumber"] < b->payload["EventNumber"];  // one run's messages in one moment
  });
  return messages;
}

// How many purchases the stored analytics messages report as a success.
inline int purchaseSuccesses(const std::filesystem::path& dataFolder) {
  int successes = 0;
  for (const auto& message : storedAnalytics(dataFolder))
    if (message->eventName == "Purchase") successes += message->payload["TransactionResult"] == "Success" ? 1 : 0;
  return successes;
}

// A test that runs the game: a fresh data folder for its stores, removed afterwards.
class GameRunTest : public platform::StoreFolder {
 protected:
  GameRun runGame(const std::string& arguments) const { return e2e::runGame(folder, arguments); }
  // The data folder's sandbox.conf, read as the game starts.
  void writeSandbox(const std::string& text) const {
    std::ofstream(folder / platform::SandboxSettings::FILE_NAME) << text;
  }
};

}  // namespace pelloria::e2e
