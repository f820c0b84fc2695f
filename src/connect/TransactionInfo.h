#pragma once

#include <string>

#include "connect/TransactionResult.h"

namespace pelloria {

// A purchase's transaction as the game reports it.
struct TransactionInfo {
  std::string id;
  std::string provider;
  const TransactionResult* result = nullptr;
};

}  // namespace pelloria
