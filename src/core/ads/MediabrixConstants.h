/*
 * String names for MediaBrix work: the AD_PARAM_ entries are request keys and the AD_TYPE_ entries
 * name kinds of ad. Everything is a compile-time constant, so the class holds no state and needs
 * no instance. The key "zone", which show and checkForAd read, has no entry here.
 */
#pragma once

namespace pelloria {

// The MediaBrix network's parameter keys and ad types. Only the load texts and "zone" are
// sent; the rest name what the network knows.
class MediabrixConstants {
 public:
  // These are plain character pointers: compared with a std::string the text is matched, but two
  // raw pointers compared with == match addresses only.
  static constexpr const char* AD_PARAM_VERSION = "version";
  static constexpr const char* AD_PARAM_ADUNIT = "adUnit";
  static constexpr const char* AD_PARAM_TOP = "top";
  static constexpr const char* AD_PARAM_ADINSTANCE = "adInstance";
  static constexpr const char* AD_PARAM_CLOSE_BUTTON = "closeBtn";
  static constexpr const char* AD_PARAM_USE_MBUTTON = "useMBbutton";
  static constexpr const char* AD_PARAM_OPTIN_BUTTON_TEXT = "optinbuttonText";
  static constexpr const char* AD_PARAM_ENTICE_TEXT = "enticeText";
  static constexpr const char* AD_PARAM_RESCUE_TITLE = "rescueTitle";
  static constexpr const char* AD_PARAM_RESCUE_TEXT = "rescueText";
  static constexpr const char* AD_PARAM_LOADING_TEXT = "loadingText";
  static constexpr const char* AD_PARAM_UID = "uid";
  static constexpr const char* AD_PARAM_REWARD_TEXT = "rewardText";
  static constexpr const char* AD_PARAM_REWARD_ICON = "rewardIcon";
  static constexpr const char* AD_PARAM_ACHIEVEMENT_TEXT = "achievementText";
  static constexpr const char* AD_PARAM_FACEBOOK_APP_ID = "facebookAppId";
  static constexpr const char* AD_PARAM_GAME_NAME = "gameName";
  static constexpr const char* AD_PARAM_TITLE = "title";
  static constexpr const char* AD_PARAM_PSF = "psf";
  // Ad types carry a dotted prefix, so they cannot be mistaken for the short parameter keys above.
  static constexpr const char* AD_TYPE_FLEX = "mediabrix.ad.type.flex";
  static constexpr const char* AD_TYPE_VIEWS = "mediabrix.ad.type.views";
  static constexpr const char* AD_TYPE_REWARD = "mediabrix.ad.type.reward";
};

}  // namespace pelloria
