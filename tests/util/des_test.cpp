/*
 * Checks DES encryption of text into upper-case hex and back again. Known ciphertexts pin the
 * exact output, round trips show which characters survive, and the last test covers input that is
 * refused. A refused call neither throws nor reports: it returns its first argument, so the tests
 * tell failure from success by comparing the result with that argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/DataTransform.h"

namespace {

// DES works with a key and a block of eight bytes, so the key and the vector are eight characters
// each; other lengths are refused, as the last test shows.
constexpr const char* kKey = "zedikey1";
constexpr const char* kIv = "12345678";

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and char may be signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(DesTest, EncryptsToKnownCiphertextsAndDecryptsThemInEitherCase) {
  const struct {
    // Padding fills the text up to the next multiple of eight bytes: the twelve characters of the
    // first row become 16 bytes, or 32 hex digits.
    std::string plain, cipher;
  } cases[] = {
      {"Hello, ZeDi!", "8B23AA375F6402F2F97DEB212CE155EB"},
      {"", "A4977E72A95A57EF"},                                   // padding alone fills a block
      {"abcdefgh", "202444A1A9E314BA15F6030FD063D446"},           // aligned text gets a whole pad block
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataTransform::EncryptDES(c.plain, kKey, kIv), c.cipher) << c.plain;
    EXPECT_EQ(DataTransform::DecryptDES(c.cipher, kKey, kIv), c.plain);
    EXPECT_EQ(DataTransform::DecryptDES(Lower(c.cipher), kKey, kIv), c.plain);
    EXPECT_EQ(DataTransform::DecryptDES(c.cipher + "F", kKey, kIv), c.plain) << "a last odd digit is ignored";
  }
}

TEST(DesTest, RoundTripsAsciiAndTurnsOtherCharactersIntoQuestionMarks) {
  const struct {
    // What deciphering gives back. The row with a zero inside passes its length of 10, since a
    // string built from the bare literal would end after "nul".
    std::string plain, back;
  } cases[] = {
      {"1234567", "1234567"},
      {"a longer line that spans several blocks.", "a longer line that spans several blocks."},
      {"密碼 42", "?? 42"},
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
  };
  for (const auto& c : cases) {
    const std::string cipher = DataTransform::EncryptDES(c.plain, kKey, kIv);
    // A block of eight bytes is 16 hex digits.
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_EQ(DataTransform::DecryptDES(cipher, kKey, kIv), c.back);
  }
  // The key's non-ASCII characters count one each, as "?".
  const std::string cipher = DataTransform::EncryptDES("x", "密碼123456", kIv);
  // A refused key would have returned "x" itself, so this shows that the text was really
  // enciphered.
  EXPECT_NE(cipher, "x");
  EXPECT_EQ(DataTransform::DecryptDES(cipher, "??123456", kIv), "x");
}

TEST(DesTest, FailuresReturnTheFirstArgumentUnchanged) {
  const struct {
    const char* what;
    // Each row spoils either the key or the vector and keeps the other valid, so the failure can
    // have one cause only.
    std::string key, iv;
  } bad_keys[] = {
      {"7-character key", "zedikey", kIv},
      {"9-character key", "zedikey12", kIv},
      {"empty key", "", kIv},
      {"7-character vector", kKey, "1234567"},
      {"weak key", "\x01\x01\x01\x01\x01\x01\x01\x01", kIv},
  };
  for (const auto& c : bad_keys) {
    EXPECT_EQ(DataTransform::EncryptDES("plain text", c.key, c.iv), "plain text") << c.what;
    EXPECT_EQ(DataTransform::DecryptDES("A4977E72A95A57EF", c.key, c.iv), "A4977E72A95A57EF") << c.what;
  }
  const struct {
    const char* what;
    // Padding of an eight-byte block is one to eight bytes long and each byte holds that length,
    // so zero and nine are both out of range. Seven bytes do not make a whole block.
    std::string hex;
  } bad_ciphertexts[] = {
      {"not hex", "A4977E72A95A57EG"},
      {"a sign", "-4977E72A95A57EF"},
      {"seven bytes", "A4977E72A95A57"},
      {"empty", ""},
      {"padding byte zero", "538EC7AC0226E201"},
      {"padding byte nine", "16E2C07F2F451324"},
      {"padding bytes differ", "7E3644A2B3D93EFA"},
  };
  for (const auto& c : bad_ciphertexts) EXPECT_EQ(DataTransform::DecryptDES(c.hex, kKey, kIv), c.hex) << c.what;
  // The same construction with consistent padding does decipher: the cases above fail on padding alone.
  EXPECT_EQ(DataTransform::DecryptDES("2B7CA4FC578ED6FE", kKey, kIv), "abcdef");
}

}  // namespace
