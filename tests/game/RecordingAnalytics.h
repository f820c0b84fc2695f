#pragma once

#include <string>
#include <vector>

#include "connect/TransactionResult.h"
#include "core/analytic/AbstractAnalyticManager.h"

namespace pelloria::test {

// The facade, unstarted (it tracks nothing), noting the reports the flow makes as text lines:
// "pageView BuyExtraMoves {...}", "purchase <id> Quorvia Success coins coins 2500 19.99 2500".
class RecordingAnalytics : public AbstractAnalyticManager {
 public:
  void initialize(std::shared_ptr<const CAInfo>, std::shared_ptr<const GAInfo>) override {}
  Action beginSession(Payload payload, GA ga) override { return note("beginSession"); }
  Action pageView(const std::string& pageName, Text url, int step, Payload payload) override {
    return note("pageView " + pageName + (payload.is_null() ? "" : " " + payload.dump()));
  }
  // A missing id is written as "-", so the level and score keep their places in the line.
  Action pauseGamePlay(Text id, const std::string& level, double score, Payload, GA) override {
    return note("pauseGamePlay " + id.value_or("-") + " " + level + " " + number(score));
  }
  Action resumeGamePlay(Text id, const std::string& level, Text, Text, Payload, GA) override {
    return note("resumeGamePlay " + id.value_or("-") + " " + level);
  }
  // Reads through transaction.result, so the caller must have set it. The Text, the payload and
  // the GA argument leave no trace in the line.
  Action purchase(const TransactionInfo& transaction, const ItemInfo& item, const PriceInfo& price, Text, Payload,
                  GA) override {
    return note("purchase " + transaction.id + " " + transaction.provider + " " + transaction.result->toString() + " " +
                item.key + " " + item.name + " " + item.type + " " + std::to_string(item.quantity) + " " +
                number(price.price) + " " + number(price.amount) + " " + number(price.taxAmount) + " " +
                price.currencyCode);
  }

  std::vector<std::string> calls;

 private:
  // std::to_string gives six decimals; the zeros at the end are cut, then a bare point. 19.990000
  // becomes 19.99, 2500.000000 becomes 2500 and 0.000000 becomes 0.
  static std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  Action note(std::string call) {
    calls.push_back(std::move(call));
    return nullptr;
  }
};

}  // namespace pelloria::test
