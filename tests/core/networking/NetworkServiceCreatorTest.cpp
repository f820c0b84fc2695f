/*
 * Checks that the creator keeps one service per kind and name, passes on two event types from its
 * common services, and lets go of services on removal or destroy. The fixture listens on the
 * creator and turns each event it hears into a line of text in heard. Tests dispatch events
 * directly on a service, so what reaches heard has gone through the creator's relay. The last test
 * stands outside the fixture and gets its creator from an initialized module.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ParameterDictionary.h"
#include "core/app/CommonContextParams.h"
#include "core/networking/AssetService.h"
#include "core/networking/AuthService.h"
#include "core/networking/CommonService.h"
#include "core/networking/NetworkServiceCreator.h"
#include "core/networking/NetworkServiceModule.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/platform7/IAuth7Service.h"
#include "core/networking/platform7/IPlatform7Service.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;

class NetworkServiceCreatorTest : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so creator and listener exist here even though
  // they are declared further down.
  NetworkServiceCreatorTest() {
    for (const char* type : {NetworkManagerEvent::CONNECTION_LOST, NetworkManagerEvent::NETWORK_ERROR})
      creator->addEventListener(type, listener);
  }

  static void send(platform::EventDispatcher& service, const char* type, Value data = nullptr) {
    NetworkManagerEvent event(type, std::move(data));
    service.dispatchEvent(event);
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<NetworkServiceCreator> creator = std::make_shared<NetworkServiceCreator>(runtime);
  std::vector<std::string> heard;
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    // The cast to a reference throws std::bad_cast if another event class arrives. Null data adds
    // nothing after the type.
    const auto& e = dynamic_cast<NetworkManagerEvent&>(event);
    heard.push_back(e.type() + (e.data().is_null() ? "" : " " + platform::json::stringify(e.data())));
  });
};

TEST_F(NetworkServiceCreatorTest, KeepsOneUnstartedServicePerKindAndName) {
  const auto common = creator->getCommonService("a");
  EXPECT_EQ(creator->getCommonService("a"), common);
  EXPECT_NE(creator->getCommonService("b"), common);
  // The tables are apart: one name holds a service of every kind.
  const std::shared_ptr<void> kinds[] = {common, creator->getAuthService("a"), creator->getAssetService("a"),
                                         creator->getAuth7Service("a"), creator->getPlatform7Service("a")};
  // With j below i each pair is compared once: 0+1+2+3+4 = 10 comparisons for five services.
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    ASSERT_TRUE(kinds[i]);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kinds[i], kinds[j]);
  }
  EXPECT_EQ(creator->getAuth7Service("a"), kinds[3]);
  EXPECT_EQ(creator->getPlatform7Service("a")->offer(), nullptr);  // no settings yet

  creator->removeCommonService("a");
  creator->removeAuth7Service("a");
  creator->removeCommonService("never asked");
  // common and kinds still own the removed services, so a new one cannot reuse an old address and
  // look equal by chance.
  const auto fresh = creator->getCommonService("a");
  EXPECT_NE(fresh, common);
  EXPECT_NE(creator->getAuth7Service("a"), kinds[3]);
  EXPECT_EQ(creator->getAuthService("a"), kinds[1]);
}

TEST_F(NetworkServiceCreatorTest, RelaysACommonServicesConnectionLossAndNetworkErrorsAlone) {
  const auto common = creator->getCommonService("a");
  send(*common, NetworkManagerEvent::CONNECTION_LOST, {{"status", "timeout"}});
  send(*common, NetworkManagerEvent::NETWORK_ERROR, {{"id", "GameData/Get"}, {"error", 1005}});
  send(*creator->getAuthService("a"), NetworkManagerEvent::CONNECTION_LOST);
  // The status and the error number do not come through: connection loss arrives without data, and
  // the error's id arrives as callId. The auth service's event leaves no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"connectionLost", R"(networkError {"callId":"GameData/Get"})"}));

  creator->removeCommonService("a");
  // common keeps the removed service alive and able to dispatch, so an unchanged count shows the
  // relay was cut.
  send(*common, NetworkManagerEvent::CONNECTION_LOST);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(NetworkServiceCreatorTest, DestroyRemovesEveryService) {
  const std::vector<std::shared_ptr<platform::EventDispatcher>> services = {
      creator->getCommonService("a"), creator->getAuthService("a"), creator->getAssetService("a")};
  creator->destroy();
  // The creator still hands out services after destroy. The vector owns the old ones, so an equal
  // pointer would mean reuse.
  for (const auto& service : services) EXPECT_NE(creator->getCommonService("a"), service);
  send(*services[0], NetworkManagerEvent::CONNECTION_LOST);
  EXPECT_TRUE(heard.empty());
}

TEST(NetworkServiceModuleTest, ServesTheFactoryOnTheStageRuntime) {
  NetworkServiceModule module;
  ParameterDictionary params;
  params[CommonContextParams::PARAM_STAGE] =
      std::static_pointer_cast<platform::IRuntime>(std::make_shared<platform::HeadlessRuntime>());
  module.initialize(nullptr, params);
  const auto creator = module.getRealization(NetworkServiceModule::INTERFACE_NETWORK_SERVICE_CREATOR)
                           .as<INetworkServiceCreator>();
  ASSERT_TRUE(creator);
  EXPECT_TRUE(creator->getCommonService("a"));
  module.destroy();
}

}  // namespace
}  // namespace pelloria::networking
