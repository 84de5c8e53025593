/*
 * Checks the TEA cipher from single blocks up to whole strings. The block calls are pinned by a
 * known answer and by random round trips, and the string tests then use those same calls to work
 * out the result they expect. Two helpers convert between bytes and little-endian words, so both
 * levels can be compared. A string is enciphered in independent blocks of 8 bytes, and a shorter
 * tail stays as it is. The tests share no changing state and can run in any order.
 */
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/TeaCipher.h"

namespace {

const uint32_t kZeroKey[4] = {0, 0, 0, 0};

// Writes each word lowest byte first, so 0x11223344 becomes the bytes 44 33 22 11. Shifting
// instead of copying memory gives the same bytes on any host.
std::string bytesOfWords(uint32_t w0, uint32_t w1) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((w0 >> (8 * i)) & 0xFF);
    bytes[4 + i] = static_cast<char>((w1 >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// The little-endian word at `offset` of `bytes`.
uint32_t wordAt(const std::string& bytes, int offset) {
  uint32_t word = 0;
  // Goes from the highest byte down, undoing bytesOfWords. The cast matters where char is signed:
  // a byte of 0xFF would become -1 and set all the higher bits of the word.
  for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return word;
}

// A round trip alone would also pass if both directions shared the same mistake, so fixed output
// words are checked too.
TEST(TeaBlock, ZeroKeyAndBlockKnownAnswer) {
  uint32_t block[2] = {0, 0};
  Util_tea_encrypt(block, kZeroKey);
  EXPECT_EQ(block[0], 0x41EA3A0Au);
  EXPECT_EQ(block[1], 0x94BAA940u);

  // Starts with values other than the expected ones, so a decipher call that wrote nothing would
  // fail.
  uint32_t plain[2] = {1, 1};
  Util_tea_decrypt(block, plain, kZeroKey);
  EXPECT_EQ(plain[0], 0u);
  EXPECT_EQ(plain[1], 0u);
}

TEST(TeaBlock, RandomBlocksRoundTripAndChangeBothWords) {
  // A fixed seed repeats the same keys and blocks on every run, so a failing trial number can be
  // reproduced.
  std::mt19937 random(20261231u);
  for (int trial = 0; trial < 200; ++trial) {
    const uint32_t key[4] = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                             static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
    const uint32_t original[2] = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
    // Enciphering overwrites its block, so the original words are kept apart for the comparisons.
    uint32_t block[2] = {original[0], original[1]};
    Util_tea_encrypt(block, key);
    EXPECT_NE(block[0], original[0]);
    EXPECT_NE(block[1], original[1]);
    // Decipher in place: in and out may be the same block.
    Util_tea_decrypt(block, block, key);
    ASSERT_EQ(block[0], original[0]) << "trial " << trial;
    ASSERT_EQ(block[1], original[1]) << "trial " << trial;
  }
}

// The first byte of each group of four lands in the lowest byte of its word: 49 72 6F 6E gives
// 0x6E6F7249.
TEST(TeaKey, SixteenBytesAreLittleEndianWords) {
  const unsigned char bytes[16] = {'I', 'r', 'o', 'n', 'v', 'a', 'l', 'e', '-', 't', 'a', 'b', 'l', 'e', '-', 'k'};
  const TeaKey key = Util_tea_key(bytes);
  EXPECT_EQ(key[0], 0x6E6F7249u);  // "Iron"
  EXPECT_EQ(key[1], 0x656C6176u);  // "vale"
  EXPECT_EQ(key[2], 0x6261742Du);  // "-tab"
  EXPECT_EQ(key[3], 0x6B2D656Cu);  // "le-k"
}

// Two different blocks show that each is enciphered on its own, with nothing carried from the
// first into the second.
TEST(TeaString, WholeBlocksEqualBlockCallsOnLittleEndianWords) {
  const uint32_t key[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
  const std::string plain = bytesOfWords(0x11223344u, 0x55667788u) + bytesOfWords(0x99AABBCCu, 0xDDEEFF00u);

  uint32_t first[2] = {0x11223344u, 0x55667788u};
  uint32_t second[2] = {0x99AABBCCu, 0xDDEEFF00u};
  Util_tea_encrypt(first, key);
  Util_tea_encrypt(second, key);

  const std::string cipher = Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), key);
  ASSERT_EQ(cipher.size(), 16u);
  EXPECT_EQ(cipher, bytesOfWords(first[0], first[1]) + bytesOfWords(second[0], second[1]));
  EXPECT_EQ(Util_string_decrypt(cipher.data(), static_cast<int>(cipher.size()), key), plain);
  // The input is copied, never changed.
  EXPECT_EQ(plain, bytesOfWords(0x11223344u, 0x55667788u) + bytesOfWords(0x99AABBCCu, 0xDDEEFF00u));
}

TEST(TeaString, PartialLastBlockIsKeptAndRoundTrips) {
  const uint32_t key[4] = {1, 2, 3, 4};
  struct Case {
    int length;
  };
  for (const Case c : {Case{1}, Case{7}, Case{9}, Case{15}, Case{23}}) {
    std::string plain;
    for (int i = 0; i < c.length; ++i) plain.push_back(static_cast<char>('a' + i));
    const std::string cipher = Util_string_encrypt(plain.data(), c.length, key);
    ASSERT_EQ(cipher.size(), static_cast<size_t>(c.length));
    // Integer division drops the tail: 23 / 8 * 8 is 16, leaving 7 bytes unchanged, while lengths
    // 1 and 7 give 0.
    const size_t whole = static_cast<size_t>(c.length / 8) * 8;
    EXPECT_EQ(cipher.substr(whole), plain.substr(whole)) << "length " << c.length;
    // Without a whole block both substrings would be empty, and the check that they differ would
    // fail.
    if (whole > 0) {
      EXPECT_NE(cipher.substr(0, whole), plain.substr(0, whole));
      // The tail must not influence the blocks before it, so enciphering only the whole part gives
      // the same bytes.
      EXPECT_EQ(cipher.substr(0, whole), Util_string_encrypt(plain.data(), static_cast<int>(whole), key));
    }
    EXPECT_EQ(Util_string_decrypt(cipher.data(), c.length, key), plain) << "length " << c.length;
  }
}

// Whole blocks are deciphered several at a time: every length around those
// groups must give what one block at a time gives.
TEST(TeaString, EveryLengthEqualsBlockByBlockCalls) {
  std::mt19937 random(77u);
  const uint32_t key[4] = {0xDEADBEEFu, 0x01020304u, 0xA5A5A5A5u, 0x0F1E2D3Cu};
  std::string plain;
  // The cast keeps the low byte of each number, so the text can include NULs and bytes above 127.
  for (int i = 0; i < 300; ++i) plain.push_back(static_cast<char>(random()));
  for (int length = 0; length <= 300; ++length) {
    std::string expected = plain.substr(0, static_cast<size_t>(length));
    // Only whole blocks are replaced. At length 20 the offsets are 0 and 8, and bytes 16 to 19
    // keep their plain values.
    for (int offset = 0; offset + 8 <= length; offset += 8) {
      uint32_t block[2] = {wordAt(expected, offset), wordAt(expected, offset + 4)};
      Util_tea_encrypt(block, key);
      expected.replace(static_cast<size_t>(offset), 8, bytesOfWords(block[0], block[1]));
    }
    const std::string cipher = Util_string_encrypt(plain.data(), length, key);
    ASSERT_EQ(cipher, expected) << "length " << length;
    std::string inPlace = cipher;
    // Length 0 passes a null pointer with size 0, which the call has to accept.
    teaDecryptInPlace(inPlace.empty() ? nullptr : &inPlace[0], inPlace.size(), key);
    ASSERT_EQ(inPlace, plain.substr(0, static_cast<size_t>(length))) << "length " << length;
    ASSERT_EQ(Util_string_decrypt(cipher.data(), length, key), inPlace) << "length " << length;
  }
}

// Each call has one unusable argument: no length, a negative length, or no data despite a positive
// length. All must give an empty result.
TEST(TeaString, EmptyOrNegativeLengthGivesEmptyBuffer) {
  EXPECT_TRUE(Util_string_encrypt("abc", 0, kZeroKey).empty());
  EXPECT_TRUE(Util_string_decrypt("abc", -5, kZeroKey).empty());
  EXPECT_TRUE(Util_string_decrypt(nullptr, 8, kZeroKey).empty());
}

}  // namespace
