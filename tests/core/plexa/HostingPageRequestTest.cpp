/*
 * Checks the escaped text that passes between the game and the page hosting it. The helper
 * functions are tried alone first: escaping, message parsing and the reading of packs. Save and
 * load requests then run against a fake page. A request leaves as one text argument of a page call
 * and stays open until externalCallBack hands it the page's answer, which fixes its success, error
 * and result and releases its communication manager. The answers are built with the same escape
 * function that the first tests cover.
 */
#include <gtest/gtest.h>

#include "core/plexa/FakeHostingPage.h"
#include "core/plexa/LoadDataRequest.h"
#include "core/plexa/RequestEvent.h"
#include "core/plexa/RequestHelper.h"
#include "core/plexa/SaveDataRequest.h"
#include "platform/crypto/Crypto.h"

namespace pelloria {
namespace {

using platform::json::Value;

// Each pair is checked in both directions. The escape works on UTF-16 units, not on UTF-8 bytes: é
// is two bytes but one unit, E9, so it gives a single %E9. A unit of 256 or more takes the %u form
// with four digits.
TEST(PageEscapeTest, EscapesAsThePageDoes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"{}", "%7B%7D"},
      {"aZ09@*_+-./", "aZ09@*_+-./"},
      {"a b\"=&%", "a%20b%22%3D%26%25"},
      {"\xC3\xA9", "%E9"},                    // é: one unit below 256
      {"\xE2\x82\xAC", "%u20AC"},              // €
      {"\xF0\x9F\x98\x80", "%uD83D%uDE00"},    // an emoji: its two surrogates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestHelper::escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(RequestHelper::unescape(c.escaped), c.text) << c.escaped;
  }
}

TEST(PageEscapeTest, BrokenEscapesStayAsTheyAre) {
  EXPECT_EQ(RequestHelper::unescape("100%"), "100%");
  EXPECT_EQ(RequestHelper::unescape("%zz%4"), "%zz%4");
  // G is no hex digit, so %u12G4 stays as plain text, and reading goes on behind it: the %41 that
  // follows still becomes A.
  EXPECT_EQ(RequestHelper::unescape("%u12G4%41"), "%u12G4A");
  // Half a surrogate pair has no UTF-8 form, so the replacement character U+FFFD stands in for it.
  EXPECT_EQ(RequestHelper::unescape("%uD83D"), "\xEF\xBF\xBD");  // a lone surrogate
}

TEST(RequestHelperTest, ParsesServerMessagesWithoutUnescaping) {
  // A repeated key keeps its last value, so event ends as "again". A value ends at a second equals
  // sign, so k=1=2 gives "1". A key without an equals sign is kept, with no value. Escapes stay in
  // place here, because the data part is unescaped later by parseCallBack.
  const auto message = RequestHelper::parseServerMessage("event=data_load_result&data=x%20y&flag&k=1=2&event=again");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->at("event"), "again");
  EXPECT_EQ(message->at("data"), "x%20y");
  EXPECT_EQ(message->at("flag"), std::nullopt);
  EXPECT_EQ(message->at("k"), "1");
  EXPECT_FALSE(RequestHelper::parseServerMessage(std::nullopt));
  EXPECT_TRUE(RequestHelper::parseCallBack("%7B%22a%22%3A1%7D") == Value({{"a", 1}}));
  EXPECT_TRUE(RequestHelper::parseCallBack("%7Bbroken").is_null());
}

