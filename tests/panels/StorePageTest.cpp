/*
 * Checks that opening a store page reports its page view before the link goes to the runtime, and
 * that the two page roles lead to different store links. The analytics double stores the number of
 * URLs opened so far next to each page name, so one list of strings shows both the names and the
 * order.
 */
#include "panels/StorePage.h"

#include <gtest/gtest.h>

#include "constants/GameProperties.h"
#include "core/app/CommonContextParams.h"
#include "core/app/ApplicationContext.h"
#include "game/RecordingAnalytics.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

// Notes, with each page view, how many pages were open by then.
class OrderedAnalytics : public test::RecordingAnalytics {
 public:
  explicit OrderedAnalytics(const platform::HeadlessRuntime& runtime) : _runtime(runtime) {}
  Action pageView(const std::string& pageName, Text url, int step, Payload payload) override {
    // The count is read during the call, so a link opened ahead of its page view would give "Rate
    // after 1" instead of "Rate after 0".
    calls.push_back(pageName + " after " + std::to_string(_runtime.openedURLs().size()));
    return {};
  }

 private:
  const platform::HeadlessRuntime& _runtime;
};

TEST(StorePage, ThePageViewGoesFirstThenTheStoreLinkOfTheRoleOpens) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto context = std::make_shared<ApplicationContext>();
  auto params = std::make_shared<ParameterDictionary>();
  (*params)[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
  context->initialize(params);
  OrderedAnalytics analytics(*runtime);
  StorePage::open(StorePage::Page::ThisGame, "Rate", &analytics, context);
  StorePage::open(StorePage::Page::MakersGames, "More", &analytics, context);
  EXPECT_EQ(analytics.calls, (std::vector<std::string>{"Rate after 0", "More after 1"}));
  EXPECT_EQ(runtime->openedURLs(),
            (std::vector<std::string>{GameProperties::PelloriaStoreLink(), GameProperties::QuorviaStoreLink()}));
}

}  // namespace
}  // namespace pelloria
