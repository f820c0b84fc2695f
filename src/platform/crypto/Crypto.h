#pragma once

#include <optional>
#include <string>
#include <string_view>

// Digests, Base64 and block ciphers over OpenSSL. Byte strings travel in std::string.
namespace pelloria::platform::crypto {

struct Result {
  std::optional<std::string> bytes;
  std::string error;  // why there are no bytes
  bool ok() const { return bytes.has_value(); }
};

// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// The standard alphabet with "=" padding. Decoding refuses any other character, a length
// that is not a multiple of four and padding anywhere but at the end.
std::string base64Encode(std::string_view bytes);
Result base64Decode(std::string_view text);

// Padding::None leaves the caller to hand over whole blocks (the encryption module pads
// with zeros itself); Pkcs7 is the cipher's own padding.
enum class Padding { None, Pkcs7 };

// A cipher by its OpenSSL name, such as "aes-256-ecb". Only modes without an IV are taken:
// the stored format carries none. The key must have the cipher's exact length.
Result encrypt(std::string_view cipherName, std::string_view key, std::string_view data, Padding padding);
Result decrypt(std::string_view cipherName, std::string_view key, std::string_view data, Padding padding);

// An RSA signature over the SHA-256 digest of data (PKCS #1 v1.5), made with a private key in
// PEM form.
Result rsaSha256Sign(std::string_view privateKeyPem, std::string_view data);
// Whether signature is such a signature of data under a public key given as the Base64 text of
// its DER form (SubjectPublicKeyInfo). A key that cannot be read verifies nothing.
bool rsaSha256Verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signature);

}  // namespace pelloria::platform::crypto
