/*
 * Text constants that select a Supersonic ad type or name a parameter. SupersonicAdsMobileImpl
 * matches the ad types in show and isAvailable to choose the SDK call or the flag to read.
 */
#pragma once

namespace pelloria {

// The Supersonic network's ad types and parameter keys. The game uses the three ad types only.
class SupersonicAdsConstants {
 public:
  static constexpr const char* AD_PARAM_ADS_TYPE = "AD_PARAM_ADS_TYPE";
  // The values equal their own names and are matched exactly, including case. An unmatched type
  // makes show do nothing, while isAvailable answers true for it.
  static constexpr const char* AD_TYPE_INTERSTITIAL = "AD_TYPE_INTERSTITIAL";
  static constexpr const char* AD_TYPE_REWARDED = "AD_TYPE_REWARDED";
  // The offer wall has no availability flag: isAvailable answers true and show passes the request
  // straight to the SDK.
  static constexpr const char* AD_TYPE_OFFERWALL = "AD_TYPE_OFFERWALL";
  static constexpr const char* AD_PARAM_APP_ID = "appId";
  static constexpr const char* AD_PARAM_USER_ID = "userId";
  static constexpr const char* AD_PARAM_DEMO_CAMPAIGNS = "demoCampaigns";
  static constexpr const char* AD_PARAM_VERTICAL_ALIGN = "verticalAlign";
  static constexpr const char* AD_PARAM_SCROLL_TO_ENGAGEMENT = "scrollToEngagement";
  static constexpr const char* AD_PARAM_MAX_WIDTH = "maxWidth";
  static constexpr const char* AD_PARAM_MAX_HEIGHT = "maxHeight";
  static constexpr const char* AD_PARAM_FIT_TO_FRAME = "fitToFrame";
  static constexpr const char* AD_PARAM_MAX_VIDEO_LENGTH = "maxVideoLength";
  static constexpr const char* AD_PARAM_PAGINATION = "pagination";
  static constexpr const char* AD_PARAM_CUSTOM_CSS = "customCss";
  static constexpr const char* AD_PARAM_FORCE_HTTPS = "forceHttps";
  static constexpr const char* AD_PARAM_ITEM_NAME = "itemName";
  static constexpr const char* AD_PARAM_ITEM_COUNT = "itemCount";
  static constexpr const char* AD_PARAM_ITEM_SIGNATURE = "itemSignature";
};

}  // namespace pelloria
