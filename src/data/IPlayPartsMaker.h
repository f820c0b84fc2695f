#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelDescription.h"

namespace pelloria::platform {
class Texture;
}

namespace pelloria {

class DataManager;
class GoalCriteria;
class PartyParticle;

// What the data manager keeps of the running level for the play screen but the engine
// makes: the goals and the party's particles, and the goal rules the level file is checked
// against. The engine provides the realization.
class IPlayPartsMaker {
 public:
  using TextureLookup = std::function<std::shared_ptr<platform::Texture>(const std::string&)>;

  virtual ~IPlayPartsMaker() = default;
  virtual std::shared_ptr<GoalCriteria> makeGoalCriteria(std::weak_ptr<DataManager> dataManager) const = 0;
  // Each particle drawn from the sparkle picture the lookup gives.
  virtual std::vector<std::shared_ptr<PartyParticle>> makePartyParticles(int count,
                                                                         const TextureLookup& texture) const = 0;
  // Why a goal can never be met in this game, one line each; empty for goals that can be met.
  virtual std::vector<std::string> unmeetableGoals(const LevelDescription::Goals& goals) const = 0;
};

}  // namespace pelloria
