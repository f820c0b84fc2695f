/*
 * Checks that ids have the form of a version 4 UUID in capitals: a source of one repeated byte
 * makes the whole id predictable, and the system source must give a hundred different ones.
 */
#include "platform/crypto/UniqueIdGenerator.h"

#include <algorithm>
#include <regex>
#include <set>

#include <gtest/gtest.h>

namespace pelloria::platform {
namespace {

UniqueIdGenerator filledWith(std::uint8_t byte) {
  return UniqueIdGenerator([byte](std::span<std::uint8_t> out) { std::fill(out.begin(), out.end(), byte); });
}

TEST(UniqueIdGenerator, SetsTheVersionAndVariantBitsOverTheRandomBytes) {
  EXPECT_EQ(filledWith(0x00).next(), "00000000-0000-4000-8000-000000000000");
  EXPECT_EQ(filledWith(0xFF).next(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
  // The version digit replaces the A, giving 45A5. The variant changes only the top two bits,
  // which are already 10 in 0xA5, so that byte stays.
  EXPECT_EQ(filledWith(0xA5).next(), "A5A5A5A5-A5A5-45A5-A5A5-A5A5A5A5A5A5");
}

TEST(UniqueIdGenerator, SystemSourceGivesDistinctWellFormedIds) {
  UniqueIdGenerator ids;
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string id = ids.next();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace pelloria::platform
