/*
 * Covers the text helpers: replacing, trimming, URL encoding and splitting, decoding and counting
 * UTF-8, the digit and emoji checks, and TextBound, which cuts text to a limit of characters and
 * bytes. Most tests walk a table of inputs and expected results, with malformed bytes, embedded
 * zeros and empty text among the rows. TextBound keeps a count of cuts per source name that
 * outlasts a single object, so the tests that depend on its log lines or counts use names of their
 * own.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "foundation/StrUtils.h"
#include "foundation/TextBound.h"
#include "foundation/Utf8Utils.h"
#include "support/LogCapture.h"

namespace {

TEST(StrUtilsReplace, Cases) {
  struct Case {
    std::string text, from, to, expected;
  };
  // An empty search text leaves the input as it is, although an empty string could be found at
  // every position.
  const Case cases[] = {
      {"aaa", "a", "b", "bbb"},
      {"abc", "x", "y", "abc"},
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
      {"aaaa", "aa", "b", "bb"},     // occurrences do not overlap
      {"{S0} of {S0}", "{S0}", "5", "5 of 5"},
      {"abcabc", "abc", "", ""},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StrUtils::replace(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(StrUtilsTrim, Cases) {
  struct Case {
    std::string text, left, right, both;
  };
  const Case cases[] = {
      {"\t hello \r\n", "hello \r\n", "\t hello", "hello"},
      {" \t\r\n", "", "", ""},
      {"", "", "", ""},
      {"a b", "a b", "a b", "a b"},
      {"\va\v", "\va\v", "\va\v", "\va\v"},  // only four bytes count as blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrUtils::lTrim(c.text), c.left);
    EXPECT_EQ(StrUtils::rTrim(c.text), c.right);
    EXPECT_EQ(StrUtils::trim(c.text), c.both);
  }
}

TEST(StrUtilsUrlencode, Cases) {
  struct Case {
    std::string text, expected;
  };
  // Escapes use lowercase hex and a blank becomes %20, not a plus sign. The set left alone differs
  // from the usual URL rules: "-", "." and "_" are escaped, while "~" and "!'()*" pass through.
  // The zero byte needs an explicit length, since a plain literal would end before it.
  const Case cases[] = {
      {"a b~", "a%20b~"},
      {"\xE4", "%e4"},
      {"-._", "%2d%2e%5f"},
      {"!'()*", "!'()*"},
      {"AZaz09", "AZaz09"},
      {"a=1&b=/", "a%3d1%26b%3d%2f"},
      {std::string("\0", 1), "%00"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StrUtils::urlencode(c.text), c.expected) << c.text;
  // Where char is signed, 0xff is negative, and widening it without going through unsigned would
  // give more than two digits. The next check covers the leading zero.
  EXPECT_EQ(StrUtils::char2hex('\xff'), "ff");
  EXPECT_EQ(StrUtils::char2hex('\x0a'), "0a");
}

TEST(StrUtilsSplit, Cases) {
  struct Case {
    std::string text, separator;
    std::vector<std::string> expected;
  };
  // Empty pieces at the start and in the middle are kept, but one after the final separator is
  // dropped. So "," gives a single empty piece, the one before the comma, and "1,2," gives two
  // pieces. An empty separator returns the whole text as one piece.
  const Case cases[] = {
      {"", ",", {}},
      {"1,2,3", ",", {"1", "2", "3"}},
      {"1,2,", ",", {"1", "2"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a", ",", {"a"}},
      {",", ",", {""}},
      {"a;;b;;", ";;", {"a", "b"}},
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(StrUtils::split(c.text, c.separator), c.expected) << c.text;
}

TEST(Utf8GetChar, Cases) {
  struct Case {
    std::string bytes;
    int32_t expected;
  };
  // The lead byte gives the length and the top bits, and each following byte adds six more: E4 B8
  // AD is 0x4000 + 0xE00 + 0x2D = 0x4E2D. Five and six byte forms are decoded too. Malformed input
  // gives -1, whereas 0 is a valid result.
  const Case cases[] = {
      {"A", 0x41},
      {"\xE4\xB8\xAD", 0x4E2D},
      {"\xC3\xA9", 0xE9},
      {"\xF0\x9F\x98\x80", 0x1F600},
      {"\xF8\x88\x80\x80\x80", 0x200000},
      {"\xFC\x84\x80\x80\x80\x80", 0x4000000},
      {"\xC0\x80", 0},      // overlong forms are not rejected
      {"\xED\xA0\x80", 0xD800},  // nor surrogates
      {"\x80", -1},          // a lone continuation byte
      {"\xE4\x41", -1},
      {"\xE4\xB8", -1},      // cut short by the end of the text
      {"\xFE", -1},
      {"\xFF", -1},
      {std::string("\0", 1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_get_char(c.bytes.c_str()), c.expected) << c.bytes;
}

TEST(Utf8GetChar, ReadsNoFurtherThanTheAnnouncedLength) {
  // A three-byte sequence at the very end of an exactly sized buffer.
  const char exact[3] = {'\xE4', '\xB8', '\xAD'};
  // The array has no terminating zero, so reading a fourth byte would run past its end.
  EXPECT_EQ(utf8_get_char(exact), 0x4E2D);
}

// What a chat line's and a custom title's lengths count.
TEST(Utf8CharacterCount, WholeSequencesAndStrayBytesCountOneEach) {
  struct Case {
    const char* name;
    std::string text;
    size_t characters;
  };
  // Bytes that form no whole sequence count singly: "ab" plus E4 B8 is 2 + 2 = 4. Some literals
  // are split in two because a hex escape takes in every hex digit after it, and "\x80b" would be
  // read as one escape.
  const Case cases[] = {
      {"ASCII", "hello", 5},
      {"empty", "", 0},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 3},
      {"an emoticon tag counts its characters", "#img=112#", 9},
      {"a stray continuation byte", "a\x80" "b", 3},
      {"a lead byte cut at the end", "ab\xE4\xB8", 4},
      {"a lead byte before ASCII", "\xF0" "abc", 4},
      {"an embedded zero", std::string("a\0b", 3), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8CharacterCount(c.text), c.characters) << c.name;
}

TEST(DigitAndEmojiChecks, Cases) {
  struct Case {
    std::string text;
    bool digits;
    bool emoji;
  };
  // Empty text passes the digit check, so a caller that needs a number has to test for emptiness
  // itself. The emoji check goes by byte value: F0 and F5 trigger it, EF does not, which lets
  // three-byte characters through.
  const Case cases[] = {
      {"", true, false},
      {"0123456789", true, false},
      {"12a", false, false},
      {"-1", false, false},
      {"\xE4\xB8\xAD\xE6\x96\x87", false, false},      // Chinese text passes
      {"ok\xF0\x9F\x98\x80", false, true},
      {"\xF5", false, true},                          // a stray byte of that range
      {"\xEF\xBF\xBF", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDigitString(c.text.c_str()), c.digits) << c.text;
    EXPECT_EQ(isEmojiString(c.text.c_str()), c.emoji) << c.text;
  }
}

}  // namespace

namespace {

struct BoundCase {
  const char* name;
  // Zero means no limit on characters; the byte limit then decides alone.
  size_t maxCharacters;
  size_t maxBytes;
  std::string text;
  std::string kept;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// BoundCase. Failures then show the row's name.
void PrintTo(const BoundCase& row, std::ostream* out) { *out << row.name; }

class TextBoundCut : public ::testing::TestWithParam<BoundCase> {};

// "字" is three bytes, "😀" four; "\x80" is a stray byte, "\xE5\xAD" a cut character.
const BoundCase kBoundCases[] = {
    {"within_both", 5, 20, "abc", "abc"},
    {"characters_first", 2, 20, "\xE5\xAD\x97\xE5\xAD\x97\xE5\xAD\x97", "\xE5\xAD\x97\xE5\xAD\x97"},
    {"bytes_first_never_inside_a_character", 10, 7, "ab\xE5\xAD\x97\xE5\xAD\x97", "ab\xE5\xAD\x97"},
    {"four_byte_character_kept_whole", 0, 5, "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80"},
    {"four_byte_character_left_out_whole", 0, 4, "a\xF0\x9F\x98\x80z", "a"},
    {"stray_bytes_count_one_each", 3, 20, "\x80\x80\x80\x80", "\x80\x80\x80"},
    {"a_cut_character_is_its_bytes", 0, 1, "\xE5\xAD", "\xE5"},
    {"bytes_only", 0, 3, "abcdef", "abc"},
    {"empty", 1, 1, "", ""},
};

// For the row with a limit of 7 bytes, "ab" and one three-byte character make 5; a second would
// make 8, so the cut falls at 5 and not inside the character.
TEST_P(TextBoundCut, KeepsTheLongestPrefixWithinTheBound) {
  const BoundCase& row = GetParam();
  const TextBound bound{"test text", row.maxCharacters, row.maxBytes};
  EXPECT_EQ(bound.cut(row.text), row.kept);
  EXPECT_EQ(bound.cut(std::string_view(row.text)), row.kept);
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TextBoundCut, ::testing::ValuesIn(kBoundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST(TextBound, TheFirstCutOfASourceLogsOneLineAndTheRestAreCounted) {
  const TextBound bound{"logged test text", 0, 4};
  // Has to exist before the first cut, because that is the one cut that writes a line.
  testsupport::LogCapture log;
  EXPECT_EQ(bound.cut(std::string("short")), "shor");
  EXPECT_EQ(bound.cut(std::string(600 * 1024, 'x')), "xxxx");
  EXPECT_EQ(bound.cut(std::string("fits")), "fits");
  // "fits" is exactly 4 bytes and is not cut, so two of the three calls count.
  EXPECT_EQ(TextBound::cutsOf("logged test text"), 2u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message, "a logged test text of 5 bytes is cut to 4 bytes; later ones are cut silently");
}

// A member is read where it stands in its document: every byte of the string
// counts (an escaped zero too), and what is not a string object member reads
// as "", a string member of another kind with the reader's warning.
TEST(TextBound, AMemberIsCutWhereItStandsWithAllOfItsBytes) {
  const TextBound bound{"member test text", 0, 4};
  rapidjson::Document document;
  ASSERT_TRUE(engine::JsonReader::parse(
      R"({"zero":"\u0000abcdef","short":"ab","number":5,"status":{"content":"xyz\u0000w!"},"list":["abcdef"]})",
      document));
  struct Case {
    const char* outer;
    const char* inner;
    std::string kept;
    size_t warnings;
  };
  // A missing member reads as "" without a warning, while a number or an array warns once. Asking
  // for an inner member of something that is not an object, as in the "short" row, is silent as
  // well.
  const Case cases[] = {
      {"zero", nullptr, std::string("\0abc", 4), 0},
      {"short", nullptr, "ab", 0},
      {"missing", nullptr, "", 0},
      {"number", nullptr, "", 1},
      {"list", nullptr, "", 1},
      {"status", "content", std::string("xyz\0", 4), 0},
      {"status", "missing", "", 0},
      {"short", "content", "", 0},
      {"missing", "content", "", 0},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the warnings of earlier rows out of this count.
    testsupport::LogCapture log;
    const std::string kept =
        c.inner == nullptr ? bound.member(document, c.outer) : bound.member(document, c.outer, c.inner);
    EXPECT_EQ(kept, c.kept) << c.outer << (c.inner ? std::string(".") + c.inner : "");
    size_t warnings = 0;
    // Filters by text because the first cut for this source logs a line too, and that one is not a
    // warning about the member's type.
    for (const auto& line : log.lines()) warnings += line.message.find("read as string") != std::string::npos;
    EXPECT_EQ(warnings, c.warnings) << c.outer;
  }
  rapidjson::Document array;
  ASSERT_TRUE(engine::JsonReader::parse(R"(["abcdef"])", array));
  // Neither an array nor a string has members, and RapidJSON asserts when asked to look one up in
  // them, so both must give "" before any lookup.
  EXPECT_EQ(bound.member(array, "zero"), "");
  EXPECT_EQ(bound.member(array[0], "zero"), "");
}

}  // namespace
