/*
 * Builds the goal criteria and the party particles behind the data manager's interface, and passes
 * the goal check on to UnmeetableGoals.
 */
#include "engine/PlayPartsMaker.h"

#include "engine/GoalCriteria.h"
#include "engine/PartyParticle.h"
#include "engine/utils/UnmeetableGoals.h"

namespace pelloria {

std::shared_ptr<GoalCriteria> PlayPartsMaker::makeGoalCriteria(std::weak_ptr<DataManager> dataManager) const {
  return std::make_shared<GoalCriteria>(std::move(dataManager));
}

std::vector<std::shared_ptr<PartyParticle>> PlayPartsMaker::makePartyParticles(int count,
                                                                               const TextureLookup& texture) const {
  // Looked up once and shared by all particles; a null texture still yields `count` particles
  // without a body, and a count of 0 or less an empty list.
  const auto sparkle = texture(PartyParticle::TEXTURE_NAME);
  std::vector<std::shared_ptr<PartyParticle>> particles;
  for (int i = 0; i < count; ++i) {
    auto particle = PartyParticle::create();
    particle->initialize(sparkle);
    particles.push_back(std::move(particle));
  }
  return particles;
}

std::vector<std::string> PlayPartsMaker::unmeetableGoals(const LevelDescription::Goals& goals) const {
  return UnmeetableGoals::of(goals);
}

}  // namespace pelloria
