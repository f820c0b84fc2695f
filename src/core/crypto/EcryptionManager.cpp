/*
 * Turns text into encrypted base64 and back, decoding the key anew on each call; a failed crypto
 * step is thrown as std::runtime_error by bytesOf.
 */
#include "core/crypto/EcryptionManager.h"

#include <stdexcept>

namespace pelloria {

namespace {

std::string bytesOf(const platform::crypto::Result& result) {
  if (!result.ok()) throw std::runtime_error(result.error);
  return *result.bytes;
}

}  // namespace

std::string EcryptionManager::keyBytes() const { return bytesOf(platform::crypto::base64Decode(_key.value())); }

std::string EcryptionManager::encrypt(const std::string& text) {
  const std::string key = keyBytes();
  std::string padded = text;
  // Adds 1 to BLOCK_SIZE zero bytes; a text already filling its blocks gains a whole one.
  padded.append(BLOCK_SIZE - text.size() % BLOCK_SIZE, '\0');
  return platform::crypto::base64Encode(bytesOf(platform::crypto::encrypt(_type, key, padded, _pad)));
}

std::string EcryptionManager::decrypt(const std::string& base64) {
  const std::string key = keyBytes();
  const std::string data = bytesOf(platform::crypto::base64Decode(base64));
  const std::string plain = bytesOf(platform::crypto::decrypt(_type, key, data, _pad));
  // Cuts the padding at the first zero byte, or keeps everything if there is none.
  return plain.substr(0, plain.find('\0'));
}

}  // namespace pelloria
