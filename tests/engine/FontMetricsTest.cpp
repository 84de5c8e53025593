/*
 * Checks text measurement at three levels: the width and line-height arithmetic for a font size,
 * the atlas that serves those widths letter by letter, and the codec that turns UTF-8 into the
 * code units the atlas is asked about. The arithmetic and the codec are called as static
 * functions, while atlases come from one process-wide cache whose contents outlive a test.
 */
#include <gtest/gtest.h>

#include "engine/label/FontAtlasCache.h"
#include "engine/label/FontMetrics.h"
#include "engine/label/TextCodec.h"

namespace {

using engine::FontMetrics;

struct AdvanceCase {
  char32_t codePoint;
  float size;
  int advance;
};

TEST(FontMetricsTest, AdvancesFollowTheDocumentedModel) {
  const AdvanceCase cases[] = {
      {U'A', 20.0f, 10}, {U' ', 20.0f, 10}, {U'1', 25.0f, 13},      // narrow: round(size / 2), halves up
      {U'\u4E2D', 20.0f, 20}, {U'\u3002', 30.0f, 30},               // CJK ideograph and punctuation
      {U'\uAC00', 22.0f, 22}, {U'\uFF01', 18.0f, 18},               // Hangul, full-width form
      {U'\U0001F600', 20.0f, 20},                                   // outside the BMP
      {U'\n', 20.0f, 0}, {U'\u200B', 20.0f, 0}, {U'\u0301', 20.0f, 0},  // control and zero-width
      {U'A', 0.0f, 0}, {U'A', -4.0f, 0},
  };
  for (const AdvanceCase& c : cases) {
    EXPECT_EQ(FontMetrics::advance(c.codePoint, c.size), c.advance) << std::hex << static_cast<uint32_t>(c.codePoint);
  }
  // The expected heights fit 1.25 times the font size: 20 gives 25.
  EXPECT_EQ(FontMetrics::lineHeight(20.0f), 25);
  EXPECT_EQ(FontMetrics::lineHeight(30.0f), 38);  // 37.5 rounds up
  EXPECT_EQ(FontMetrics::lineHeight(0.0f), 0);
}

TEST(FontMetricsTest, AtlasKnowsALetterOnlyAfterPreparingIt) {
  // The cache is shared by the whole process, so an atlas left by earlier code could already know
  // U+4E2D and break the EXPECT_FALSE below.
  engine::FontAtlasCache::instance().purge();
  engine::TrueTypeConfig config;
  config.fontFilePath = "fonts/HYWenHei-75W.ttf";
  config.fontSize = 30.0f;
  engine::FontAtlas* atlas = engine::FontAtlasCache::instance().atlasFor(config);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(engine::FontAtlasCache::instance().atlasFor(config), atlas);  // one atlas per configuration

  engine::LetterDefinition letter;
  const std::u16string text = engine::TextCodec::utf8ToUtf16("a\xE4\xB8\xAD");  // "a" and U+4E2D
  EXPECT_FALSE(atlas->letterDefinition(text[1], letter));
  atlas->prepareLetterDefinitions(text);
  ASSERT_TRUE(atlas->letterDefinition(text[1], letter));
  EXPECT_EQ(letter.advance, 30);
  ASSERT_TRUE(atlas->letterDefinition(text[0], letter));
  EXPECT_EQ(letter.advance, 15);
  EXPECT_EQ(atlas->lineHeight(), 38);

  config.fontSize = 20.0f;
  EXPECT_NE(engine::FontAtlasCache::instance().atlasFor(config), atlas);
}

TEST(FontMetricsTest, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string codePoints;
  };
  // In the malformed rows each bad byte yields its own U+FFFD, so three bytes of an encoded
  // surrogate give three. "\xFF" "a" is split because a hex escape would otherwise take the a as
  // another digit.
  const Case cases[] = {
      {"ab", U"ab"},
      {"\xE4\xB8\xAD", U"\u4E2D"},
      {"\xE4\xB8", U"\uFFFD\uFFFD"},             // truncated sequence
      {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong encoding
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},   // encoded surrogate
      {"\xFF" "a", U"\uFFFD" "a"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::TextCodec::utf8ToCodePoints(c.bytes), c.codePoints);
  }
  // A code point above U+FFFF takes a surrogate pair in UTF-16, hence two units.
  EXPECT_EQ(engine::TextCodec::utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
  EXPECT_EQ(engine::TextCodec::codePointsToUtf8(U"a\u4E2D\U0001F600"), "a\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

}  // namespace
