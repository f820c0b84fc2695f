#pragma once

#include <string>

#include "platform/crypto/Crypto.h"

namespace pelloria {

// Symmetric encryption of texts into Base64 and back, with a key given as Base64.
class IEncryptionManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.crypto::IEncryptionManager";

  virtual ~IEncryptionManager() = default;
  // Both throw std::runtime_error with the cipher's or the decoder's own message.
  virtual std::string encrypt(const std::string& text) = 0;
  virtual std::string decrypt(const std::string& base64) = 0;
  virtual void setKey(const std::string& base64Key) = 0;
  virtual const std::string& type() const = 0;
  virtual void setType(std::string cipherName) = 0;
  virtual platform::crypto::Padding pad() const = 0;
  virtual void setPad(platform::crypto::Padding pad) = 0;
};

}  // namespace pelloria
