/*
 * Checks that ModuleParameters::text reads a parameter alike from either kind of text, and keeps
 * an empty text apart from an absent one.
 */
#include "core/ModuleParameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelloria {
namespace {

TEST(ModuleParameters, TextIsTheSameWhetherStoredAsStringOrLiteral) {
  struct Case {
    const char* name;
    // std::any remembers the exact type, so a std::string and a const char* are different contents
    // and a reader must ask for each.
    std::any stored;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"string", std::string("de"), "de"},
      {"literal", static_cast<const char*>("de"), "de"},
      {"empty string is present", std::string(), ""},
      {"empty literal is present", static_cast<const char*>(""), ""},
      {"null literal is absent", static_cast<const char*>(nullptr), std::nullopt},
      {"null value is absent", std::any(), std::nullopt},
      {"other kind is absent", 7, std::nullopt},
  };
  for (const Case& c : cases) {
    const ParameterDictionary params{{"key", c.stored}};
    EXPECT_EQ(ModuleParameters::text(params, "key"), c.expected) << c.name;
  }
  EXPECT_EQ(ModuleParameters::text({}, "key"), std::nullopt) << "never set";
}

}  // namespace
}  // namespace pelloria
