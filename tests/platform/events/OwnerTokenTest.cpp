/*
 * Checks that a weak owner is gone once its token is destroyed, and that a copied token starts a
 * lifetime of its own.
 */
#include "platform/events/OwnerToken.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/events/WeakOwner.h"

namespace pelloria::platform {
namespace {

TEST(OwnerToken, NamesAnOwnerThatDiesWithItsObjectAndNotWithACopy) {
  // The optional lets reset() end the token's life at a chosen step.
  std::optional<OwnerToken> original(std::in_place);
  WeakOwner owner(original->weak());
  std::optional<OwnerToken> copy(*original);
  WeakOwner copyOwner(*copy);

  original.reset();
  EXPECT_TRUE(owner.gone());
  EXPECT_FALSE(copyOwner.gone());
  copy.reset();
  EXPECT_TRUE(copyOwner.gone());
}

TEST(OwnerToken, AnEmptyOwnerIsNeverGone) { EXPECT_FALSE(WeakOwner().gone()); }

}  // namespace
}  // namespace pelloria::platform
