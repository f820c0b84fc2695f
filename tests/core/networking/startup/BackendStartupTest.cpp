/*
 * Starts the configured game context, takes a named network service from the creator registered
 * there and lets it call a scripted backend. The answers are set before the service gets the
 * backend's settings, and the runtime is pumped until the reply has been heard. The service is
 * removed by its name at the end.
 */
#include <gtest/gtest.h>

#include "core/networking/BackendStandIn.h"
#include "core/networking/ProbeCall.h"
#include "core/config/ConfiguredContext.h"
#include "core/networking/CommonService.h"
#include "core/networking/INetworkServiceCreator.h"
#include "core/networking/networkManager/clusters/IGameDataCluster.h"
#include "support/NetPump.h"

namespace pelloria {
namespace {

// The game's own start-up hands out the backend factory, and a service taken from it reaches the
// platform on the game's runtime.
TEST(BackendStartupTest, TheConfiguredGameServesAFactoryWhoseServiceCallsThePlatform) {
  testing::ConfiguredContext setup;
  const auto context = setup.start();
  ASSERT_TRUE(setup.initialized);
  const auto creator = context->getRealization<INetworkServiceCreator>();
  ASSERT_TRUE(creator);

  test::BackendStandIn backend;
  backend.answerEnvelope("Misc/GetServerTime", {{"Result", "1700000000000"}});
  backend.answerEnvelope("GameData/Get", {{"ErrorCode", 0}});
  const auto service = creator->getCommonService("game");
  service->initialize(true, 60, backend.settings(), false);
  test::Heard heard;
  service->gameData().callGameDataGet(false, "", "welcome", heard.callback());
  // The call hands its reply to a callback later, so heard may be read only after the runtime has
  // been pumped.
  ASSERT_TRUE(test::pumpUntil(*setup.runtime, [&] { return heard.count > 0; }));
  ASSERT_TRUE(heard.result);
  EXPECT_EQ(heard.result->ErrorCode, 0);
  ASSERT_EQ(backend.requestsTo("GameData/Get").size(), 1u);
  EXPECT_EQ(backend.requestsTo("GameData/Get")[0].query, "gameDivision=default&key=welcome");
  creator->removeCommonService("game");
}

}  // namespace
}  // namespace pelloria
