/*
 * Draws 16 bytes from the generator's source, stamps the UUID version and variant over them and
 * writes them as dashed hexadecimal.
 */
#include "platform/crypto/UniqueIdGenerator.h"

#include <array>
#include <random>

#include <openssl/rand.h>

namespace pelloria::platform {
namespace {

void systemRandomBytes(std::span<std::uint8_t> out) {
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) return;
  // OpenSSL could not seed itself; ids must still come out distinct.
  std::random_device device;
  // Each draw supplies one byte, its low 8 bits.
  for (std::uint8_t& byte : out) byte = static_cast<std::uint8_t>(device());
}

}  // namespace

UniqueIdGenerator::UniqueIdGenerator() : _source(systemRandomBytes) {}

UniqueIdGenerator::UniqueIdGenerator(RandomBytes source) : _source(std::move(source)) {}

std::string UniqueIdGenerator::next() {
  std::array<std::uint8_t, 16> bytes{};
  _source(bytes);
  // Overwrites the high four bits whatever the source gave: 0xAB becomes 0x4B. An injected source
  // sees its bytes 6 and 8 altered too.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes go before these bytes, two digits each, hence 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += HEX[bytes[i] >> 4];
    id += HEX[bytes[i] & 0x0F];
  }
  return id;
}

}  // namespace pelloria::platform
