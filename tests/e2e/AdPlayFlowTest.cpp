#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "constants/AdTypes.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundClipChannel.h"
#include "core/sounds/SoundDefines.h"
#include "engine/GamePanel.h"

namespace pelloria {
namespace {

using Word = platform::AdScript::Word;
using Step = platform::AdScript::Step;

constexpr double REQUEST_AT_MS = 5000;  // the request's moment, after the start's fills
// The stand-in answers a close on the next frame: closed a frame before 10 s, the stop is heard
// 10 s after the request, which is not more than 10 s; closed at 10 s, it is heard after more.
constexpr double HEARD_AT_10_S = 10000 - e2e::AdFixture::FRAME_MS;

// One ad of the flow: what the network does with it, what the player gets, where play goes.
struct AdCase {
  const char* name;
  const char* kind;
  Step step;
  bool counts;                     // the reward is given and the cool-down stamped
  std::vector<std::string> pages;  // the kind's own page views, in order
  std::vector<std::string> panels; // open once the ad is over
  double backgroundMs = 0;         // how long the game was away while the ad showed
  std::optional<std::string> clickAt = std::nullopt;  // an unasked click report's name, mid-ad
};

void PrintTo(const AdCase& c, std::ostream* out) { *out << c.name; }

class AdPlayFlow : public e2e::AdFixture, public ::testing::WithParamInterface<AdCase> {
 protected:
  void play(const AdCase& c) {
    platform::AdScript mediabrix, supersonic;
    const std::string kind = c.kind;
    const bool rewarded = kind == IAdMediator::OPT_IN_AD;
    // A refusal: neither network fills the kind, so its check fails and a request is refused.
    if (rewarded) supersonic.steps[platform::SupersonicSdk::REWARDED_SLOT] = {c.step};
    else mediabrix.steps[zoneOf(kind)] = {c.step};
    if (kind == IAdMediator::INTERSTITIAL_AD) supersonic.steps[platform::SupersonicSdk::INTERSTITIAL_SLOT] = {c.step};
    if (c.clickAt) supersonic.reports = {{REQUEST_AT_MS + 2000, *c.clickAt, std::nullopt}};
    levels.level(12, e2e::oneMoveLevel(1, false));
    startWithAds(mediabrix, supersonic);
    if (kind == IAdMediator::RESCUE_LIVES_AD) {
      while (data().playerData()->getNumLivesLeft() > 0) data().playerData()->loseALife();
      send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
      runtime->advance(1500);
      send(GameFlowEvent::OPEN_GET_LIVES_POPUP);
    } else if (kind == IAdMediator::OPT_IN_AD) {
      send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
      send(GameFlowEvent::OPEN_GET_COINS_POPUP);
    } else {
      openLevel(12);
      if (kind == IAdMediator::RESCUE_MOVES_AD) drag(0, 0, "R");  // the level's one move: out of moves
    }
    runtime->advance(REQUEST_AT_MS - runtime->now());
    ASSERT_EQ(check(kind), !refused(c)) << c.name;
    coins = data().playerData()->numCurrency();
    lives = data().playerData()->getNumLivesLeft();
    stamp = data().playerData()->getTimestampLastWatchedAd(slotOf(kind));
    from = trace.size();
    GameFlowEvent::AdRequest request{kind, nullptr};
    if (kind == IAdMediator::INTERSTITIAL_AD) request.callback = [this] { ++callbacks; };
    // A sound that plays on through the ad; a refusal resumes the sounds, so there it is paused.
    sound = std::dynamic_pointer_cast<SoundClipChannel>(
        managers().soundManager()->playSound("ButtonClick", 0, -1, SoundDefines::INFINITE_LOOPS));
    ASSERT_TRUE(sound);
    if (refused(c)) managers().soundManager()->pauseAllSounds(SoundDefines::TYPE_ALL);
    GameFlowEvent attempt(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false, request);
    bus().dispatchDisplayEvent(attempt);
    pausedAtRequest = sound->paused();
    if (c.backgroundMs > 0) {
      runtime->advance(3000);
      runtime->postDeactivate();
      runtime->runFrames(1);
      wallClockJumpMs += c.backgroundMs;
      runtime->postActivate();
    }
    runtime->advance(20000);
  }
  static bool refused(const AdCase& c) { return c.step.word == Word::Refuse; }
  bool check(const std::string& kind) {
    if (kind == IAdMediator::OPT_IN_AD) return mediator().checkOptInAdAvailability();
    if (kind == IAdMediator::INTERSTITIAL_AD) return mediator().checkInterstitialAdAvailability();
    if (kind == IAdMediator::RESCUE_LIVES_AD) return mediator().checkRescueLivesAdAvailability();
    return mediator().checkRescueMovesAdAvailability();
  }
  static std::string zoneOf(const std::string& kind) {
    if (kind == IAdMediator::INTERSTITIAL_AD) return "Android_Rally";
    return kind == IAdMediator::RESCUE_LIVES_AD ? "Android_Rescue_Lives" : "Android_Rescue_Moves";
  }
  static int slotOf(const std::string& kind) {
    if (kind == IAdMediator::OPT_IN_AD) return AdTypes::OPT_IN;
    if (kind == IAdMediator::INTERSTITIAL_AD) return AdTypes::INTERSTITIAL;
    return kind == IAdMediator::RESCUE_LIVES_AD ? AdTypes::RESCUE_LIVES : AdTypes::RESCUE_MOVES;
  }
  std::vector<std::string> kindPages(const std::string& kind) const {
    std::vector<std::string> pages;
    for (const auto& line : traced("pageView " + kind, from)) pages.push_back(line.substr(9 + kind.size()));
    return pages;
  }

