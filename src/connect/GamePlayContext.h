#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace pelloria {

// One gameplay (one level played): its id, mode and the counters it has collected.
struct GamePlayContext {
  explicit GamePlayContext(std::string gamePlayId, std::optional<std::string> gameMode = std::nullopt,
                           std::optional<std::string> gameSubMode = std::nullopt)
      : gamePlayId(std::move(gamePlayId)), gameMode(std::move(gameMode)), gameSubMode(std::move(gameSubMode)) {}

  std::string gamePlayId;
  std::optional<std::string> gameMode;
  std::optional<std::string> gameSubMode;
  platform::json::Value stats = platform::json::Value::object();  // counter name to number
};

}  // namespace pelloria
