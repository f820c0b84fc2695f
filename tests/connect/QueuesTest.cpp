/*
 * Checks the queues in which events wait until they are sent. Each chain passes a message through
 * the offline limit, then validation, then storage; the important chain stores in SQLite, the
 * ordinary one in memory. The mixed queue reads the important chain before the ordinary one, and a
 * transaction on top of it takes messages that are removed for good only on commit. Calling
 * start() again rebuilds everything over the same folder, which stands for a restart of the app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/LimitedQueue.h"
#include "connect/MemoryQueue.h"
#include "connect/MixedQueue.h"
#include "connect/PersistentQueue.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/TransactionalQueue.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using testing::message;

// take reads by index and leaves the message in place, so the count holds still during the loop
// and the queue is unchanged afterwards.
std::vector<std::string> ids(IPersistentQueue& queue) {
  std::vector<std::string> found;
  for (int i = 0; i < queue.count(); ++i) found.push_back(queue.take(i)->eventId);
  return found;
}

// The two chains as the client stacks them, over a real store in a temporary folder.
class QueuesTest : public platform::StoreFolder {
 protected:
  void SetUp() override {
    StoreFolder::SetUp();
    start();
  }

  // A run: the file system and both chains, reading what earlier runs left.
  void start() {
    // mixed shares both chains and the important chain shares the file system, so these three go
    // before it.
    mixed.reset();
    important.reset();
    ordinary.reset();
    fileSystem.reset();  // the last opener gone, the next open reads the device again
    stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
    fileSystem = std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents");
    // The first value, 3, is the offline cap that the tests below run into; RaiseErrors makes an
    // invalid message throw.
    const Settings settings(3, 20, 1000, ValidationOptions::RaiseErrors);
    important = std::make_shared<LimitedQueue>(
        std::make_unique<BreakingValidationQueue>(std::make_unique<PersistentQueue>(fileSystem), settings), env,
        settings);
    // Built like the important chain but over memory, so its messages do not survive start().
    ordinary = std::make_shared<LimitedQueue>(
        std::make_unique<BreakingValidationQueue>(std::make_unique<MemoryQueue>(), settings), env, settings);
    mixed = std::make_shared<MixedQueue>(important, ordinary);
  }

  // Both chains share this one environment, so a single offline switch governs both.
  std::shared_ptr<RuntimeEnvironment> env = testing::environment();
  std::shared_ptr<platform::SqliteLocalStoreProvider> stores;
  std::shared_ptr<RuntimeFileSystem> fileSystem;
  std::shared_ptr<IPersistentQueue> important, ordinary, mixed;
};

TEST_F(QueuesTest, AnEmptyMixedQueue) {
  EXPECT_EQ(mixed->count(), 0);
  // dequeue answers an empty queue with null, whereas access by index throws.
  EXPECT_EQ(mixed->dequeue(), nullptr);
  try {
    mixed->take(0);
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Index out of the range of queue");
  }
  EXPECT_THROW(mixed->removeAt(-1), std::out_of_range);
}

TEST_F(QueuesTest, ATransactionReadsImportantFirstAndCommitsOrRollsBack) {
  important->enqueue(message("A", 1));
  important->enqueue(message("B", 2));
  mixed->enqueue(message("C", 3));  // the mixed queue's own enqueue goes to the ordinary one
  // Rollback goes first: the second pass can read A, B, C again only if the first one put them all
  // back in order.
  for (const bool commit : {false, true}) {
    TransactionalQueue transaction(mixed);
    std::vector<std::string> read;
    while (auto next = transaction.dequeue()) read.push_back(next->eventId);
    EXPECT_EQ(read, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(transaction.count(), 0);
    if (!commit) {
      transaction.rollback();
      EXPECT_EQ(ids(*mixed), (std::vector<std::string>{"A", "B", "C"}));
    } else {
      transaction.commit();
      EXPECT_EQ(mixed->count(), 0);
      // Commit has to clear the stored entries as well, or the messages would return after a
      // restart.
      EXPECT_FALSE(fileSystem->loadData("A"));
      EXPECT_FALSE(fileSystem->loadData("B"));
    }
  }
}

TEST_F(QueuesTest, ACommitPassesPendingOnAndRemovesOnlyWhatItTook) {
  mixed->enqueue(message("O1", 1));
  mixed->enqueue(message("O2", 2));
  TransactionalQueue transaction(mixed);
  transaction.dequeue();
  transaction.dequeue();
  // Held by the transaction until commit, which passes it on to the mixed queue.
  transaction.enqueue(message("P", 3));
  important->enqueue(message("NEW", 4));  // arrives while the send is out, ahead of O1 and O2
  // The two are NEW and P; O1 and O2 are already taken and no longer count.
  EXPECT_EQ(transaction.count(), 2);
  transaction.commit();
  // Removing the first two by position would have dropped NEW and O1. P lands behind NEW because
  // the mixed queue enqueues into the ordinary chain.
  EXPECT_EQ(ids(*mixed), (std::vector<std::string>{"NEW", "P"}));
}

TEST_F(QueuesTest, OfflineEachChainStopsAtItsOwnCap) {
  for (const char* id : {"I1", "I2", "I3"}) important->enqueue(message(id));
  env->setIsOffline(true);
  // With three messages waiting, the cap is reached and this one is dropped without an exception.
  // The ordinary chain counts only its own messages, so O1 still fits.
  important->enqueue(message("dropped"));
  ordinary->enqueue(message("O1"));
  EXPECT_EQ(important->count(), 3);
  EXPECT_EQ(ordinary->count(), 1);
  EXPECT_FALSE(fileSystem->loadData("dropped")) << "a dropped message never reaches the store";
  env->setIsOffline(false);
  // The cap applies only while offline, so a fourth message is accepted now.
  important->enqueue(message("I4"));
  EXPECT_EQ(important->count(), 4);
}

TEST_F(QueuesTest, ARestartReadsBackWhatWasNotDeliveredOldestFirst) {
  for (const auto& [id, created] : std::vector<std::pair<const char*, int>>{{"T3", 3000}, {"T1", 1000}, {"T2", 2000}})
    important->enqueue(message(id, created));
  important->enqueue(message("GONE", 500));
  // Within a run the order is that of arrival, so GONE sits at index 3 although it is the oldest;
  // only reading back sorts by creation time.
  important->removeAt(3);  // its store entry goes too, written by the next message's flush
  important->enqueue(message("T4", 4000));
  start();
  EXPECT_EQ(ids(*important), (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
}

TEST_F(QueuesTest, ACommittedSendStaysDeliveredAfterARestart) {
  important->enqueue(message("A", 1));
  important->enqueue(message("B", 2));
  TransactionalQueue transaction(mixed);
  // Only A is taken, so the commit must leave B in the store.
  transaction.dequeue();
  transaction.commit();
  start();  // no message was queued after the send: only the commit's own flush wrote the removal
  EXPECT_EQ(ids(*important), (std::vector<std::string>{"B"}));
}

TEST_F(QueuesTest, AnInvalidMessageNeverReachesTheStore) {
  auto bad = message("BAD");
  // An empty event name fails validation, which sits in front of the store; the restart below
  // confirms that nothing was written.
  bad->eventName = "";
  EXPECT_THROW(important->enqueue(bad), std::invalid_argument);
  start();
  EXPECT_EQ(important->count(), 0);
}

}  // namespace
}  // namespace pelloria
