/*
 * Pins down the stored formats of the encryption manager and of EncryptedString. The manager fills
 * a text with zero bytes to whole blocks, encrypts it and writes Base64; decrypting reverses this
 * and cuts at the first zero. EncryptedString is tested with scripted random draws, so its stored
 * form can be compared exactly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/common/ScriptedRandom.h"
#include "core/crypto/EcryptionManager.h"
#include "core/crypto/EncryptedString.h"
#include "platform/crypto/Crypto.h"

namespace pelloria {
namespace {

// The FIPS-197 AES-256 key 00 01 .. 1f.
constexpr const char* KEY = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

class EncryptionTest : public ::testing::Test {
 protected:
  // Runs before each test on a new manager, so a changed cipher or padding doesn't carry over.
  void SetUp() override { manager.setKey(KEY); }

  static std::size_t blocksOf(const std::string& base64) {
    // Whole division, so a partial block would not be counted. The 24 Base64 characters for
    // "hello" decode to 16 bytes, one block.
    return platform::crypto::base64Decode(base64).bytes->size() / EcryptionManager::BLOCK_SIZE;
  }

  EcryptionManager manager;
};

TEST_F(EncryptionTest, KnownVectorsInTheStoredFormat) {
  // The FIPS-197 plaintext is a whole block, so a whole block of zeros follows it.
  const std::string fips("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
  EXPECT_EQ(manager.encrypt(fips), "jqK3ylFnRb/q/EmQS0lgifKQALYqSZ/QqfOaat0ud4A=");
  EXPECT_EQ(manager.encrypt("hello"), "41sSYk9ZWznqjtZeElsFZA==");  // "hello" and eleven zero bytes
  EXPECT_EQ(manager.decrypt("41sSYk9ZWznqjtZeElsFZA=="), "hello");
  EXPECT_EQ(manager.type(), "aes-256-ecb");
  EXPECT_EQ(manager.pad(), platform::crypto::Padding::None);
}

TEST_F(EncryptionTest, RoundTripsAndBlockCounts) {
  struct Case { std::string text; std::size_t blocks; };
  // At least one zero is added, so the count is length / 16 + 1: 15 bytes fill one block, 16 need
  // a second. The last text has 9 letters but 11 bytes, and bytes are what count.
  for (const auto& c : {Case{"", 1}, Case{std::string(15, 'a'), 1}, Case{std::string(16, 'b'), 2},
                        Case{std::string(17, 'c'), 2}, Case{"gr\xC3\xBC\xC3\x9F dich", 1}}) {
    const std::string encrypted = manager.encrypt(c.text);
    EXPECT_EQ(blocksOf(encrypted), c.blocks) << c.text;
    EXPECT_EQ(manager.decrypt(encrypted), c.text) << c.text;
  }
}

TEST_F(EncryptionTest, DecryptCutsAtTheFirstZeroByte) {
  // The length 5 is needed, as the constructor would otherwise stop at the zero itself and the
  // test would show nothing.
  EXPECT_EQ(manager.decrypt(manager.encrypt(std::string("ab\0cd", 5))), "ab");
  // The standard plaintext begins with a zero byte, so nothing of it is left after the cut.
  EXPECT_EQ(manager.decrypt("jqK3ylFnRb/q/EmQS0lgifKQALYqSZ/QqfOaat0ud4A="), "");
}

TEST_F(EncryptionTest, CipherAndDecoderFaultsReachTheCaller) {
  EXPECT_THROW(manager.decrypt("not base64!"), std::runtime_error);
  EXPECT_THROW(manager.decrypt("YWJj"), std::runtime_error);  // three bytes: no whole block
  EcryptionManager keyless;
  EXPECT_THROW(keyless.encrypt("text"), std::runtime_error);
  // An unknown cipher name is accepted here and only fails once something is encrypted.
  manager.setType("no-such-cipher");
  EXPECT_THROW(manager.encrypt("text"), std::runtime_error);
}

TEST_F(EncryptionTest, TheCiphersOwnPaddingStacksOnTheZeros) {
  manager.setPad(platform::crypto::Padding::Pkcs7);
  const std::string encrypted = manager.encrypt(std::string(15, 'a'));
  // 15 letters and one zero fill a block, so PKCS#7 has to add a whole block of its own.
  // Decrypting removes that first, then the zero is cut.
  EXPECT_EQ(blocksOf(encrypted), 2u);
  EXPECT_EQ(manager.decrypt(encrypted), std::string(15, 'a'));
}

TEST(EncryptedString, ReadsBackWhatWasWrittenWhateverItsDigits) {
  // Draw 0.1233 gives r = 1234; the value repeats and surrounds r's own digits.
  test::ScriptedRandom random{0.1233, 0.5};
  EncryptedString secret("1234x1234", random);
  // Reads as 1234, then 4321x4321, then 1234: the value backwards between two copies of r.
  EXPECT_EQ(secret.stored(), "12344321x43211234");
  EXPECT_EQ(secret.value(), "1234x1234");
  secret.setValue("");
  EXPECT_EQ(secret.value(), "");
  // Setting a value takes a new draw: 0.5 gives r = 5001, and with an empty value only its two
  // copies remain.
  EXPECT_EQ(secret.stored(), "50015001");
}

TEST(EncryptedString, TheSameTextIsStoredDifferentlyEachTime) {
  test::ScriptedRandom random{0.1, 0.2};
  // Both strings share one source, so they take different draws, 0.1 and 0.2, and differ in the
  // digits around the same text.
  EncryptedString a("key", random);
  EncryptedString b("key", random);
  EXPECT_NE(a.stored(), b.stored());
  EXPECT_EQ(a.value(), b.value());
}

}  // namespace
}  // namespace pelloria
