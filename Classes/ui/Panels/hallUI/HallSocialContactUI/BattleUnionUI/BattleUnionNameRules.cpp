/*
 * Checks alliance names against one table of rules and supplies the texts that state the limits.
 * `rules` turns each row into a rule for the name input, and `faultKey` runs the same rules to
 * name the first broken one, so both judge a name alike.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionNameRules.h"

#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"

namespace {

// `broken` is a plain function pointer, so the table's lambdas can capture nothing and get the
// limits as arguments.
struct RuleRow {
  const char* key;
  bool (*broken)(const std::string& name, int length, int minimum, int maximum);
};

// The order of the rows is the order of the checks, and `faultKey` uses a rule's position as an
// index into this table.
const RuleRow kRuleRows[] = {
    {BattleUnionNameRules::kEmptyKey, [](const std::string& name, int, int, int) { return name.empty(); }},
    {BattleUnionNameRules::kSpaceKey,
     [](const std::string& name, int, int, int) { return name.find(' ') != std::string::npos; }},
    {BattleUnionNameRules::kLengthKey,
     [](const std::string&, int length, int minimum, int maximum) { return length < minimum || length > maximum; }},
};

}  // namespace

std::vector<PricedNameInput::Rule> BattleUnionNameRules::rules(int minimum, int maximum) {
  std::vector<PricedNameInput::Rule> made;
  for (const RuleRow& row : kRuleRows) {
    PricedNameInput::Rule rule;
    // The row is captured by copy, so the rule does not depend on the loop's reference.
    rule.broken = [row, minimum, maximum](const std::string& name, int length) {
      return row.broken(name, length, minimum, maximum);
    };
    rule.toast = [row, minimum, maximum]() {
      return LanguageManager::instance(true)->getLanguage(row.key, limitArguments(minimum, maximum));
    };
    made.push_back(std::move(rule));
  }
  return made;
}

int BattleUnionNameRules::nameLength(const std::string& name) { return CreateRoleUI::nickDisplayLength(name); }

const char* BattleUnionNameRules::faultKey(const std::string& name, int minimum, int maximum) {
  // With limits 4 and 14, "a b" breaks the space rule at index 1 before its length is looked at;
  // "ab" counts 2 and breaks the length rule at index 2.
  const int broken = PricedNameInput::firstBrokenRule(rules(minimum, maximum), nameLength, name);
  return broken < 0 ? nullptr : kRuleRows[broken].key;
}

// Limits 4 and 14 give "2", "7", "4", "14". The halves are whole numbers, so an odd 5 becomes "2".
std::vector<std::string> BattleUnionNameRules::limitArguments(int minimum, int maximum) {
  return {std::to_string(minimum / 2), std::to_string(maximum / 2), std::to_string(minimum), std::to_string(maximum)};
}

std::string BattleUnionNameRules::placeholder(int minimum, int maximum) {
  return LanguageManager::instance(true)->getLanguage("BattleUnionCreate_UnionNameHolder",
                                                      limitArguments(minimum, maximum));
}
