#pragma once

namespace pelloria {

// How a store keeps its data, as flags.
struct PersistenceOptions {
  static constexpr int Default = 0;
  static constexpr int Archived = 2;
  static constexpr int Encrypted = 4;
};

}  // namespace pelloria
