/*
 * Checks the MD5, Base64 and AES-256-ECB functions against known values, and that wrong input
 * comes back as an error text in the result instead of bytes. Two small hex helpers turn the
 * written vectors into bytes and back, so a mismatch can be read in the output.
 */
#include "platform/crypto/Crypto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelloria::platform {
namespace {

using testing::HasSubstr;

std::string fromHex(std::string_view hex) {
  std::string bytes;
  // Two digits make a byte, so "7f" gives 127. The bound leaves out a single last digit instead of
  // reading past the end.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string toHex(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type matters: as a negative char, 0xE4 would give a negative index. Here it gives
  // entries 14 and 4, "e4".
  for (unsigned char c : bytes) hex += {HEX[c >> 4], HEX[c & 0x0F]};
  return hex;
}

TEST(Md5Hex, MatchesKnownDigests) {
  EXPECT_EQ(crypto::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(crypto::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // The explicit length keeps the zero byte; as a plain C string the text would end after "a".
  EXPECT_EQ(crypto::md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(Base64, RoundTripsTheStandardVectors) {
  struct Case {
    const char* bytes;
    const char* text;
  };
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(crypto::base64Encode(c.bytes), c.text);
    crypto::Result decoded = crypto::base64Decode(c.text);
    ASSERT_TRUE(decoded.ok()) << c.text << ": " << decoded.error;
    EXPECT_EQ(*decoded.bytes, c.bytes);
  }
  // The length of 5 counts the leading zero byte, which would otherwise make the string empty.
  std::string binary("\0\xff\xfe+/", 5);
  EXPECT_EQ(*crypto::base64Decode(crypto::base64Encode(binary)).bytes, binary);
}

TEST(Base64, DecodeRefusesMalformedText) {
  // Covers missing or excess padding, text after the padding, a line break, a space, and the two
  // characters of the URL-safe alphabet, none of which may be skipped or accepted.
  for (const char* text : {"Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9v\n", "Zm 9", "Zm9-", "Zm9_"}) {
    crypto::Result decoded = crypto::base64Decode(text);
    EXPECT_FALSE(decoded.ok()) << text;
    EXPECT_FALSE(decoded.error.empty()) << text;
  }
}

TEST(Aes256Ecb, MatchesTheStandardVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  for (const Case& c : {
           // FIPS-197, appendix C.3
           Case{"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
           // SP 800-38A F.1.5: each block enciphered by itself
           Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51",
                "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"}}) {
    // Without padding the output is as long as the input, so it can be compared with the vector
    // directly.
    crypto::Result encrypted = crypto::encrypt("aes-256-ecb", fromHex(c.key), fromHex(c.plain), crypto::Padding::None);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error;
    EXPECT_EQ(toHex(*encrypted.bytes), c.cipher);
    crypto::Result decrypted = crypto::decrypt("aes-256-ecb", fromHex(c.key), *encrypted.bytes, crypto::Padding::None);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error;
    EXPECT_EQ(toHex(*decrypted.bytes), c.plain);
  }
}

TEST(Aes256Ecb, Pkcs7PaddingAddsABlockToWholeBlocks) {
  std::string key(32, 'k');
  for (std::size_t length : {0u, 15u, 16u, 17u}) {
    std::string plain(length, 'p');
    crypto::Result encrypted = crypto::encrypt("aes-256-ecb", key, plain, crypto::Padding::Pkcs7);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error;
    // There is at least one byte of padding, so 15 bytes fill up to 16, while 16 grow to 32 and an
    // empty text becomes one block.
    EXPECT_EQ(encrypted.bytes->size(), (length / 16 + 1) * 16) << length;
    // A failed decryption has no bytes and so compares as unequal, without being dereferenced.
    EXPECT_EQ(crypto::decrypt("aes-256-ecb", key, *encrypted.bytes, crypto::Padding::Pkcs7).bytes, plain);
  }
}

TEST(Aes256Ecb, ReportsMisuseAsErrors) {
  std::string key(32, 'k');
  std::string block(16, 'b');
  struct Case {
    crypto::Result result;
    const char* expected;
  };
  for (const Case& c : {
           Case{crypto::encrypt("aes-256-ecb", "", block, crypto::Padding::None), "key must be 32 bytes, not 0"},
           Case{crypto::encrypt("aes-256-ecb", std::string(16, 'k'), block, crypto::Padding::None), "key must be 32"},
           Case{crypto::encrypt("aes-256-ecb", key, "short", crypto::Padding::None), "whole number"},
           Case{crypto::decrypt("aes-256-ecb", key, std::string(17, 'x'), crypto::Padding::Pkcs7), "whole number"},
           Case{crypto::decrypt("aes-256-ecb", key, block, crypto::Padding::Pkcs7), "bad padding"},
           Case{crypto::encrypt("aes-256-cbc", key, block, crypto::Padding::None), "needs an IV"},
           Case{crypto::encrypt("no-such-cipher", key, block, crypto::Padding::None), "unknown cipher"}}) {
    EXPECT_FALSE(c.result.ok()) << c.expected;
    // Only a part of each message is compared, so the wording around it may change.
    EXPECT_THAT(c.result.error, HasSubstr(c.expected));
  }
}

}  // namespace
}  // namespace pelloria::platform