TEST(RequestHelperTest, FetchesPacksWithAbsoluteImagesAndTheirItems) {
  // The first item gives its quantity as text and the second as a number; both must come out as
  // whole numbers. The second also lacks an image and a category, which then read as empty and
  // false.
  const Value pack = {{"key", "pack1"},
                      {"category", "coins"},
                      {"description", "A pack"},
                      {"price", 5},
                      {"imageUrl", "//img.example/p.png"},
                      {"catalogItem",
                       {{{"key", "gold"}, {"imgUrl", "g.png"}, {"quantity", "12"}, {"category", true}},
                        {{"key", "gem"}, {"quantity", 3}}}}};
  const InventoryPackEntity entity = RequestHelper::fetchInventoryPack(pack);
  // An address that starts with two slashes gets "http:" in front, while one with its own scheme
  // is left alone. The items' images are not changed: g.png stays g.png in the text below.
  EXPECT_EQ(entity.imgUrl, "http://img.example/p.png");
  EXPECT_EQ(RequestHelper::fetchInventoryPack({{"imageUrl", "https://x/y"}}).imgUrl, "https://x/y");
  ASSERT_EQ(entity.catalogItem.size(), 2u);
  EXPECT_EQ(entity.catalogItem[0].quantity, 12);
  EXPECT_EQ(entity.toString(),
            "InventoryPackEntity key=pack1 category=coins description=A pack price=5 catalogItem::"
            "InventoryItemEntity: key=gold imgUrl=g.png description= category=true quantity=12,"
            "InventoryItemEntity: key=gem imgUrl= description= category=false quantity=3");
  EXPECT_TRUE(RequestHelper::fetchInventoryPack({{"key", "bare"}}).catalogItem.empty());
}

// Runs a request against the installed fake page, with the completions counted in one place for
// the test to read.
class HostingPageRequestTest : public ::testing::Test {
 protected:
  // The manager and the listener must be set before execute, because a request without page data
  // completes inside that call and its event would otherwise be missed. The count starts from zero
  // at each send, so after two sends it no longer holds what the first request reported during its
  // own execute.
  template <class Request>
  std::shared_ptr<Request> send(std::shared_ptr<Request> request) {
    request->setCommunicationManager(manager);
    completed = 0;
    listener = platform::makeListener([this](platform::Event&) { ++completed; });
    request->addEventListener(RequestEvent::ON_COMPLETED_REQUEST, listener);
    request->execute();
    return request;
  }
  static std::string answerOf(const Value& object) { return "data=" + RequestHelper::escape(platform::json::stringify(object)); }
  // The digest is taken over the escaped text, an underscore and the configured secret. Hashing
  // the plain text instead would give another value, so the order is escape first, then hash.
  std::string digest(const std::string& escaped) { return platform::crypto::md5Hex(escaped + "_" + manager->config->secret); }

  test::InstalledPage installed;
  std::shared_ptr<test::FakeCommunicationManager> manager = std::make_shared<test::FakeCommunicationManager>();
  platform::Listener listener;
  int completed = 0;
};

TEST_F(HostingPageRequestTest, SavePostsTheContentEscapedTwiceWithItsDigest) {
  const auto save = send(std::make_shared<SaveDataRequest>("{}"));
  ASSERT_EQ(installed.page->calls.size(), 1u);
  EXPECT_EQ(installed.page->calls[0].function, "qorPage.postMessage");
  // The braces go through two escapes. "{}" becomes %7B%7D inside the payload, then the whole
  // payload is escaped and each percent sign turns into %25, which gives %257B%257D. The payload
  // is compared character for character, including the space after its opening brace.
  const std::string payload = "{ \"value\":\"%7B%7D\",\"hash\":\"" + digest("%7B%7D") + "\"}";
  EXPECT_EQ(installed.page->calls[0].arguments, std::vector<Value>{"event=data_save&data_save_payload=" +
                                                                   RequestHelper::escape(payload)});
  EXPECT_NE(installed.page->calls[0].arguments[0].get<std::string>().find("%257B%257D"), std::string::npos);
  // Posting alone completes nothing: the page has not answered yet.
  EXPECT_EQ(completed, 0);
}

