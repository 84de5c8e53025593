// The rich text's markup reader against a reference that follows the game's
// markup rules word for word with regular expressions and masks written into
// the text (fine for short texts), on many random texts made of tokens; then
// what the reader does where that reference cannot go: other players' text,
// a "<p>" typed by a player, and long or broken input.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Common/component/EfRichTextMarkup.h"

namespace {

using Result = EfRichTextMarkup::Result;

// --- The reference -------------------------------------------------------

size_t utf8Length(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
  if (at + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

std::string mask(size_t length) { return "<p>" + std::string(length - 7, '-') + "</p>"; }

bool isNumber(const std::string& text) {
  static const std::regex digits("^[0-9]+$");
  return std::regex_match(text, digits) && text.size() < 9;
}

// Calls piece(text, offset) for the parts of T outside masks, as the walk from b = 0 does.
template <class Piece>
void pieces(const std::string& run, size_t offset, Piece piece) {
  if (run.find("<p>") == std::string::npos) {
    piece(run, offset);
    return;
  }
  size_t b = 0;
  for (;;) {
    const size_t w = run.find("<p>", b);
    if (w == std::string::npos) {
      if (b < run.size()) piece(run.substr(b), offset + b);
      return;
    }
    const size_t e = run.find("</p>", b);
    if (w != b) piece(run.substr(b, w - b), offset + b);
    b = e + 4;
  }
}

template <class Character>
void characters(const std::string& piece, size_t offset, Character character) {
  for (size_t k = 0; k < piece.size();) {
    const size_t length = utf8Length(piece, k);
    character(offset + k, piece.substr(k, length));
    k += length;
  }
}

// One run pass; run(number, text, textOffset) for each run; false on a malformed number.
template <class Run>
bool runPass(std::string working, const std::string& opener, const std::string& closer, const std::regex& expression,
             Run run) {
  std::smatch match;
  while (std::regex_search(working, match, expression)) {
    const std::string whole = match.str();
    const size_t m = working.find(whole);
    const size_t p = whole.rfind(opener);
    const size_t h = whole.find('#', p + 1);
    const std::string number = whole.substr(p + opener.size(), h - p - opener.size());
    if (!isNumber(number)) return false;
    const size_t textEnd = whole.size() - closer.size();
    const std::string text = h + 1 < textEnd ? whole.substr(h + 1, textEnd - h - 1) : std::string();
    run(std::stoi(number), text, m + h + 1);
    working.replace(m + p, whole.size() - p, mask(whole.size() - p));
  }
  return true;
}

Result reference(const std::string& markup) {
  Result result;
  std::string text = markup;
  static const std::regex image("#img=[0-9]+#");
  static const std::regex colourRun("#fdc=[0-9]+#[\\s\\S]*?#/fdc#");
  static const std::regex eventRun("#evet=[0-9]+#[\\s\\S]*?#/evet#");
  static const std::regex eventTokens[] = {std::regex("#evet=[0-9]+#"), std::regex("#/evet#")};
  std::smatch match;
  while (std::regex_search(text, match, image)) {
    const std::string token = match.str();
    const size_t offset = text.find(token);
    const std::string digits = token.substr(token.rfind("#img=") + 5, token.size() - 6);
    result.pictures.push_back({static_cast<int32_t>(offset), digits.size() < 9 ? std::stoi(digits) : -1});
    text.erase(offset, token.size());
  }
  result.coloursValid = runPass(text, "#fdc=", "#/fdc#", colourRun, [&](int style, std::string run, size_t offset) {
    for (const std::regex& expression : eventTokens) {
      std::string masked;
      std::sregex_iterator end;
      size_t last = 0;
      for (std::sregex_iterator hit(run.begin(), run.end(), expression); hit != end; ++hit) {
        masked += run.substr(last, static_cast<size_t>(hit->position()) - last) + mask(hit->str().size());
        last = static_cast<size_t>(hit->position()) + hit->str().size();
      }
      run = masked + run.substr(last);
    }
    pieces(run, offset, [&](const std::string& piece, size_t at) {
      characters(piece, at, [&](size_t start, const std::string& character) {
        result.characters.push_back({static_cast<int32_t>(start), character, style});
      });
    });
  });
  if (!result.coloursValid) {
    result.characters.clear();
    return result;
  }
  result.eventsValid = runPass(text, "#evet=", "#/evet#", eventRun, [&](int event, const std::string& run, size_t offset) {
    pieces(run, offset, [&](const std::string& piece, size_t at) {
      characters(piece, at, [&](size_t start, const std::string&) {
        result.hot.push_back({static_cast<int32_t>(start), event});
      });
    });
  });
  return result;
}

std::string show(const Result& result) {
  std::string text = result.coloursValid ? "" : "colours invalid; ";
  if (!result.eventsValid) text += "events invalid; ";
  for (const auto& picture : result.pictures) {
    text += "img" + std::to_string(picture.imageId) + "@" + std::to_string(picture.start) + " ";
  }
  for (const auto& character : result.characters) {
    text += "'" + character.text + "'" + std::to_string(character.styleId) + "@" + std::to_string(character.start) +
            " ";
  }
  for (const auto& hot : result.hot) text += "hot" + std::to_string(hot.event) + "@" + std::to_string(hot.start) + " ";
  return text;
}

TEST(EfRichTextMarkupTest, RandomTokenTextsReadAsTheRegularExpressionsAndInTextMasksDo) {
  // Whole tokens more often than their pieces, so that most texts show something.
  const std::vector<std::string> parts{
      "#fdc=", "#/fdc#", "#evet=", "#/evet#", "#img=", "#", "1", "23", "a", "b", "\n", "\xC3\xA9", "\xE4\xB8",
      "=", " ", "x#", "#fdc=1#", "#fdc=1#", "#fdc=162#", "#fdc=162#", "#/fdc#", "#/fdc#", "#/fdc#", "#evet=2#",
      "#evet=3#", "#/evet#", "#img=4#", "ab", "ab"};
  std::mt19937 random(20261231u);
  std::uniform_int_distribution<size_t> pick(0, parts.size() - 1);
  std::uniform_int_distribution<int> count(0, 12);
  Result read;
  int shownSomething = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string markup;
    for (int k = count(random); k > 0; --k) markup += parts[pick(random)];
    EfRichTextMarkup::read(markup, read);
    const Result expected = reference(markup);
    ASSERT_EQ(show(read), show(expected)) << "markup: " << markup;
    if (!read.characters.empty()) ++shownSomething;
  }
  // The texts reach the interesting paths, not only empty results.
  EXPECT_GT(shownSomething, 2000) << "of 20000";
}

// --- Beyond the reference ------------------------------------------------

struct ReadCase {
  const char* name;
  std::string markup;
  std::string expected;
};

class EfRichTextMarkupCaseTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EfRichTextMarkupCaseTest, Reads) {
  Result result;
  EfRichTextMarkup::read(GetParam().markup, result);
  EXPECT_EQ(show(result), GetParam().expected) << GetParam().markup;
}

const std::string kEscapedOpener = EfRichTextMarkup::escapePlayerText("#fdc=1#x#/fdc#");

INSTANTIATE_TEST_SUITE_P(
    Cases, EfRichTextMarkupCaseTest,
    ::testing::Values(
        // A "<p>" typed inside a run is two plain characters, with or without a "</p>".
        ReadCase{"typed_mask_opener", "#fdc=1#<p>a#/fdc#", "'<'1@7 'p'1@8 '>'1@9 'a'1@10 "},
        ReadCase{"typed_mask_pair", "#fdc=1#a</p><p>#/fdc#", "'a'1@7 '<'1@8 '/'1@9 'p'1@10 '>'1@11 '<'1@12 'p'1@13 '>'1@14 "},
        // An escaped token is its characters; the escape bytes make none.
        ReadCase{"escaped_colour_run", "#fdc=160#" + kEscapedOpener + "#/fdc#",
                 "'#'160@10 'f'160@11 'd'160@12 'c'160@13 '='160@14 '1'160@15 '#'160@17 'x'160@18 '#'160@20 "
                 "'/'160@21 'f'160@22 'd'160@23 'c'160@24 '#'160@26 "},
        ReadCase{"escaped_picture", "#fdc=1#" + EfRichTextMarkup::escapePlayerText("#img=3#") + "#/fdc#",
                 "'#'1@8 'i'1@9 'm'1@10 'g'1@11 '='1@12 '3'1@13 '#'1@15 "},
        // Typed letters cannot finish the "#" that the format puts before them.
        ReadCase{"escaped_letters_after_the_format", "#fdc=1#" + EfRichTextMarkup::escapePlayerText("fdc=2#a") + "#/fdc#",
                 "'f'1@8 'd'1@9 'c'1@10 '='1@11 '2'1@12 '#'1@14 'a'1@15 "},
        ReadCase{"escaped_picture_letters", "#fdc=1#x#/fdc##" + EfRichTextMarkup::escapePlayerText("img=3") + "#",
                 "'x'1@7 "},
        ReadCase{"escaped_hash_before_closer", "#fdc=1#a" + EfRichTextMarkup::escapePlayerText("#") + "#/fdc#",
                 "'a'1@7 '#'1@9 "},
        // A number too long for 32 bits is no style; a picture id too long has no row.
        ReadCase{"style_out_of_range", "#fdc=99999999999#a#/fdc#", "colours invalid; "},
        ReadCase{"picture_out_of_range", "#img=99999999999#", "img-1@0 "},
        // A picture token that forms where another one was taken out.
        ReadCase{"picture_in_a_gap", "#im#img=1#g=2#", "img1@3 img2@0 "},
        // An opener whose number runs into the closer's "#".
        ReadCase{"number_into_closer", "#fdc=1#fdc=5#/fdc#", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(EfRichTextMarkupTest, EscapingMarksTheFirstByteHashesAndEscapeBytes) {
  EXPECT_EQ(EfRichTextMarkup::escapePlayerText("a#b\x1b<p>"), "\x1b" "a\x1b#b\x1b\x1b<p>");
  EXPECT_EQ(EfRichTextMarkup::escapePlayerText(""), "");
  Result result;
  EfRichTextMarkup::read("#fdc=1#" + EfRichTextMarkup::escapePlayerText("\x1b") + "#/fdc#", result);
  ASSERT_EQ(result.characters.size(), 1u);
  EXPECT_EQ(result.characters[0].text, "\x1b");
}

TEST(EfRichTextMarkupTest, FindingTheLastOccurrenceSearchesOnFromTheEndOfEachHit) {
  EXPECT_EQ(EfRichTextMarkup::strFindLast("aaaaa", "aa", 0), 2u);
  EXPECT_EQ(EfRichTextMarkup::strFindLast("#fdc=1##fdc=2#", "#fdc=", 1), 7u);
  EXPECT_EQ(EfRichTextMarkup::strFindLast("#fdc=1#", "#fdc=", 1), std::string::npos);
  EXPECT_EQ(EfRichTextMarkup::strFindLast("abc", "", 0), std::string::npos);
}

TEST(EfRichTextMarkupTest, LongDeepAndBrokenTextsEndWithTheirResults) {
  Result result;
  // 100 000 bytes in one run.
  EfRichTextMarkup::read("#fdc=1#" + std::string(100000, 'a') + "#/fdc#", result);
  EXPECT_EQ(result.characters.size(), 100000u);
  EXPECT_EQ(result.characters.back().start, 100006);

  // 5 000 nested runs: the innermost style wins, the outer runs see masks.
  std::string nested;
  for (int k = 0; k < 5000; ++k) nested += "#fdc=" + std::to_string(k % 3 + 1) + "#x";
  for (int k = 0; k < 5000; ++k) nested += "#/fdc#";
  EfRichTextMarkup::read(nested, result);
  ASSERT_EQ(result.characters.size(), 5000u);
  EXPECT_EQ(result.characters.front().styleId, 4999 % 3 + 1);
  EXPECT_EQ(result.characters.back().styleId, 1);

  // Openers without closers, closers without openers, and 50 000 picture tokens.
  std::string broken;
  for (int k = 0; k < 20000; ++k) broken += "#fdc=1#";
  for (int k = 0; k < 20000; ++k) broken += "#/evet#";
  for (int k = 0; k < 50000; ++k) broken += "#img=7#";
  EfRichTextMarkup::read(broken, result);
  EXPECT_TRUE(result.characters.empty());
  EXPECT_EQ(result.pictures.size(), 50000u);

  // Invalid UTF-8: every stray byte is a character of its own.
  EfRichTextMarkup::read("#fdc=1#\xE4\xB8\xFF\x80\xF0\x9F\x98#/fdc#", result);
  // E4 B8 FF: no three-byte character; F0 9F 98 "#": no four-byte one.
  EXPECT_EQ(result.characters.size(), 7u);
}

}  // namespace
