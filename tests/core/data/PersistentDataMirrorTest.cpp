/*
 * Checks how a PersistentDataManager mirrors its data to the hosting page and takes the page's
 * data back. The fixture reads the saves out of the calls recorded by the fake page, and plays the
 * page's side by answering the load request through the fake communication manager. In both
 * directions the data is one JSON object whose members are the data keys. A test calls initialize
 * first, because that issues the load request an answer belongs to.
 */
#include <gtest/gtest.h>

#include "core/data/IPersistentData.h"
#include "core/data/PersistentDataManager.h"
#include "core/plexa/FakeHostingPage.h"
#include "core/plexa/LoadDataRequest.h"
#include "core/plexa/RequestHelper.h"
#include "core/plexa/SaveDataRequest.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/crypto/Crypto.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

using platform::json::Value;

struct Counter : IPersistentData {
  void buildDefault() override { count = 1; }
  RecordReading parseData(const nlohmann::ordered_json& data) override {
    count = data.value("count", 0);
    return {};
  }
  nlohmann::ordered_json toJson() const override { return {{"count", count}}; }
  int count = 0;
};

class PersistentDataMirrorTest : public ::testing::Test {
 protected:
  // The mirror form of every save sent to the page, in order.
  std::vector<Value> mirrorsSent() const {
    std::vector<Value> sent;
    for (const auto& call : installed.page->calls) {
      const std::string message = call.arguments[0].get<std::string>();
      const auto payload = message.find("data_save_payload=");
      if (payload == std::string::npos) continue;
      // The marker is 18 characters long, and everything after it to the end of the message is the
      // payload. Two layers come off: the wrapper is escaped JSON, and its value is again an
      // escaped JSON text.
      const Value wrapper = *platform::json::parse(RequestHelper::unescape(message.substr(payload + 18))).value;
      sent.push_back(*platform::json::parse(RequestHelper::unescape(wrapper["value"].get<std::string>())).value);
    }
    return sent;
  }
  void answerLoad(const Value& mirror) {
    // The hash covers the escaped text joined to the secret by an underscore, so escaping has to
    // come before hashing.
    const std::string escaped = RequestHelper::escape(platform::json::stringify(mirror));
    const Value answer = {{"error_code", 0},
                          {"result",
                           {{"value", escaped},
                            {"hash", platform::crypto::md5Hex(escaped + "_" + communication->config->secret)}}}};
    communication->answer(LoadDataRequest::REQUEST_ID, "data=" + RequestHelper::escape(platform::json::stringify(answer)));
  }

  test::InstalledPage installed;
  platform::FakeLocalStoreProvider provider;
  std::shared_ptr<StorageManagerLocalStore> storage =
      std::make_shared<StorageManagerLocalStore>(provider, "PelloriaSO", std::nullopt);
  std::shared_ptr<test::FakeCommunicationManager> communication = std::make_shared<test::FakeCommunicationManager>();
  // Members are built in declaration order, so storage and communication must stay above manager.
  PersistentDataManager manager{storage, communication};
  Counter splitTest;
  Counter other;
};

TEST_F(PersistentDataMirrorTest, EverySaveSendsAllKeysAndThePageDataReplacesLoadedObjects) {
  manager.initialize();
  ASSERT_EQ(communication->kept.size(), 1u);
  EXPECT_EQ(communication->kept[0]->requestId(), "data_load");
  manager.loadData("SplitTest", splitTest);  // defaults, saved and mirrored
  manager.saveData("free", {{"n", 2}});
  EXPECT_EQ(mirrorsSent().back(), Value({{"SplitTest", {{"count", 1}}}, {"free", {{"n", 2}}}}));

  // The page sends an extra key and leaves out free. The next mirror still has free and has not
  // gained unknown.
  answerLoad({{"SplitTest", {{"count", 9}}}, {"unknown", 1}});
  EXPECT_EQ(splitTest.count, 9);
  EXPECT_EQ(storage->loadData("SplitTest"), std::optional<StorageValue>("{\"count\":9}"));
  EXPECT_EQ(mirrorsSent().back(), Value({{"SplitTest", {{"count", 9}}}, {"free", {{"n", 2}}}}));
}

TEST_F(PersistentDataMirrorTest, AFailedLoadChangesNothingAndSendsNothing) {
  manager.initialize();
  manager.loadData("SplitTest", splitTest);
  const auto sent = mirrorsSent().size();
  // This answer carries only an error_code of 4, with no result.
  communication->answer(LoadDataRequest::REQUEST_ID, "data=%7B%22error_code%22%3A4%7D");
  EXPECT_EQ(splitTest.count, 1);
  EXPECT_EQ(mirrorsSent().size(), sent);
}

TEST_F(PersistentDataMirrorTest, AnyFlagOffKeepsTheMirrorOff) {
  for (bool test::FakeConfiguration::*flag : {&test::FakeConfiguration::registration, &test::FakeConfiguration::registered,
                                        &test::FakeConfiguration::data}) {
    communication->kept.clear();
    // A fresh configuration per pass keeps just one flag off. It is swapped in after manager was
    // built, so the flags must be read through communication when initialize runs.
    communication->config = std::make_shared<test::FakeConfiguration>();
    (*communication->config).*flag = false;
    manager.initialize();
    manager.saveData("free", 1);
    EXPECT_TRUE(communication->kept.empty());
    EXPECT_FALSE(communication->hasEventListener(CommunicationEvent::ON_REQUEST_COMPLETED));
  }
}

TEST_F(PersistentDataMirrorTest, DestroyStopsListening) {
  manager.initialize();
  manager.destroy();
  EXPECT_FALSE(communication->hasEventListener(CommunicationEvent::ON_REQUEST_COMPLETED));
}

}  // namespace
}  // namespace pelloria