  std::shared_ptr<SoundClipChannel> sound;
  bool pausedAtRequest = false;
  int coins = 0, lives = 0, callbacks = 0;
  double stamp = 0;
  std::size_t from = 0;
};

// The page views, reward, cool-down, callback and screens of one ad, by its kind and outcome.
TEST_P(AdPlayFlow, EndsByItsKindAndOutcome) {
  const AdCase& c = GetParam();
  play(c);
  const std::string kind = c.kind;
  const PlayerData& player = *data().playerData();
  EXPECT_EQ(kindPages(kind), c.pages);
  EXPECT_EQ(mediator().currentAdType().value_or(""), "");
  const bool stamps = c.counts && kind != IAdMediator::RESCUE_MOVES_AD;
  EXPECT_EQ(player.getTimestampLastWatchedAd(slotOf(kind)) != stamp, stamps) << "cool-down stamp";
  EXPECT_EQ(player.numCurrency() - coins, kind == IAdMediator::OPT_IN_AD && c.counts ? 20 : 0);
  EXPECT_EQ(player.getNumLivesLeft() - lives, kind == IAdMediator::RESCUE_LIVES_AD && c.counts ? 1 : 0);
  if (kind == IAdMediator::RESCUE_MOVES_AD) {
    EXPECT_EQ(data().numMovesLeft(), c.counts ? 2 : 0);
  }
  if (kind == IAdMediator::INTERSTITIAL_AD) {
    EXPECT_EQ(callbacks, 1) << "the requester's callback, once";
  }
  if (kind == IAdMediator::RESCUE_MOVES_AD && !c.counts && !refused(c)) {
    EXPECT_EQ(traced("endGamePlay 12 Failed", from).size(), 1u) << "the level ends as lost before its popup";
  }
  EXPECT_EQ(openPanels(), c.panels);
  EXPECT_EQ(pausedAtRequest, !refused(c)) << "sounds paused while the ad shows";
  EXPECT_FALSE(sound->paused()) << "sounds resumed once it is over or refused";
}

const std::vector<std::string> playing{"GamePanel"};
const std::vector<std::string> lost{"GamePanel", "GameOverPopup"};
const std::vector<std::string> levelSelect{"LevelSelectPanel"};
const std::vector<std::string> shop{"LevelSelectPanel", "GetCoinsPopup"};
const AdCase CASES[] = {
    {"moves watched", IAdMediator::RESCUE_MOVES_AD, {Word::Watch}, true, {"Start", "Complete"}, playing},
    {"moves closed at 9 s", IAdMediator::RESCUE_MOVES_AD, {Word::Close, 9000}, false, {"Start", "CancelOrQuit"}, lost},
    {"moves closed at 10.5 s", IAdMediator::RESCUE_MOVES_AD, {Word::Close, 10500}, true, {"Start", "Complete"},
     playing},
    {"moves stop heard at 10 s", IAdMediator::RESCUE_MOVES_AD, {Word::Close, HEARD_AT_10_S}, false,
     {"Start", "CancelOrQuit"}, lost},
    {"moves closed at 10 s", IAdMediator::RESCUE_MOVES_AD, {Word::Close, 10000}, true, {"Start", "Complete"}, playing},
    {"moves closed at 9 s after 2 s away", IAdMediator::RESCUE_MOVES_AD, {Word::Close, 9000}, true,
     {"Start", "Complete"}, playing, 2000},
    {"moves failed", IAdMediator::RESCUE_MOVES_AD, {Word::Fail}, false, {"Start", "Failed"}, lost},
    // The popup stays, offering moves for coins, as the network had no ad when it built.
    {"moves refused", IAdMediator::RESCUE_MOVES_AD, {Word::Refuse}, false, {}, {"GamePanel", "OutOfMovesPopup"}},
    // From level select the player stays there, with the life or without it.
    {"lives watched", IAdMediator::RESCUE_LIVES_AD, {Word::Watch}, true, {"Start", "Complete"}, levelSelect},
    {"lives closed at 9 s", IAdMediator::RESCUE_LIVES_AD, {Word::Close, 9000}, false, {"Start", "CancelOrQuit"},
     levelSelect},
    {"lives closed at 10.5 s", IAdMediator::RESCUE_LIVES_AD, {Word::Close, 10500}, true, {"Start", "Complete"},
     levelSelect},
    {"lives stop heard at 10 s", IAdMediator::RESCUE_LIVES_AD, {Word::Close, HEARD_AT_10_S}, false,
     {"Start", "CancelOrQuit"}, levelSelect},
    {"lives closed at 9 s after 2 s away", IAdMediator::RESCUE_LIVES_AD, {Word::Close, 9000}, true,
     {"Start", "Complete"}, levelSelect, 2000},
    {"lives failed", IAdMediator::RESCUE_LIVES_AD, {Word::Fail}, false, {"Start", "Failed"}, levelSelect},
    // Rewarded when credited before the close, whatever the time; the shop stays open otherwise.
    {"opt-in watched", IAdMediator::OPT_IN_AD, {Word::Watch}, true, {"Start", "Complete"}, levelSelect},
    {"opt-in clicked, closed at 9 s", IAdMediator::OPT_IN_AD, {Word::Close, 9000}, true, {"Start", "Complete"},
     levelSelect, 0, "is_ad_clicked"},
    {"opt-in credited, closed at 9 s", IAdMediator::OPT_IN_AD, {Word::Close, 9000}, true, {"Start", "Complete"},
     levelSelect, 0, "rv_ad_credited"},
    {"opt-in closed at 10.5 s", IAdMediator::OPT_IN_AD, {Word::Close, 10500}, false, {"Start", "CancelOrQuit"}, shop},
    {"opt-in credited after the close", IAdMediator::OPT_IN_AD, {Word::LateCredit}, false, {"Start", "CancelOrQuit"},
     shop},
    {"opt-in failed", IAdMediator::OPT_IN_AD, {Word::Fail}, false, {"Start", "Failed"}, shop},
    {"opt-in refused", IAdMediator::OPT_IN_AD, {Word::Refuse}, false, {}, shop},
    {"interstitial watched", IAdMediator::INTERSTITIAL_AD, {Word::Watch}, true, {"Start", "Complete"}, playing},
    {"interstitial failed", IAdMediator::INTERSTITIAL_AD, {Word::Fail}, false, {"Start", "Failed"}, playing},
    {"interstitial refused", IAdMediator::INTERSTITIAL_AD, {Word::Refuse}, false, {}, playing},
};

INSTANTIATE_TEST_SUITE_P(Ads, AdPlayFlow, ::testing::ValuesIn(CASES), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace pelloria
