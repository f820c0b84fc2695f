#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractNetworkCall.h"

namespace pelloria::networking {

// A call that runs a function of the hosting web page and waits for the page to call back
// "{method}Callback". Only the first answer counts; a page answer is read as a reply text (a text
// as it is, anything else as its JSON). One call at a time may wait on a callback name: another
// is refused with 1005, so it cannot take the callback from the one waiting.
class AbstractJavascriptNetworkCall : public AbstractNetworkCall {
 public:
  AbstractJavascriptNetworkCall(std::string methodName, std::vector<KeyValuePair> params = {},
                                CallCallback callback = {}, bool useCachedData = true,
                                bool preventDuplicateSends = true, std::optional<std::string> api = std::nullopt);

  const std::string& callbackName() const { return _callbackName; }
  // The method name after the page object path and a ".", when the call has a path.
  std::string functionName() const;
  // The page function's name, then the parameter values in order.
  std::vector<platform::json::Value> paramList() const override;
  void destroy() override;

 protected:
  // Without a hosting page the call ends at once with 1005.
  void executeInternal() override;
  virtual void onJSCallComplete(const platform::json::Value& answer);
  // Holds the callback name for this call; false while another call waits on it.
  bool claimCallbackName();

 private:
  void onPageAnswer(const platform::json::Value& answer);
  void releaseCallbackName();

  std::string _callbackName;
  std::optional<std::string> _api;
  bool _claimed = false;
};

}  // namespace pelloria::networking
