#pragma once

#include "data/IPlayPartsMaker.h"

namespace pelloria {

// The engine's goals and party particles for the data manager.
class PlayPartsMaker : public IPlayPartsMaker {
 public:
  std::shared_ptr<GoalCriteria> makeGoalCriteria(std::weak_ptr<DataManager> dataManager) const override;
  std::vector<std::shared_ptr<PartyParticle>> makePartyParticles(int count,
                                                                 const TextureLookup& texture) const override;
  std::vector<std::string> unmeetableGoals(const LevelDescription::Goals& goals) const override;
};

}  // namespace pelloria
