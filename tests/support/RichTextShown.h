#pragma once
// What a rich text shows: its characters in their places, without markup.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"

namespace testsupport {

inline std::string shownText(const EfRichText* text) {
  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(text ? text->getString() : std::string(), result);
  std::vector<EfRichTextMarkup::Character> characters = result.characters;
  std::stable_sort(characters.begin(), characters.end(),
                   [](const auto& a, const auto& b) { return a.start < b.start; });
  std::string shown;
  for (const auto& character : characters) shown += character.text;
  return shown;
}

}  // namespace testsupport
