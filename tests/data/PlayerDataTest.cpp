/*
 * Checks a player's saved state: coins, lives, ad cool-downs, purchases and pending orders. A test
 * may first put a JSON record in the store, then start() builds a player that reads it, and later
 * checks look at the player, the stored record, bus events, the log or the copies kept of damaged
 * records. Time is the fixture's now, moved by hand in milliseconds, so limits can be tested to
 * the millisecond. A record must be stored before the player is built, since a running player does
 * not pick it up.
 */
#include "data/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/GameModelFixture.h"
// After the fixture: the trace capture's namespace would hide gtest's inside ours.
#include "constants/AdTypes.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/ReadOnlyFolder.h"
#include "events/GameEvent.h"
#include "util/GameUtility.h"

namespace pelloria {
namespace {

using ::testing::DoubleEq;

class PlayerDataTest : public test::GameModelFixture {
 protected:
  // Sets the highest level after construction because the record does not hold it. The default of
  // 10 lies just past the levels with unlimited lives, so lost lives count, and it is high enough
  // for the ads that wait for a level.
  std::shared_ptr<PlayerData> start(int highestLevel = 10) {
    auto player = std::make_shared<PlayerData>(playerServices());
    player->setHighestLevelAccessible(highestLevel);
    return player;
  }
  // A returning player whose lives are full at now + fullIn.
  std::shared_ptr<PlayerData> startWithLivesFullIn(double fullIn) {
    // to_string() writes a double in fixed notation with six decimals, which is still a valid JSON
    // number. The 55 coins tell a record that was read from a new player's 190.
    storeRecord(R"({"numCurrency":55,"timestampWhenLivesFull":)" + std::to_string(now + fullIn) + "}");
    return start();
  }
  // Searches inside the lines, because a logged line can go on past the text a test knows, for
  // example with the rest of a kept copy's key.
  bool logged(const testing::TraceCapture& trace, const std::string& text) {
    for (const auto& line : trace.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// A new player's ad stamps are 0, so no cool-down is running and the level alone decides: refused
// at 7, allowed at 8. A returning player has to wait first.
TEST_F(PlayerDataTest, ANewPlayerStartsWithDefaultsAndNoAdsBeforeLevel8) {
  auto player = start(1);
  EXPECT_EQ(player->numCurrency(), 190);
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  EXPECT_EQ(player->timestampWhenLivesFull(), 0);
  EXPECT_TRUE(player->shouldAutoLogInToGameServices());
  for (int kind = 0; kind < PlayerData::NUM_AD_TYPES; ++kind) EXPECT_EQ(player->getTimestampLastWatchedAd(kind), 0);
  EXPECT_FALSE(player->canWatchInterstitialAd());
  EXPECT_FALSE(player->canWatchRescueMovesAd());
  player->setHighestLevelAccessible(7);
  EXPECT_FALSE(player->canWatchInterstitialAd());
  player->setHighestLevelAccessible(8);
  EXPECT_TRUE(player->canWatchInterstitialAd());
}

// One moment, when the lives will be full, gives both answers. Missing lives are the 30 minute
// periods still ahead, rounded up and at most five; the countdown is the remainder of a period.
// With 45 minutes ahead, 1.5 periods round up to 2, so 3 lives are left and 15 minutes remain.
// With 400 minutes, 14 periods are capped to 5 and 400 mod 30 leaves 10. A moment already past
// counts as full.
TEST_F(PlayerDataTest, LivesAndTheCountdownFollowTheFullTime) {
  struct Case {
    double fullIn;
    int lives;
    double untilNextLife;
    const char* countdown;
  } cases[] = {
      {45 * MINUTE, 3, 15 * MINUTE, "15:00"},
      // A whole number of periods ahead gives 0 while a life is still missing.
      {30 * MINUTE, 4, 0, "0:00"},
      {60 * MINUTE, 3, 0, "0:00"},
      {61 * 1000, 4, 61 * 1000, "1:01"},
      {1, 4, 1, "0:00"},
      {150 * MINUTE, 0, 0, "0:00"},
      {400 * MINUTE, 0, 10 * MINUTE, "10:00"},
      {0, 5, 0, "0:00"},
      {-5 * HOUR, 5, 0, "0:00"},
  };
  for (const Case& c : cases) {
    auto player = startWithLivesFullIn(c.fullIn);
    EXPECT_EQ(player->getNumLivesLeft(), c.lives) << c.fullIn;
    EXPECT_EQ(player->getTimeUntilNextLife(), c.untilNextLife) << c.fullIn;
    // The text drops fractions of a second, so 1 ms left already shows as 0:00.
    EXPECT_EQ(GameUtility::millisecondsToTime(player->getTimeUntilNextLife()), c.countdown) << c.fullIn;
  }
}

// The stored 150 minutes would mean no lives at level 10. At level 9 they are ignored rather than
// cleared: the count reads 5, the moment stays as stored, and a level start is counted without
// taking a life.
TEST_F(PlayerDataTest, UnlimitedLivesUpToLevel9) {
  auto player = startWithLivesFullIn(150 * MINUTE);
  player->setHighestLevelAccessible(9);
  EXPECT_CALL(*notifications, scheduleLivesAreFullNotification).Times(0);
  player->onResetGame();
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  EXPECT_EQ(player->timestampWhenLivesFull(), now + 150 * MINUTE);
  EXPECT_EQ(player->numLevelsStartedThisSession(), 1);
}

TEST_F(PlayerDataTest, LivesAreTakenAtLevelStartsAndComeBackOverTimeUpToTheCap) {
  auto player = start(10);
  // The notification's delay is in seconds while the player's times are in milliseconds: 30
  // minutes are 1800 here and 1,800,000 there.
  EXPECT_CALL(*notifications, scheduleLivesAreFullNotification(DoubleEq(1800)));
  player->onResetGame();
  EXPECT_EQ(player->timestampWhenLivesFull(), now + 30 * MINUTE);
  // The second loss adds its 30 minutes to the moment already ahead, not to now, so the delay
  // becomes 60 minutes or 3600 seconds.
  EXPECT_CALL(*notifications, scheduleLivesAreFullNotification(DoubleEq(3600)));
  player->onResetGame();
  EXPECT_EQ(player->getNumLivesLeft(), 3);
  EXPECT_EQ(storedRecord()["timestampWhenLivesFull"], now + 60 * MINUTE);

  now += 30 * MINUTE;
  EXPECT_EQ(player->getNumLivesLeft(), 4);
  EXPECT_EQ(player->getTimeUntilNextLife(), 0) << "a whole period ahead";
  now += 30 * MINUTE;
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  // Leaves the full moment ten hours in the past. Counting a new loss from that moment would give
  // the life back at once, so the later of it and now has to be the base.
  now += 10 * HOUR;
  player->addLives(3);
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  EXPECT_EQ(player->getTimeUntilNextLife(), 0);
  // A life lost long after the lives were full counts from now.
  EXPECT_CALL(*notifications, scheduleLivesAreFullNotification(DoubleEq(1800)));
  player->loseALife();
  EXPECT_EQ(player->timestampWhenLivesFull(), now + 30 * MINUTE);
}

TEST_F(PlayerDataTest, RescueLivesAdGivesALifeAndCoolsDown) {
  auto player = startWithLivesFullIn(150 * MINUTE);
  auto refilled = busEvents<int>(GameEvent::PLAYER_JUST_REFILLED_LIVES);
  EXPECT_EQ(player->getNumLivesLeft(), 0);
  EXPECT_TRUE(player->canWatchRescueLivesAd());
  // A life given takes one period off the wait: 150 minutes become 120, four periods, so one of
  // five lives is there.
  player->onPlayerWatchRescueLivesAd();
  EXPECT_EQ(player->getNumLivesLeft(), 1);
  EXPECT_EQ(player->timestampWhenLivesFull(), now + 120 * MINUTE);
  EXPECT_EQ(refilled->size(), 1u);
  // One life would still permit the ad, so this refusal comes from the cool-down.
  EXPECT_FALSE(player->canWatchRescueLivesAd());
  now += 2 * HOUR - 1;
  EXPECT_FALSE(player->canWatchRescueLivesAd());
  // The 120 minutes end here and the lives are full, so the life count closes the gate whatever
  // the cool-down says. A millisecond earlier there were already 4 lives.
  now += 1;
  // Two hours on, two lives have come back: the ad is for one life or none.
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  EXPECT_FALSE(player->canWatchRescueLivesAd());
}

TEST_F(PlayerDataTest, AdGates) {
  auto player = start(8);
  player->onPlayerEarnCurrencyFromOptInAd();
  // The opt-in cool-down has run out after two hours, which leaves the level as the one reason for
  // the refusal at 8.
  now += 2 * HOUR;
  EXPECT_FALSE(player->canWatchOptInAd());  // opt-in ads begin a level later
  player->setHighestLevelAccessible(9);
  EXPECT_TRUE(player->canWatchOptInAd());

  player->onPlayerWatchInterstitialAd();
  // The limits are inclusive: a millisecond short of ten minutes is refused, exactly ten is
  // allowed. The seven days after a purchase work the same way.
  now += 10 * MINUTE - 1;
  EXPECT_FALSE(player->canWatchInterstitialAd());
  now += 1;
  EXPECT_TRUE(player->canWatchInterstitialAd());
  // The last interstitial is ten minutes old and its wait is over, so from here the purchase alone
  // holds the ads back.
  player->onPlayerEarnCurrencyFromPurchase(0.99, 100);
  now += 7 * 24 * HOUR - 1;
  EXPECT_FALSE(player->canWatchInterstitialAd());
  now += 1;
  EXPECT_TRUE(player->canWatchInterstitialAd());
}

// The draw is spread evenly over 2, 3 and 4, as 2 + floor(draw * 3) gives: 0.34 makes 1.02, so 3,
// and 0.999 makes 2.997, so 4.
TEST_F(PlayerDataTest, RescueMovesAdWaitsForADrawnNumberOfLosses) {
  struct Case {
    double draw;
    int losses;
  } cases[] = {{0, 2}, {0.34, 3}, {0.999, 4}};
  for (const Case& c : cases) {
    // Must be set before start(), since the number is drawn while the player is being made.
    random = test::ScriptedRandom{c.draw};
    auto player = start(8);
    EXPECT_EQ(player->numLevelsLostUntilRescueMovesAd(), c.losses);
    player->setNumLevelsLostUntilRescueMovesAd(1);
    EXPECT_FALSE(player->canWatchRescueMovesAd());
    player->setNumLevelsLostUntilRescueMovesAd(0);
    EXPECT_TRUE(player->canWatchRescueMovesAd());
  }
}

TEST_F(PlayerDataTest, CoolDownsAndLivesSurviveARestart) {
  {
    // The first run's player lives in this block, so it is gone before the store is reopened.
    auto player = start(10);
    player->onPlayerEarnCurrencyFromOptInAd();
    player->onPlayerWatchInterstitialAd();
    player->onResetGame();
    player->onPlayerEarnCurrencyFromPurchase(4.99, 600);
  }
  now += 1 * HOUR;
  restart();
  auto player = start(10);
  EXPECT_EQ(player->numCurrency(), 190 + 20 + 600);
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 1);
  EXPECT_DOUBLE_EQ(player->amountSpentInLifetime(), 4.99);
  // The level start cost one life and 30 minutes; an hour has passed, so it is back.
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  // The opt-in ad's stamp was stored: one hour of its two has passed, and the rest still counts
  // after the restart.
  EXPECT_FALSE(player->canWatchOptInAd());
  now += 1 * HOUR;
  EXPECT_TRUE(player->canWatchOptInAd());
  // The interstitial cool-down starts again at every start-up.
  EXPECT_EQ(player->getTimestampLastWatchedAd(AdTypes::INTERSTITIAL), now - 1 * HOUR);
  EXPECT_EQ(player->highestLevelAccessible(), 10);  // set by start(): the level is not stored
  EXPECT_EQ(player->numLevelsStartedThisSession(), 0);
}

// The stored record matters here, even though its lives are already full: it makes this a
// returning player, whose interstitial stamp is set to the start-up time. Without a record the
// stamp stays 0 and the ad would be allowed at once.
TEST_F(PlayerDataTest, InterstitialsWaitTenMinutesAfterAStartUp) {
  auto player = startWithLivesFullIn(0);
  player->setHighestLevelAccessible(20);
  EXPECT_FALSE(player->canWatchInterstitialAd());
  now += 10 * MINUTE;
  EXPECT_TRUE(player->canWatchInterstitialAd());
}

TEST_F(PlayerDataTest, SpendingCoins) {
  storeRecord(R"({"numCurrency":120,"numConsecutiveExtraMovesDeclines":3,"timestampWhenLivesFull":)" +
              std::to_string(now + 90 * MINUTE) + "}");
  auto player = start(10);
  auto bought = busEvents<GameEvent::ExtraMoves>(GameEvent::BUY_EXTRA_MOVES_SUCCESS);
  auto refilled = busEvents<int>(GameEvent::PLAYER_JUST_REFILLED_LIVES);
  EXPECT_TRUE(player->hasEnoughCurrencyToBuyExtraMoves());
  player->onBuyExtraMoves();
  // Extra moves cost 99: 120 - 99 = 21, too few for a refill, which costs 99 as well.
  EXPECT_EQ(player->numCurrency(), 21);
  EXPECT_EQ(player->numConsecutiveExtraMovesDeclines(), 0);
  ASSERT_EQ(bought->size(), 1u);
  EXPECT_EQ(bought->front().moves, 3);
  EXPECT_FALSE(player->hasEnoughCurrencyToRefillLives());

  // Exactly the price, so the purchase has to succeed and leave 0 rather than need a coin to
  // spare.
  player->setNumCurrency(99);
  // Full lives make the pending notification pointless, so the refill has to cancel it.
  EXPECT_CALL(*notifications, cancelNotificationById(DoubleEq(INotificationManager::NOTIFICATION_LIVESAREFULL_ID)));
  player->buyRefillLives();
  EXPECT_EQ(player->numCurrency(), 0);
  EXPECT_EQ(player->getNumLivesLeft(), 5);
  EXPECT_EQ(refilled->size(), 1u);
  EXPECT_EQ(storedRecord()["numCurrency"], 0);
}

// The coin setter announces its change but does not write it, and the declines setter raises no
// coin event. The store keeps the 190 saved at the start until REQUEST_SAVE_DATA writes both
// values. The log-in switch differs: its setter saves by itself.
TEST_F(PlayerDataTest, PlainSettersLeaveSavingToTheirCallers) {
  auto player = start();
  int changes = 0;
  auto listener = platform::makeListener([&](platform::Event&) { ++changes; });
  player->addEventListener(GameEvent::NUM_HARD_CURRENCY_CHANGED, listener);
  player->setNumCurrency(7);
  player->setNumConsecutiveExtraMovesDeclines(4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(storedRecord()["numCurrency"], 190);
  bus->dispatchDisplayEventWith(GameEvent::REQUEST_SAVE_DATA);
  EXPECT_EQ(storedRecord()["numCurrency"], 7);
  EXPECT_EQ(storedRecord()["numConsecutiveExtraMovesDeclines"], 4);
  player->setShouldAutoLogInToGameServices(false);
  EXPECT_EQ(storedRecord()["shouldAutoLogInToGameServices"], false);
}

// What the store kept aside of an unreadable record, by key.
std::map<std::string, platform::LocalValue> keptAside(platform::SqliteLocalStoreProvider& provider) {
  // The name has to match the store the fixture's storage writes to, or the result would be empty
  // in every case.
  const auto store = provider.open("PelloriaSO", std::nullopt).store;
  std::map<std::string, platform::LocalValue> aside;
  for (const std::string& key : store->keys())
    if (key.starts_with(std::string(PlayerData::SAVE_KEY) + ".unreadable-")) aside.emplace(key, *store->get(key));
  return aside;
}

TEST_F(PlayerDataTest, AnUnreadableRecordIsKeptAsideBeforeTheDefaultsReplaceIt) {
  // Five ways to be unreadable as a whole: text that is no JSON, JSON that is an array, JSON null,
  // an object cut off in the middle, and a stored integer instead of text. The cut-off one shows
  // that its 480 coins are not salvaged.
  const StorageValue stored[] = {std::string("not json {"), std::string("[1, 2]"), std::string("null"),
                                 std::string(R"({"numCurrency":480,"timestampWhenLivesFull")"), std::int64_t{500}};
  for (const StorageValue& value : stored) {
    SCOPED_TRACE(value.index() == 3 ? std::get<std::string>(value) : "an integer");
    // The store is shared by the rounds and earlier copies stay in it, so the keys present
    // beforehand are noted and just the new ones compared.
    auto aside = keptAside(*provider);
    storage->saveData(PlayerData::SAVE_KEY, value);
    testing::TraceCapture trace;
    auto player = start();

    EXPECT_EQ(player->numCurrency(), 190);
    EXPECT_TRUE(logged(trace, std::string(PersistentDataManager::LOG_UNREADABLE_RECORD) + "," + PlayerData::SAVE_KEY));
    EXPECT_EQ(storedRecord()["numCurrency"], 190);
    std::vector<platform::LocalValue> kept;
    for (const auto& [key, held] : keptAside(*provider))
      if (!aside.contains(key)) kept.push_back(held);
    // Turns the storage value into the store's own type while keeping its kind, so the integer
    // must come back as an integer and not as text.
    const auto expected = std::visit([](const auto& held) { return platform::LocalValue(held); }, value);
    EXPECT_THAT(kept, ::testing::ElementsAre(expected));
  }
}

// One field of the wrong kind costs that field alone: the coins and the progress stay.
TEST_F(PlayerDataTest, AMemberOfTheWrongKindLosesOnlyItself) {
  const std::string text =
      R"({"numCurrency":480,"numPurchasesMadeInLifetime":3,"shouldAutoLogInToGameServices":1,)"
      R"("timestampWhenLivesFull":"soon","amountSpentInLifetime":4.99})";
  // Two members have the wrong kind, a 1 for a boolean and a word for a time. They fall back to
  // true and 0, while their neighbours are read normally.
  storeRecord(text);
  testing::TraceCapture trace;
  auto player = start();

  EXPECT_EQ(player->numCurrency(), 480);
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 3);
  EXPECT_DOUBLE_EQ(player->amountSpentInLifetime(), 4.99);
  EXPECT_TRUE(player->shouldAutoLogInToGameServices());
  EXPECT_EQ(player->timestampWhenLivesFull(), 0);
  // One log line names both lost members, separated by a space, and then the key of the copy. The
  // end of that key is left out of the check.
  EXPECT_TRUE(logged(trace, std::string(PersistentDataManager::LOG_MEMBERS_LOST) + "," + PlayerData::SAVE_KEY +
                                ",shouldAutoLogInToGameServices timestampWhenLivesFull," + PlayerData::SAVE_KEY +
                                ".unreadable-"));
  EXPECT_EQ(storedRecord()["numCurrency"], 480);
  EXPECT_EQ(storedRecord()["shouldAutoLogInToGameServices"], true);
  const auto aside = keptAside(*provider);
  // One copy for the whole record, not one for each lost member, and it holds the original text
  // unchanged.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside.begin()->second, platform::LocalValue(text));
}

// An older build must never erase what a newer one stored beside the members it knows.
TEST_F(PlayerDataTest, MembersOfANewerBuildAreKeptUnchangedThroughASave) {
  // The unknown members include a nested value with a fraction and a null, and a name that merely
  // begins like a known one, so a match by prefix would show up.
  storeRecord(R"({"numCurrency":480,"gems":{"red":[1,2.5,null]},"nickname":"Mo","numCurrency2":-1})");
  auto player = start();
  // A purchase makes the player save, which is when members it does not know could be lost.
  player->onPlayerEarnCurrencyFromPurchase(0.99, 20);
  const auto stored = storedRecord();
  EXPECT_EQ(stored["numCurrency"], 500);
  EXPECT_EQ(stored["gems"], nlohmann::json::parse(R"({"red":[1,2.5,null]})"));
  EXPECT_EQ(stored["nickname"], "Mo");
  EXPECT_EQ(stored["numCurrency2"], -1);
  EXPECT_TRUE(keptAside(*provider).empty()) << "nothing in it was unreadable";
}

// Coins of the wrong kind give 190, whereas a record with no coins member gives 0. The two cases
// must stay apart.
TEST_F(PlayerDataTest, UnreadableCoinsAreANewPlayersAndTheRestIsKept) {
  storeRecord(R"({"numCurrency":"lots","numPurchasesMadeInLifetime":3})");
  auto player = start();
  EXPECT_EQ(player->numCurrency(), 190);
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 3);
}

// A null counts as absent and takes the default, but a stored false is a real value and must not
// turn into the default true.
TEST_F(PlayerDataTest, AbsentAndNullMembersReadAsTheirDefaults) {
  storeRecord(R"({"amountSpentInLifetime":null,"shouldAutoLogInToGameServices":false,"numPurchasesMadeInLifetime":2})");
  auto player = start();
  EXPECT_EQ(player->numCurrency(), 0);  // a stored record without coins has none
  EXPECT_EQ(player->amountSpentInLifetime(), 0);
  EXPECT_FALSE(player->shouldAutoLogInToGameServices());
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 2);
  EXPECT_EQ(player->getTimestampLastWatchedAd(AdTypes::INTERSTITIAL), now);
}

TEST_F(PlayerDataTest, BrokenAdTimeStampsAreRepairedAndTheRestIsKept) {
  // Too short, too long, one entry of the wrong kind, a string and an object. The list is good as
  // a whole or not at all: [1, 2, 3] does not keep its three stamps but becomes four zeros, after
  // which the start-up puts now into the interstitial's place.
  const std::string lists[] = {"[1, 2, 3]", "[1, 2, 3, 4, 5]", R"([1, 2, "x", 4])", R"("yesterday")", R"({"0": 1})"};
  for (const std::string& list : lists) {
    storeRecord(R"({"numCurrency":55,"numPurchasesMadeInLifetime":3,"timestampsLastWatchedAd":)" + list + "}");
    testing::TraceCapture trace;
    auto player = start();
    EXPECT_EQ(player->numCurrency(), 55) << list;
    EXPECT_EQ(player->numPurchasesMadeInLifetime(), 3) << list;
    EXPECT_EQ(player->getTimestampLastWatchedAd(AdTypes::OPT_IN), 0) << list;
    EXPECT_EQ(player->getTimestampLastWatchedAd(AdTypes::INTERSTITIAL), now) << list;
    EXPECT_TRUE(logged(trace, std::string(PersistentDataManager::LOG_MEMBERS_LOST) + "," + PlayerData::SAVE_KEY +
                                  ",timestampsLastWatchedAd,"))
        << list;
    EXPECT_EQ(storedRecord()["timestampsLastWatchedAd"], nlohmann::json::array({0, now, 0, 0})) << list;
    EXPECT_EQ(storedRecord()["numCurrency"], 55) << list;
  }
}

// A store that can be read but not written still shows the player's coins.
TEST_F(PlayerDataTest, AReadOnlyStoreShowsTheSavedCoinsAndSaysItWillNotSave) {
  storeRecord(R"({"numCurrency":480})");
  // Closes the writable store first, so that the next one is opened while the folder is read-only.
  storage->destroy();
  testing::TraceCapture trace;
  {
    platform::ReadOnlyFolder readOnly(folder);
    storage = std::make_shared<StorageManagerLocalStore>(*provider, STORE_NAME, std::nullopt);
    auto player = start();
    EXPECT_EQ(player->numCurrency(), 480);
    player->onPlayerEarnCurrencyFromOptInAd();
    // The 20 coins count in memory for this run; the 480 read after reopening shows that they did
    // not reach the disk.
    EXPECT_EQ(player->numCurrency(), 500);
    storage->destroy();
  }
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + StorageManagerLocalStore::LOG_READ_ONLY));
  openStore();
  EXPECT_EQ(start()->numCurrency(), 480);
}

