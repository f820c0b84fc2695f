/*
 * Names the events that carry Supersonic's status to listeners on the provider.
 * SupersonicAdsMobileImpl turns a report into one of these types through a table ordered like the
 * SDK's reports, and its show also creates two of the failure types itself. The class adds no data
 * of its own: the type and the optional message live in the base.
 */
#pragma once

#include "core/ads/AdNetworkEvent.h"

namespace pelloria {

// A Supersonic status report, re-sent on the provider with the report's text. The provider
// sends the nineteen report types, never the six generic ones at the top.
class SupersonicAdEvent : public AdNetworkEvent {
 public:
  // A listener on one of these six generic types hears nothing from SupersonicAdsMobileImpl;
  // listen for the specific types below instead.
  static constexpr const char* EVENT_AD_FAILED = "event.supersonicads.ad.failed";
  static constexpr const char* EVENT_AD_CLICKED = "event.supersonicads.ad.clicked";
  static constexpr const char* EVENT_AD_STARTED = "event.supersonicads.ad.started";
  static constexpr const char* EVENT_AD_STOPPED = "event.supersonicads.ad.stopped";
  static constexpr const char* EVENT_REWARD_CONFIRM = "event.supersonicads.reward.confirm";
  static constexpr const char* EVENT_READY = "event.supersonicads.ready";
  // Besides the SDK's own report, show sends this type, without a message, when a rewarded video
  // is requested while the rewarded flag is false.
  static constexpr const char* IOS_RV_SHOW_FAIL_EVENT = "event.supersonicads.ios_rv_show_fail_event";
  static constexpr const char* IOS_RV_WILL_OPEN_EVENT = "event.supersonicads.ios_rv_will_open_event";
  static constexpr const char* IS_AD_CLICKED_EVENT = "event.supersonicads.is_ad_clicked_event";
  // The message matters here: the provider treats exactly "true" as an interstitial being
  // available, and other text or no message as unavailable.
  static constexpr const char* IS_AVAILABILITY_EVENT = "event.supersonicads.is_availability_event";
  static constexpr const char* IS_DID_CLOSE_EVENT = "event.supersonicads.is_did_close_event";
  static constexpr const char* IS_INIT_FAIL_EVENT = "event.supersonicads.is_init_fail_event";
  static constexpr const char* IS_INIT_SUCCESS_EVENT = "event.supersonicads.is_init_success_event";
  // Also sent by show itself, without a message, when no interstitial is available, so listeners
  // must accept an absent text.
  static constexpr const char* IS_SHOW_FAIL_EVENT = "event.supersonicads.is_show_fail_event";
  static constexpr const char* IS_SHOW_SUCCESS_EVENT = "event.supersonicads.is_show_success_event";
  static constexpr const char* OW_AD_CREDITED_EVENT = "event.supersonicads.ow_ad_credited_event";
  static constexpr const char* OW_AD_CREDITED_FAILED_EVENT = "event.supersonicads.ow_ad_credited_failed_event";
  static constexpr const char* OW_DID_CLOSE_EVENT = "event.supersonicads.ow_did_close_event";
  static constexpr const char* OW_SHOW_FAIL_EVENT = "event.supersonicads.ow_show_fail_event";
  static constexpr const char* OW_SHOW_SUCCESS_EVENT = "event.supersonicads.ow_show_success_event";
  static constexpr const char* RV_AD_CREDITED_EVENT = "event.supersonicads.rv_ad_credited_event";
  static constexpr const char* RV_DID_CLOSE_EVENT = "event.supersonicads.rv_did_close_event";
  static constexpr const char* RV_INIT_FAIL_EVENT = "event.supersonicads.rv_init_fail_event";
  static constexpr const char* RV_INIT_SUCCESS_EVENT = "event.supersonicads.rv_init_success_event";
  static constexpr const char* RV_NO_MORE_OFFERS_EVENT = "event.supersonicads.rv_no_more_offers_event";

  using AdNetworkEvent::AdNetworkEvent;
};

}  // namespace pelloria
