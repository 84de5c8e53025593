// The alliance name rules: the display length they count and the order in
// which they refuse a name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionNameRules.h"

namespace {

// A plain letter counts 1 and a character of two or more bytes counts 2, whatever its byte count,
// so the sample characters of two, three and four bytes weigh the same.
const std::string kHan = "\xE8\x81\x94";     // 联, three bytes
const std::string kTwoByte = "\xC3\xA9";     // é
const std::string kEmoji = "\xF0\x9F\x98\x80";

std::string repeat(const std::string& piece, int times) {
  std::string made;
  for (int i = 0; i < times; ++i) made += piece;
  return made;
}

struct LengthCase {
  const char* name;
  std::string text;
  int length;
};

class NameLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Each text is counted from a heap copy of exactly its bytes (the string's
// own buffer may hold spare room), so AddressSanitizer sees any read past the end.
TEST_P(NameLengthTest, CountsDisplayLengthWithinTheText) {
  const LengthCase& c = GetParam();
  const std::unique_ptr<std::string> exact = std::make_unique<std::string>(c.text);
  exact->shrink_to_fit();
  EXPECT_EQ(BattleUnionNameRules::nameLength(*exact), c.length);
}

// Seven Han characters are 21 bytes yet count 14, and "é" followed by "ab" gives 2 + 1 + 1 = 4.
// Broken UTF-8 also counts 2 for the damaged part: the cut character after "a" makes 1 + 2 = 3.
// The last literal is split in two because "\x80a" would read the a as another hex digit.
const LengthCase kLengthCases[] = {
    {"Empty", "", 0},
    {"OneLetter", "a", 1},
    {"OneTwoByteCharacter", kTwoByte, 2},
    {"ThreeLetters", "abc", 3},
    {"TwoHanCharacters", repeat(kHan, 2), 4},
    {"SevenHanCharacters", repeat(kHan, 7), 14},
    {"TwelveLetters", std::string(12, 'a'), 12},
    {"ThirteenLetters", std::string(13, 'a'), 13},
    // The two-byte character does not swallow the letter after it.
    {"TwoByteCharacterThenLetters", kTwoByte + "ab", 4},
    {"FourByteEmoji", kEmoji, 2},
    {"EmojiThenLetter", kEmoji + "a", 3},
    {"CutInsideThreeByteCharacter", "a" + kHan.substr(0, 2), 3},
    {"StrayContinuationByte", "\x80" "a", 3},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, NameLengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RuleCase {
  const char* name;
  std::string text;
  int minimum;
  int maximum;
  const char* fault;  // null: the name passes
};

class NameRuleOrderTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NameRuleOrderTest, FirstBrokenRuleRefusesTheName) {
  const RuleCase& c = GetParam();
  const char* fault = BattleUnionNameRules::faultKey(c.text, c.minimum, c.maximum);
  // The keys are compared by their text; a null on either side becomes "passes", so a failure
  // message stays readable.
  EXPECT_STREQ(fault ? fault : "passes", c.fault ? c.fault : "passes");
}

// The order is empty, then space, then length. Twenty letters and a space break both later rules
// with a maximum of 12, and the space is reported. Both limits are inclusive: 4 and 12 pass, 3 and
// 13 fail.
const RuleCase kRuleCases[] = {
    {"EmptyBeforeLength", "", 4, 12, BattleUnionNameRules::kEmptyKey},
    {"EmptyWithZeroLimits", "", 0, 0, BattleUnionNameRules::kEmptyKey},
    {"InnerSpace", "a b", 4, 12, BattleUnionNameRules::kSpaceKey},
    {"SpaceInNameOfGoodLength", "Iron Vale", 4, 12, BattleUnionNameRules::kSpaceKey},
    {"SpaceInOverlongName", std::string(20, 'a') + " ", 4, 12, BattleUnionNameRules::kSpaceKey},
    {"OnlySpaces", "   ", 4, 12, BattleUnionNameRules::kSpaceKey},
    {"SpaceWithZeroLimits", " ", 0, 0, BattleUnionNameRules::kSpaceKey},
    {"TwoHanCharactersPass", repeat(kHan, 2), 4, 12, nullptr},
    {"SevenHanCharactersTooLong", repeat(kHan, 7), 4, 12, BattleUnionNameRules::kLengthKey},
    {"ThreeLettersTooShort", "abc", 4, 12, BattleUnionNameRules::kLengthKey},
    {"FourLettersAtMinimum", "abcd", 4, 12, nullptr},
    {"TwelveLettersAtMaximum", std::string(12, 'a'), 4, 12, nullptr},
    {"ThirteenLettersTooLong", std::string(13, 'a'), 4, 12, BattleUnionNameRules::kLengthKey},
    {"OneTwoByteCharacterTooShort", kTwoByte, 4, 12, BattleUnionNameRules::kLengthKey},
    {"EmojiAndPunctuationPassWhenTheyFit", kEmoji + "!ab", 4, 12, nullptr},
    {"AnyNameFailsZeroLimits", "a", 0, 0, BattleUnionNameRules::kLengthKey},
};

INSTANTIATE_TEST_SUITE_P(Names, NameRuleOrderTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameRuleToast, LengthGuideNamesHalvesAndLimits) {
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  // Odd limits show that the halves are rounded down: 5 / 2 gives 2 and 13 / 2 gives 6.
  const std::vector<PricedNameInput::Rule> rules = BattleUnionNameRules::rules(5, 13);
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[2].toast(),
            LanguageManager::instance(true)->getLanguage(BattleUnionNameRules::kLengthKey, "2", "6", "5", "13"));
  // Drops the language loaded above, so that it does not carry over into later tests of the same
  // process.
  Singleton<LanguageManager>::singletonClearFunc();
}

}  // namespace
