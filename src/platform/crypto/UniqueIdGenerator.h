#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace pelloria::platform {

// Random unique ids: UUID version 4 in upper-case hexadecimal, 8-4-4-4-12, the form the
// analytics messages carry. The random source is injectable so tests can pin the ids.
class UniqueIdGenerator {
 public:
  using RandomBytes = std::function<void(std::span<std::uint8_t>)>;

  UniqueIdGenerator();  // the system's cryptographic random source
  explicit UniqueIdGenerator(RandomBytes source);

  std::string next();

 private:
  RandomBytes _source;
};

}  // namespace pelloria::platform