// The orders a kill may leave pending: a damaged entry is skipped and named by its place.
TEST_F(PlayerDataTest, PendingOrdersAreKeptOnceClearedByTheirCreditAndDamagedOnesSkipped) {
  // Of the four entries just the first is whole. The others are a string, an order id that is a
  // number, and an entry without an item id; the log names them by their index from 0, so 1 to 3.
  storeRecord(R"({"numCurrency":5,"pendingOrders":[{"orderId":"A","itemId":"p"},"x",{"orderId":7,"itemId":"p"},)"
              R"({"orderId":"B"}]})");
  testing::TraceCapture trace;
  auto player = start();
  EXPECT_EQ(player->pendingOrders(), (std::vector<PlayerData::PendingOrder>{{"A", "p"}}));
  EXPECT_TRUE(logged(trace, "pendingOrders[1] pendingOrders[2] pendingOrders[3]"));
  // Adding an order that is already pending must not double it: A again and then C make two
  // entries, not three.
  player->addPendingOrder({"A", "p"});
  player->addPendingOrder({"C", "q"});
  EXPECT_EQ(storedRecord()["pendingOrders"].size(), 2u);
  // Passing the order id ties the credit to the pending entry. The stored record must show both
  // effects, A gone and 5 + 600 = 605 coins, because an order still listed after its credit could
  // be credited again.
  player->onPlayerEarnCurrencyFromPurchase(4.99, 600, "A");
  EXPECT_EQ(storedRecord()["pendingOrders"], nlohmann::json::parse(R"([{"orderId":"C","itemId":"q"}])"));
  EXPECT_EQ(storedRecord()["numCurrency"], 605);
}

}  // namespace
}  // namespace pelloria
