/*
 * Checks that SimpleMap keeps its keys in the order they were first put, through replacing,
 * removing and clearing.
 */
#include "core/SimpleMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelloria {
namespace {

// Reads the keys by index, so comparing the result tests order and count together.
std::vector<std::string> keysOf(const SimpleMap<int>& map) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < map.getKeysCount(); ++i) keys.push_back(map.getKeyAt(i));
  return keys;
}

TEST(SimpleMap, PutReplacesInPlaceOrAppends) {
  SimpleMap<int> map;
  EXPECT_FALSE(map.put("a", 1));
  EXPECT_FALSE(map.put("b", 2));
  EXPECT_FALSE(map.put("c", 3));
  // True means the key was already there; it keeps its first place and only the value changes.
  EXPECT_TRUE(map.put("a", 10));
  EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(map.get("a"), 10);
}

TEST(SimpleMap, RemoveClosesTheGap) {
  SimpleMap<int> map;
  for (const char* key : {"a", "b", "c"}) map.put(key, 0);
  EXPECT_TRUE(map.remove("a"));
  // The second removal finds nothing and says so.
  EXPECT_FALSE(map.remove("a"));
  EXPECT_EQ(keysOf(map), (std::vector<std::string>{"b", "c"}));
  map.clear();
  EXPECT_EQ(map.getKeysCount(), 0u);
}

TEST(SimpleMap, AbsentKeyReadsAsNull) {
  SimpleMap<std::shared_ptr<int>> map;
  map.put("stored", std::make_shared<int>(1));
  EXPECT_EQ(map.get("absent"), nullptr);
  EXPECT_EQ(*map.get("stored"), 1);
}

}  // namespace
}  // namespace pelloria
