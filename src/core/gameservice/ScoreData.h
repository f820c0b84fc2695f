#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class GoogleGamesManager;

// A record of the game service that the provider keeps and hands out by reference: the
// constructor's fields and every getter are open, the other fields only the provider sets.
class ScoreData {
 public:
  ScoreData(double score, std::int32_t rank, std::string playerID)
      : _score(score), _rank(rank), _playerID(std::move(playerID)) {}

  double score() const { return _score; }
  std::int32_t rank() const { return _rank; }
  const std::string& playerID() const { return _playerID; }
  const std::string& displayRank() const { return _displayRank; }
  const std::string& displayScore() const { return _displayScore; }
  double timestamp() const { return _timestamp; }
  std::uint32_t context() const { return _context; }
  const std::string& playerName() const { return _playerName; }

 private:
  friend class GoogleGamesManager;
  double _score;
  std::int32_t _rank;
  std::string _playerID;
  std::string _displayRank;
  std::string _displayScore;
  double _timestamp = 0;
  std::uint32_t _context = 0;
  std::string _playerName;
};

using ScoreList = std::vector<std::shared_ptr<ScoreData>>;

}  // namespace pelloria
