#pragma once
// The alliance name rules, shared by founding and renaming, in the order they
// are checked: an empty name, an ASCII space anywhere, then a length outside
// [minimum, maximum] (both inclusive). The length is the display length of
// role creation: a letter or digit counts 1, any other character 2, so a
// Chinese character counts 2. The server has the last word on everything else.
#include <string>
#include <vector>

#include "ui/Panels/hallUI/PricedNameInput.h"

class BattleUnionNameRules {
 public:
  static constexpr const char* kEmptyKey = "BattleUnion_EmptyUnionName";
  static constexpr const char* kSpaceKey = "BattleUnion_UnionNameNoSpace";
  static constexpr const char* kLengthKey = "BattleUnion_UnionNameLengthGuide";

  // The rules with the limits of the alliance configuration.
  static std::vector<PricedNameInput::Rule> rules(int minimum, int maximum);
  static int nameLength(const std::string& name);
  // The language key of the first rule `name` breaks, or null.
  static const char* faultKey(const std::string& name, int minimum, int maximum);
  // The name box's placeholder with the limits.
  static std::string placeholder(int minimum, int maximum);
  // The limits as the guide texts show them: {minimum / 2, maximum / 2, minimum, maximum}.
  static std::vector<std::string> limitArguments(int minimum, int maximum);
};
