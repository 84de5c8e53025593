/*
 * Checks the conversions between bytes and their hex or binary digits in both directions, and the
 * reads of one number, character or float from such digits. Tables of cases cover the round trips
 * and the limits. The hex number read is signed and saturates, while the binary one keeps all 32
 * bits, and the float reads inherit that difference.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/HexBinary.h"

namespace {

// Compares floats by their bits, because the pattern 0x7fffffff is a NaN and a NaN never equals
// itself.
uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(Hex, BytesToTextAndBack) {
  struct Case {
    std::string bytes, hex;
  };
  const Case cases[] = {
      {std::string("\x0a\xff", 2), "0aff"},
      {std::string("\0", 1), "00"},
      {"AB", "4142"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toHex(c.bytes), c.hex);
    EXPECT_EQ(hexToString(c.hex), c.bytes);
  }
  EXPECT_EQ(toHex("\x01\x7f"), "017f");  // the NUL-terminated form
  EXPECT_EQ(hexToString("0AfF"), std::string("\x0a\xff", 2));
  // The bad pair yields a zero byte and keeps its place, so B stays the third byte.
  EXPECT_EQ(hexToString("41zz42"), std::string("A\0B", 3));  // a pair that is not hex
  EXPECT_EQ(hexToString("414"), "A");                         // an odd last character
}

TEST(Hex, ReadsOneNumberLikeAStream) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // Reading stops at the first character that is not a hex digit, so "12 34" is 0x12 and "1g" is
  // 1.
  const Case cases[] = {
      {"ff", 255},
      {"0x1A", 26},
      {"0X1a", 26},
      {"", 0},
      {"zz", 0},
      {"  \t7f", 127},
      {"12 34", 0x12},
      {"1g", 1},
      {"7fffffff", 0x7fffffff},
      {"80000000", 0x7fffffff},    // above the int32 range
      {"ffffffffffffffff", 0x7fffffff},
      {"-10", -16},
      {"-ffffffffff", INT32_MIN},
      {"0x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(hexToInt(c.text), c.value) << c.text;
}

TEST(Hex, CharAndFloatReads) {
  EXPECT_EQ(hexToChar("1ff"), 0xff);
  EXPECT_EQ(hexToChar("41"), 'A');
  EXPECT_EQ(hexToFloat("3f800000"), 1.0f);
  EXPECT_EQ(hexToFloat("40490fdb"), 3.14159274f);
  EXPECT_EQ(hexToFloat(""), 0.0f);
  // Negative floats' bit patterns saturate in the signed read.
  EXPECT_EQ(bitsOf(hexToFloat("bf800000")), 0x7fffffffu);
}

TEST(Binary, BytesToTextAndBack) {
  struct Case {
    std::string bytes, bits;
  };
  const Case cases[] = {
      {"\x05", "00000101"},
      {"AB", "0100000101000010"},
      {std::string("\0\xff", 2), "0000000011111111"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toBinary(c.bytes), c.bits);
    EXPECT_EQ(binaryToString(c.bits), c.bytes);
  }
  EXPECT_EQ(toBinary("\x80"), "10000000");
  EXPECT_EQ(binaryToString("0100000101"), "A");  // a shorter tail is ignored
}

TEST(Binary, NumberReads) {
  struct Case {
    std::string text;
    uint32_t value;
  };
  // The 33-digit text keeps a one and 31 zeros, which is 0x80000000; its last 1 is dropped.
  const Case cases[] = {
      {"101", 5},
      {"", 0},
      {"11111111111111111111111111111111", 0xffffffffu},
      {"100000000000000000000000000000001", 0x80000000u},  // only the first 32 count
      {"1x1", 5},  // anything but "1" is a clear bit
  };
  for (const Case& c : cases) EXPECT_EQ(binaryToInt(c.text), c.value) << c.text;
  EXPECT_EQ(binaryToChar("111111111"), 0xff);
  EXPECT_EQ(binaryToChar("101"), 5);
  EXPECT_EQ(binaryToFloat("00111111100000000000000000000000"), 1.0f);
  // The sign bit survives here, unlike in hexToFloat.
  EXPECT_EQ(binaryToFloat("10111111100000000000000000000000"), -1.0f);
}

}  // namespace
