/*
 * Checks where the ids of a run come from and how gameplay contexts and device facts are reported.
 * User and device ids are read from the local store, or made and flushed there when missing or
 * unusable; without a store they last for the run. Building a second environment over the same
 * provider stands for the next run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsFixtures.h"
#include "connect/GamePlayContext.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

using platform::FakeLocalStoreProvider;

// The session id is left out, so each environment makes its own. The store name must match the one
// the tests plant entries in.
std::shared_ptr<RuntimeEnvironment> make(const std::shared_ptr<FakeLocalStoreProvider>& stores,
                                         std::optional<std::string> userId = std::nullopt,
                                         std::shared_ptr<platform::IRuntime> runtime = nullptr) {
  return std::make_shared<RuntimeEnvironment>(SessionInfo("1.8.0", "app", "host", std::nullopt, userId), stores,
                                              runtime, "AnalyticsEvents");
}

TEST(RuntimeEnvironmentTest, NewIdsAreFlushedAtOnceAndReadBackNextRun) {
  const auto stores = std::make_shared<FakeLocalStoreProvider>();
  const auto first = make(stores);
  const auto& device = stores->store("AnalyticsEvents")->deviceCopy();
  ASSERT_TRUE(device.contains("UserId") && device.contains("DeviceId")) << "nothing else may ever flush them";
  stores->restart();
  const auto second = make(stores);
  EXPECT_EQ(second->userId(), first->userId());
  EXPECT_EQ(second->deviceId(), first->deviceId());
  EXPECT_NE(second->appInstanceId(), first->appInstanceId());
  EXPECT_NE(second->sessionId(), first->sessionId()) << "a record without a session id gets a new one";
  // 32 hex digits and four hyphens, the usual UUID text.
  EXPECT_EQ(first->userId().size(), 36u);
}

TEST(RuntimeEnvironmentTest, AGivenUserIdReportsAsItsDigest) {
  const auto stores = std::make_shared<FakeLocalStoreProvider>();
  // The expected id is the MD5 digest of "abc" in capitals, grouped 8-4-4-4-12.
  EXPECT_EQ(make(stores, std::string("abc"))->userId(), "90015098-3CD2-4FB0-D696-3F7D28E17F72");
  EXPECT_EQ(make(stores, std::string(""))->userId(), make(stores)->userId()) << "empty counts as none";
}

TEST(RuntimeEnvironmentTest, DamagedOrMissingStoreGivesUsableIds) {
  const auto stores = std::make_shared<FakeLocalStoreProvider>();
  // One id is of the wrong type and the other is empty; both must be replaced by fresh ones.
  stores->store("AnalyticsEvents")->set("UserId", std::int64_t{7});
  stores->store("AnalyticsEvents")->set("DeviceId", std::string());
  const auto replaced = make(stores);
  EXPECT_EQ(replaced->userId().size(), 36u);
  EXPECT_EQ(replaced->deviceId().size(), 36u);
  stores->setOpenError("no room");
  const auto runOnly = make(stores);
  EXPECT_EQ(runOnly->deviceId().size(), 36u);
  // With the store out of reach the saved id cannot be read, so this run reports a different one.
  EXPECT_NE(runOnly->deviceId(), replaced->deviceId());
}

TEST(RuntimeEnvironmentTest, GameplayContextsAndDeviceFacts) {
  platform::HeadlessRuntime::Options phone;
  phone.stage = {1080, 1920};
  const auto runtime = std::make_shared<platform::HeadlessRuntime>(phone);
  const auto env = make(std::make_shared<FakeLocalStoreProvider>(), std::nullopt, runtime);
  EXPECT_EQ(env->screenResolution(), "1080x1920");
  // Before the first context the id is an empty string, but after a clear it is nullopt.
  EXPECT_EQ(env->gamePlayId(), std::string());
  // Passing nullopt asks for the current context; passing an id looks up one set earlier.
  EXPECT_EQ(env->getGamePlayContext(std::nullopt), nullptr);
  env->setGamePlayContext(std::make_shared<GamePlayContext>("G1"));
  EXPECT_EQ(env->getGamePlayContext(std::nullopt)->gamePlayId, "G1");
  // Clearing names the context it means, so an id that is not current changes nothing.
  env->clearGamePlayContext("G2");
  EXPECT_EQ(env->gamePlayId(), std::string("G1"));
  env->clearGamePlayContext("G1");
  EXPECT_EQ(env->gamePlayId(), std::nullopt);
  EXPECT_EQ(env->getGamePlayContext(std::nullopt), nullptr);
  EXPECT_NE(env->getGamePlayContext(std::string("G1")), nullptr) << "a context stays known";
  EXPECT_TRUE(env->SDK().ends_with(".Analytics.SDK v.1.4.33.0"));
}

}  // namespace
}  // namespace pelloria
