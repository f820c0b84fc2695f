/*
 * Checks how the pool manager keeps idle objects for reuse. A pool is found by a type name and an
 * optional info, filled by its factory when it runs empty, and served from the end, so the last
 * object returned is the next one out. A pool must be registered before objects are taken from it
 * or given back. Token counts its hook calls and CountingFactory counts what it makes, which lets
 * the tests tell a reused object from a new one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/poolmanager/DefaultPoolManagerImplementation.h"
#include "core/poolmanager/DuplicateItemInPoolError.h"
#include "core/poolmanager/IObjectFactory.h"
#include "core/poolmanager/IPoolable.h"
#include "core/poolmanager/PoolNotRegistredError.h"
#include "platform/events/TypeName.h"

namespace pelloria {
namespace {

struct Token : IPoolable {
  explicit Token(std::optional<std::string> info) : info(std::move(info)) {}
  std::optional<std::string> info;
  int returns = 0;
  int gets = 0;
  // returnObject receives only the object, so the info given here, together with the class name,
  // decides which pool it goes back to.
  std::optional<std::string> getObjectInfo() const override { return info; }
  void onReturnToPool() override { ++returns; }
  void onGetFromPool() override { ++gets; }
};

struct CountingFactory : IObjectFactory {
  int made = 0;
  std::shared_ptr<IPoolable> createObject(const std::string&, const std::optional<std::string>& info) override {
    ++made;
    // The info is passed on to the token, or the object could not find its way back to the pool
    // that made it.
    return std::make_shared<Token>(info);
  }
};

class PoolManagerTest : public ::testing::Test {
 protected:
  // This must be the same name the manager works out for a Token, or returned objects would not
  // match the registered pool.
  const std::string type = platform::TypeName::qualified<Token>();
  std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
  DefaultPoolManagerImplementation pools;
};

TEST_F(PoolManagerTest, AnEmptyPoolMakesIncrementObjectsAndHandsOutTheLast) {
  // The last argument is the increment. The first get makes two objects and hands out one, the
  // second takes the other, and the third finds the pool empty and makes two more, four in all.
  pools.registerObjectPool(type, "x", factory, 20, 2);
  const auto first = pools.getObject(type, "x");
  EXPECT_EQ(factory->made, 2);
  EXPECT_EQ(std::static_pointer_cast<Token>(first)->gets, 1);
  const auto second = pools.getObject(type, "x");
  EXPECT_EQ(factory->made, 2);
  EXPECT_NE(first, second);
  pools.getObject(type, "x");
  EXPECT_EQ(factory->made, 4);
}

TEST_F(PoolManagerTest, ReturnedObjectIsNextOut) {
  pools.registerObjectPool(type, std::nullopt, factory);
  const auto a = pools.getObject(type);
  const auto b = pools.getObject(type);
  pools.returnObject(a);
  pools.returnObject(b);
  EXPECT_EQ(pools.getObject(type), b);
  EXPECT_EQ(pools.getObject(type), a);
  EXPECT_EQ(factory->made, 2);
}

// The return hook runs before the check for duplicates, so it is counted twice although the second
// return throws. The pool still holds the object once: the next get gives it back, and the one
// after that has to make a new one.
TEST_F(PoolManagerTest, DoubleReturnRunsTheHookThenFailsAndKeepsOneCopy) {
  pools.registerObjectPool(type, "x", factory);
  const auto object = pools.getObject(type, "x");
  pools.returnObject(object);
  try {
    pools.returnObject(object);
    FAIL() << "no error";
  } catch (const DuplicateItemInPoolError& error) {
    EXPECT_STREQ(error.what(), "Instance already in pool. Duplication detected!");
    EXPECT_EQ(error.id(), 0);
  }
  EXPECT_EQ(std::static_pointer_cast<Token>(object)->returns, 2);
  EXPECT_EQ(pools.getObject(type, "x"), object);
  EXPECT_NE(pools.getObject(type, "x"), object);
}

// An absent info gives the bare type as the id, while an empty one adds the underscore, "T_". The
// error text shows the first form.
TEST_F(PoolManagerTest, AbsentInfoAndEmptyInfoAreDifferentPools) {
  pools.registerObjectPool(type, "", factory);
  EXPECT_TRUE(pools.isObjectPoolRegistered(type, ""));
  EXPECT_FALSE(pools.isObjectPoolRegistered(type, std::nullopt));
  try {
    pools.getObject(type);
    FAIL() << "no error";
  } catch (const PoolNotRegistredError& error) {
    EXPECT_EQ(std::string(error.what()), "Pool with id=" + type + " was not registred");
  }
  EXPECT_THROW(pools.returnObject(std::make_shared<Token>("other")), PoolNotRegistredError);
  EXPECT_EQ(DefaultPoolManagerImplementation::poolId("T", ""), "T_");
  EXPECT_EQ(DefaultPoolManagerImplementation::poolId("T", "i"), "T_i");
}

TEST_F(PoolManagerTest, ClearEmptiesButKeepsRegistrations) {
  pools.registerObjectPool(type, "x", factory);
  pools.returnObject(pools.getObject(type, "x"));
  pools.clear();
  EXPECT_TRUE(pools.isObjectPoolRegistered(type, "x"));
  pools.getObject(type, "x");
  // One object was made before the clear and one after it, as the default increment is one. Had
  // the idle object survived, the count would have stayed at 1.
  EXPECT_EQ(factory->made, 2);
}

// The idle object goes away with the old pool. The new pool starts empty, so its first get calls
// the new factory, three times for an increment of 3.
TEST_F(PoolManagerTest, RegisteringAgainReplacesThePool) {
  pools.registerObjectPool(type, "x", factory);
  const auto kept = pools.getObject(type, "x");
  pools.returnObject(kept);
  const auto other = std::make_shared<CountingFactory>();
  pools.registerObjectPool(type, "x", other, 0, 3);
  EXPECT_NE(pools.getObject(type, "x"), kept);
  EXPECT_EQ(other->made, 3);
}

TEST_F(PoolManagerTest, MultiRegistersEveryPair) {
  pools.registerObjectPoolMulti({"A", "B"}, {"1", std::nullopt}, factory);
  for (const char* t : {"A", "B"}) {
    EXPECT_TRUE(pools.isObjectPoolRegistered(t, "1"));
    EXPECT_TRUE(pools.isObjectPoolRegistered(t, std::nullopt));
  }
  EXPECT_FALSE(pools.isObjectPoolRegistered("A", ""));
}

TEST_F(PoolManagerTest, AnObjectIsNamedByItsOwnClass) {
  EXPECT_EQ(pools.getObjectTypeForObject(Token("x")), "pelloria::(anonymous namespace)::Token");
}

// An increment of zero would leave the pool empty on request, so at least one object is made.
TEST_F(PoolManagerTest, IncrementBelowOneStillServesTheRequest) {
  pools.registerObjectPool(type, "x", factory, 0, 0);
  EXPECT_NE(pools.getObject(type, "x"), nullptr);
  EXPECT_EQ(factory->made, 1);
}

}  // namespace
}  // namespace pelloria
