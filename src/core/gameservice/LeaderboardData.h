#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class GoogleGamesManager;

// A record of the game service that the provider keeps and hands out by reference: the
// constructor's fields and every getter are open, the other fields only the provider sets.
class LeaderboardData {
 public:
  LeaderboardData(std::string name, std::string leaderboardID)
      : _leaderboardID(std::move(leaderboardID)), _name(std::move(name)) {}

  const std::string& leaderboardID() const { return _leaderboardID; }
  const std::string& name() const { return _name; }
  std::int32_t scoreOrder() const { return _scoreOrder; }

 private:
  friend class GoogleGamesManager;
  std::string _leaderboardID;
  std::string _name;
  std::int32_t _scoreOrder = 1;
};

using LeaderboardList = std::vector<std::shared_ptr<LeaderboardData>>;

}  // namespace pelloria
