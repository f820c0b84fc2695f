/*
 * Wraps OpenSSL's digest, Base64, cipher and RSA calls in functions that keep no state between
 * calls. Encryption and decryption are one routine with a direction flag, and signature checking
 * reads its key through the Base64 decoder here. Inputs are checked before OpenSSL works on them,
 * and whatever can fail with a reason returns a Result without bytes. OpenSSL objects sit in
 * unique_ptrs, so every early return frees them.
 */
#include "platform/crypto/Crypto.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace pelloria::platform::crypto {
namespace {

constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const unsigned char* bytePointer(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

Result failure(std::string error) { return Result{std::nullopt, std::move(error)}; }

// Returns the reason the text is refused, or an empty string when it may be decoded. Empty text
// passes.
std::string base64Problem(std::string_view text) {
  if (text.size() % 4 != 0) return "Base64 text length is not a multiple of 4";
  // For "QQ==" the last other character is at index 1, so padding is 4 - 2 = 2. Text of "=" alone
  // finds none; npos + 1 wraps to 0 and the whole length counts as padding.
  std::size_t padding = text.size() - (text.find_last_not_of('=') + 1);
  if (padding > 2) return "Base64 text has too much padding";
  auto body = text.substr(0, text.size() - padding);
  // "=" is not in the alphabet, so one before the end, as in "A=BC", is refused here.
  if (body.find_first_not_of(BASE64_ALPHABET) != std::string_view::npos) {
    return "Base64 text holds a character outside the alphabet";
  }
  return {};
}

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// A null key counts as not RSA, so a failed parse and a key of another type get the same answer.
bool isRsa(const Key& key) { return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA; }

struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The checks run from cipher to key to data, so the error names the first thing that does not fit.
// Nothing is encrypted or decrypted until all have passed.
Result run(bool encrypting, std::string_view cipherName, std::string_view key, std::string_view data,
           Padding padding) {
  std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, std::string(cipherName).c_str(), nullptr));
  if (!cipher) return failure("unknown cipher: " + std::string(cipherName));
  if (EVP_CIPHER_get_iv_length(cipher.get()) != 0) return failure("cipher needs an IV: " + std::string(cipherName));
  if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher.get())) {
    return failure("key must be " + std::to_string(EVP_CIPHER_get_key_length(cipher.get())) + " bytes, not " +
                   std::to_string(key.size()));
  }
  int block = EVP_CIPHER_get_block_size(cipher.get());
  // Ciphertext is whole blocks under either padding; plaintext must be so only when the cipher
  // adds no padding of its own.
  if ((padding == Padding::None || !encrypting) && data.size() % block != 0) {
    return failure("data is not a whole number of " + std::to_string(block) + "-byte blocks");
  }
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
  // One block more than the data, because Pkcs7 adds a full block to data that is already whole:
  // with 16-byte blocks, 16 bytes become 32.
  std::string out(data.size() + block, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int finalWritten = 0;
  // The padding mode must be set after the init and before the final step, which writes or checks
  // the padding. The final step's output goes right behind what the update wrote.
  bool ok = EVP_CipherInit_ex2(context.get(), cipher.get(), bytePointer(key), nullptr, encrypting ? 1 : 0, nullptr) &&
            EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7 ? 1 : 0) &&
            EVP_CipherUpdate(context.get(), outBytes, &written, bytePointer(data), static_cast<int>(data.size())) &&
            EVP_CipherFinal_ex(context.get(), outBytes + written, &finalWritten);
  // A wrong key is noticed only through bad padding; with Padding::None decryption gives
  // meaningless bytes and still succeeds.
  if (!ok) return failure(encrypting ? "encryption failed" : "decryption failed: bad padding or key");
  out.resize(written + finalWritten);
  return Result{std::move(out), {}};
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += HEX[digest[i] >> 4];
    text += HEX[digest[i] & 0x0F];
  }
  return text;
}

std::string base64Encode(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock writes: 4 bytes need 4 * 2 + 1 = 9. The resize then drops the NUL.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytePointer(bytes),
                             static_cast<int>(bytes.size()));
  text.resize(size);
  return text;
}

Result base64Decode(std::string_view text) {
  // Checked first because EVP_DecodeBlock skips surrounding white space by itself, which would let
  // such text through.
  if (std::string problem = base64Problem(text); !problem.empty()) return failure(std::move(problem));
  std::string bytes(text.size() / 4 * 3 + 1, '\0');
  int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), bytePointer(text),
                             static_cast<int>(text.size()));
  if (size < 0) return failure("Base64 text is malformed");
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t padding = std::count(text.end() - std::min<std::size_t>(text.size(), 2), text.end(), '=');
  // "QQ==" decodes to 3 bytes, of which 2 are padding, leaving 1. Looking at the last two
  // characters is enough, since more padding was refused above.
  bytes.resize(size - padding);
  return Result{std::move(bytes), {}};
}

Result encrypt(std::string_view cipherName, std::string_view key, std::string_view data, Padding padding) {
  return run(true, cipherName, key, data, padding);
}

Result decrypt(std::string_view cipherName, std::string_view key, std::string_view data, Padding padding) {
  return run(false, cipherName, key, data, padding);
}

Result rsaSha256Sign(std::string_view privateKeyPem, std::string_view data) {
  // The BIO reads the caller's text in place, without a copy.
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
  const Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!isRsa(key)) return failure("not an RSA private key in PEM form");
  std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
  std::size_t size = 0;
  // With no signature buffer, EVP_DigestSign only reports the largest size the signature can have;
  // the second call signs and sets the real one.
  if (!context || !EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) ||
      !EVP_DigestSign(context.get(), nullptr, &size, bytePointer(data), data.size()))
    return failure("signing failed");
  std::string signature(size, '\0');
  if (!EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytePointer(data),
                      data.size()))
    return failure("signing failed");
  signature.resize(size);
  return Result{std::move(signature), {}};
}

bool rsaSha256Verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signature) {
  const Result der = base64Decode(publicKeyBase64);
  if (!der.ok()) return false;
  // d2i_PUBKEY moves the pointer it is given, so it gets one of its own. The decoded bytes must
  // outlive the parse.
  const unsigned char* at = bytePointer(*der.bytes);
  const Key key(d2i_PUBKEY(nullptr, &at, static_cast<long>(der.bytes->size())));
  if (!isRsa(key)) return false;
  std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
  // Compared with 1 because OpenSSL may also report errors as negative numbers, which would
  // otherwise count as true.
  return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), bytePointer(signature), signature.size(), bytePointer(data), data.size()) == 1;
}

}  // namespace pelloria::platform::crypto
