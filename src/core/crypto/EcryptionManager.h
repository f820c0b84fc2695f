#pragma once

#include "core/crypto/EncryptedString.h"
#include "core/crypto/IEncryptionManager.h"

namespace pelloria {

// The stored format: the UTF-8 text padded with 1 to 16 zero bytes to whole blocks, enciphered
// (AES-256-ECB by default), in Base64. Decrypting cuts at the first zero byte, so texts holding
// a zero character do not survive the trip.
class EcryptionManager : public IEncryptionManager {
 public:
  static constexpr const char* DEFAULT_TYPE = "aes-256-ecb";
  static constexpr std::size_t BLOCK_SIZE = 16;  // AES; a whole number of blocks of any shorter block cipher too

  std::string encrypt(const std::string& text) override;
  std::string decrypt(const std::string& base64) override;
  void setKey(const std::string& base64Key) override { _key.setValue(base64Key); }
  const std::string& type() const override { return _type; }
  void setType(std::string cipherName) override { _type = std::move(cipherName); }
  platform::crypto::Padding pad() const override { return _pad; }
  void setPad(platform::crypto::Padding pad) override { _pad = pad; }

 private:
  std::string keyBytes() const;

  std::string _type = DEFAULT_TYPE;
  EncryptedString _key;
  platform::crypto::Padding _pad = platform::crypto::Padding::None;
};

}  // namespace pelloria
