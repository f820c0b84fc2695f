/*
 * Offers the four ways a purchase can end as shared constants, each accessor fetching its member
 * by position.
 */
#pragma once

#include <array>

#include "connect/ClosedEnum.h"

namespace pelloria {

// How a purchase ended.
class TransactionResult : public ClosedEnum<TransactionResult> {
 public:
  static const TransactionResult& Success() { return at(0); }
  static const TransactionResult& Cancel() { return at(1); }
  static const TransactionResult& FailPayment() { return at(2); }
  static const TransactionResult& FailTechnical() { return at(3); }

  // The order matches the at() indexes above, FailPayment being 2 in both; keep the two in step.
  static constexpr std::array NAMES = {"Success", "Cancel", "FailPayment", "FailTechnical"};

 protected:
  explicit TransactionResult(const char* name) : ClosedEnum(name) {}

 private:
  friend class ClosedEnum<TransactionResult>;
};

}  // namespace pelloria