// A missing error code counts as 0 and so as success, and a code sent as text, "3", is read as the
// number 3. An answer that cannot be read fails with error 0, so the error code alone does not
// tell success from failure.
TEST_F(HostingPageRequestTest, SaveAnswersDecideSuccess) {
  const struct {
    std::optional<std::string> answer;
    bool successed;
    int error;
    std::optional<std::string> message;
  } cases[] = {
      {"data=%7B%22error_code%22%3A0%7D", true, 0, std::nullopt},
      {"data=%7B%7D", true, 0, std::nullopt},
      {answerOf({{"error_code", 7}, {"error_message", "full"}}), false, 7, "full"},
      {answerOf({{"error_code", "3"}}), false, 3, std::nullopt},
      {"no equals sign", false, 0, std::nullopt},
      {"data=%7Bbroken", false, 0, std::nullopt},
      {std::nullopt, false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto save = send(std::make_shared<SaveDataRequest>("x"));
    save->externalCallBack(c.answer);
    EXPECT_EQ(completed, 1) << c.answer.value_or("none");
    EXPECT_EQ(save->successed(), c.successed) << c.answer.value_or("none");
    EXPECT_EQ(save->responceError(), c.error);
    EXPECT_EQ(save->responceErrorMessage(), c.message);
    // The raw answer is kept as it came, even when it could not be parsed.
    EXPECT_EQ(save->responceResult(), c.answer);
    EXPECT_FALSE(save->communicationManager());  // released once completed
  }
}

// The comparison of digests respects case, so the same hash in capitals fails, yet the value can
// still be read. With error code 2 no value is taken, although its digest is right. Error code 0
// without a result is a failure too.
TEST_F(HostingPageRequestTest, LoadSucceedsOnlyWhenTheDigestMatchesTextForText) {
  const std::string escaped = RequestHelper::escape("{\"SplitTest\":{\"a\":1}}");
  std::string upper = digest(escaped);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const struct {
    Value answer;
    bool successed;
    bool hasValue;
  } cases[] = {
      {{{"error_code", 0}, {"result", {{"value", escaped}, {"hash", digest(escaped)}}}}, true, true},
      {{{"error_code", 0}, {"result", {{"value", escaped}, {"hash", upper}}}}, false, true},
      {{{"error_code", 0}}, false, false},
      {{{"error_code", 2}, {"result", {{"value", escaped}, {"hash", digest(escaped)}}}}, false, false},
  };
  for (const auto& c : cases) {
    const auto load = send(std::make_shared<LoadDataRequest>());
    EXPECT_EQ(installed.page->calls.back().arguments, std::vector<Value>{"event=data_load"});
    load->externalCallBack(answerOf(c.answer));
    EXPECT_EQ(load->successed(), c.successed) << c.answer;
    EXPECT_EQ(load->value().has_value(), c.hasValue);
    if (c.hasValue) {
      EXPECT_EQ(*load->value(), "{\"SplitTest\":{\"a\":1}}");
    }
  }
}

TEST_F(HostingPageRequestTest, WithoutPageDataTheRequestCompletesInsideExecute) {
  manager->config->data = false;
  const auto load = send(std::make_shared<LoadDataRequest>());
  const auto save = send(std::make_shared<SaveDataRequest>("x"));
  // This counts the save alone, since its send set the count back to zero after the load had
  // finished.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(load->successed());
  EXPECT_FALSE(save->successed());
  EXPECT_TRUE(installed.page->calls.empty());
}

TEST_F(HostingPageRequestTest, WithoutAPageNothingIsPostedAndTheRequestWaits) {
  platform::PageBridge::install(nullptr);
  const auto load = send(std::make_shared<LoadDataRequest>());
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(installed.page->calls.empty());
  // A completed request lets go of its manager, so one that still holds it is still waiting for an
  // answer.
  EXPECT_EQ(load->communicationManager(), manager);
}

TEST_F(HostingPageRequestTest, ARequestCompletesOnceAndKeepsItsTextForm) {
  const auto save = send(std::make_shared<SaveDataRequest>("x"));
  save->externalCallBack("data=%7B%22error_code%22%3A0%7D");
  // The second answer carries error 9, but the request has already completed: no second event is
  // sent, and the text below still shows error 0 and the first answer.
  save->externalCallBack(answerOf({{"error_code", 9}}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(save->toString(),
            "Request<data_save>:  responceError=0 responceResult=data=%7B%22error_code%22%3A0%7D "
            "responceErrorMessage=null successed=true");
}

}  // namespace
}  // namespace pelloria
