#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria::networking {

// The settings bag of the backend client: addresses, keys, tokens and the server-time offset, all
// as text. One bag is shared by reference between a service and every call it takes. It has no
// text form, since several values are secrets.
class ServiceParams {
 public:
  static constexpr const char* PLEXA_COMMON_SERVICE = "plexaCommonService";
  static constexpr const char* PLEXA_KEY = "plexaKey";
  static constexpr const char* RUNTIME_ID = "runtimeId";
  static constexpr const char* LOGIN = "login";
  static constexpr const char* USER_AUTH_TOKEN = "userAuthToken";
  static constexpr const char* MD_5_SIGN = "md5Sign";
  static constexpr const char* AUTHORIZATION_KEY = "authorizationKey";
  static constexpr const char* GAME_KEY = "gameKey";
  static constexpr const char* PRODUCT_PAGE_URL = "productPageUrl";
  static constexpr const char* START_SERVER_TIME = "startServerTime";
  static constexpr const char* FB_APP_ACCESSTOKEN = "fb_app_accesstoken";
  static constexpr const char* PING_URL = "pingUrl";
  static constexpr const char* PLEXA7_KEY = "plexa7Key";
  static constexpr const char* USER7_AUTH_TOKEN = "user7AuthToken";
  static constexpr const char* AUTH_MODULE_URL = "authModuleUrl";
  static constexpr const char* OFFER_MODULE_URL = "offerModuleUrl";
  static constexpr const char* PLATFORM_USER_ID = "platformUserId";
  static constexpr const char* ASSET_SERVICE = "assetService";
  static constexpr const char* T_KEY = "tKey";
  static constexpr const char* APP_URL = "appURL";
  static constexpr const char* BASE_URL = "baseURL";
  static constexpr const char* CROSSDOMAIN_URL = "crossdomainUrl";
  static constexpr const char* SUBSCRIPTION_PAGE_URL = "subscriptionPageUrl";
  static constexpr const char* PROTOCOL = "protocol";
  static constexpr const char* FB_API_SERVICE = "fbApiService";
  static constexpr const char* OPEN_GRAPH_PAGE = "openGraphPage";

  // None for a key never set; keys compare exactly, case included.
  std::optional<std::string> getData(std::string_view key) const;
  void setData(std::string_view key, std::string value);

 private:
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace pelloria::networking
