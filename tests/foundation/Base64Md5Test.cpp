/*
 * Checks the Base64 and MD5 functions against known vectors and at their edges: foreign bytes,
 * buffers that are too small, block boundaries and missing files. The decoder's length argument
 * goes in as the capacity and comes back as the number of bytes written, so each test sets it anew
 * before a call. MD5 is computed over a string, over a file and piece by piece, and the same bytes
 * must give the same digest each way. The file tests write into a temporary folder, and one of
 * them swaps the shared search paths for a while.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "foundation/Base64.h"
#include "foundation/Md5.h"
#include "foundation/Md5Digest.h"
#include "foundation/HexBinary.h"
#include "support/TempDir.h"

namespace {

// The pointer looks into the string itself, so it is good only while that string lives unchanged,
// and it has to travel with the string's size.
const unsigned char* bytesOf(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

struct Rfc4648Vector {
  std::string plain;
  std::string encoded;
};

// Lengths 0 to 6 meet every remainder by three twice, and so endings with no, two and one pad. The
// same rows serve both directions.
const Rfc4648Vector kRfc4648[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesRfc4648Vectors) {
  for (const Rfc4648Vector& v : kRfc4648) {
    // The old content shows that encoding replaces the output and does not append to it.
    std::string out = "stale";
    EXPECT_EQ(Util_Base64_Encode(bytesOf(v.plain), v.plain.size(), out), 1);
    EXPECT_EQ(out, v.encoded) << "plain " << v.plain;
  }
}

TEST(Base64, DecodesRfc4648Vectors) {
  for (const Rfc4648Vector& v : kRfc4648) {
    std::vector<unsigned char> buffer(16, 0xEE);
    size_t length = buffer.size();
    ASSERT_EQ(Util_Base64_Decode(v.encoded, buffer.data(), &length), 1) << v.encoded;
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(length)), v.plain) << v.encoded;
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  std::string plain;
  // Covers NUL and the values above 127. As 256 = 85 × 3 + 1, the text also ends in a padded
  // group.
  for (int i = 0; i < 256; ++i) plain.push_back(static_cast<char>(i));
  std::string text;
  Util_Base64_Encode(bytesOf(plain), plain.size(), text);
  // Exactly as large as the result, so the last padded group has to fit to the byte.
  std::vector<unsigned char> buffer(256);
  size_t length = buffer.size();
  ASSERT_EQ(Util_Base64_Decode(text, buffer.data(), &length), 1);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(length)), plain);
}

TEST(Base64, DecodeSkipsForeignBytesAndDropsAnIncompleteGroup) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The third text is split before 9v because a hex escape takes in every hex digit that follows,
  // so the 9 would become part of it.
  const Case cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},
      {" Z m 9 v ", "foo"},
      {"Zm\x80\xff" "9v", "foo"},
      {"Zm9vYm", "foo"},   // "Ym" is an incomplete group
      {"Zm9vY", "foo"},
      {"====", ""},        // pads alone yield nothing
      {"\n\t ", ""},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> buffer(8, 0);
    size_t length = buffer.size();
    // Skipped bytes and a dropped group are no failure: the result is 1 for every row.
    ASSERT_EQ(Util_Base64_Decode(c.text, buffer.data(), &length), 1) << c.text;
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(length)), c.expected) << c.text;
  }
}

TEST(Base64, DecodeRefusesAGroupThatDoesNotFit) {
  struct Case {
    std::string text;
    size_t capacity;
    int result;
    size_t lengthAfter;  // capacity itself when refused
    std::string writtenPrefix;
  };
  // In the second row foo fills three of five bytes and the next group needs three where two are
  // left. The call returns 0 and the length stays 5, so it does not tell how much was written.
  const Case cases[] = {
      {"Zm9v", 2, 0, 2, ""},           // three bytes into two
      {"Zm9vYmFy", 5, 0, 5, "foo"},    // the first group stays written
      {"Zg==", 1, 1, 1, "f"},          // a padded group needs only its bytes
      {"Zm9v", 3, 1, 3, "foo"},
      {"Zm9v", 0, 0, 0, ""},
      {"", 0, 1, 0, ""},
  };
  for (const Case& c : cases) {
    // Four zero bytes past the stated capacity reveal any write beyond it.
    std::vector<unsigned char> buffer(c.capacity + 4, 0);
    size_t length = c.capacity;
    EXPECT_EQ(Util_Base64_Decode(c.text, buffer.data(), &length), c.result) << c.text;
    EXPECT_EQ(length, c.lengthAfter) << c.text;
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(c.writtenPrefix.size())), c.writtenPrefix);
    // Nothing beyond the capacity is ever touched.
    for (size_t i = c.capacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0) << c.text;
  }
}

TEST(Md5, Rfc1321Suite) {
  struct Case {
    std::string text;
    std::string digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) EXPECT_EQ(getStrMD5(c.text), c.digest) << c.text;
}

TEST(Md5, PaddingBoundaries) {
  // 55, 56 and 64 bytes sit on the edges of the one- and two-block tails.
  EXPECT_EQ(getStrMD5(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
  // The padding needs at least nine bytes, one marker and eight for the length: 55 + 9 = 64 just
  // fills a block, while 56 + 9 = 65 needs a second one.
  EXPECT_EQ(getStrMD5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(getStrMD5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
  // Bytes above 127 and NULs are digested as bytes.
  std::string binary;
  // The length 2 is given because a string built from the literal alone would stop at the NUL.
  for (int i = 0; i < 100; ++i) binary += std::string("\0\xff", 2);
  EXPECT_EQ(getStrMD5(binary), "efb7ef65d7f26d9def882ad6636955e0");
}

TEST(Md5, FileDigestThroughSearchPathsAndMissingFile) {
  testsupport::TempDir folder;
  folder.write("maps/map1.tmx", "abc");
  folder.write("empty.bin", "");
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // The search paths are shared by the whole process. The checks up to the restore are EXPECTs,
  // which go on after a failure, so the restore is still reached.
  const std::vector<std::string> savedPaths = files.getSearchPaths();
  files.setSearchPaths({folder.path()});

  // The relative name is found through the search path, and the digest equals that of the string
  // "abc" above.
  EXPECT_EQ(getFileMD5("maps/map1.tmx"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(getFileMD5(folder.file("maps/map1.tmx")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(getFileMD5("empty.bin"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(getFileMD5("maps/missing.tmx"), "");
  EXPECT_EQ(getFileMD5(""), "");

  files.setSearchPaths(savedPaths);
}

TEST(Md5, PiecesOfEverySizeGiveTheDigestOfTheWhole) {
  std::string bytes;
  // The cast keeps the low eight bits; as 31 is odd, every 256 steps run through all byte values.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 31);
  const std::string whole = getStrMD5(bytes);
  // Sizes just below, at and above the 64-byte block, where bytes held over between updates matter
  // most.
  for (const size_t piece : {1u, 7u, 55u, 63u, 64u, 65u, 129u, 999u}) {
    Md5Digest digest;
    for (size_t offset = 0; offset < bytes.size(); offset += piece) {
      // The last piece may be shorter: pieces of 7 reach 994 and leave 6 bytes.
      digest.update(bytes.data() + offset, std::min(piece, bytes.size() - offset));
    }
    EXPECT_EQ(digest.finishHex(), whole) << "pieces of " << piece;
  }
  testsupport::TempDir folder;
  folder.write("blob", bytes);
  std::string raw;
  ASSERT_TRUE(Md5Digest::ofFile(folder.file("blob"), &raw));
  // ofFile gives the raw digest bytes, so they are turned into hex before the comparison.
  EXPECT_EQ(toHex(raw), whole);
  EXPECT_FALSE(Md5Digest::ofFile(folder.file("missing"), &raw));
}

}  // namespace
