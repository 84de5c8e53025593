#pragma once
// What a rich text shows: its characters in their places, without markup,
// the styles they are drawn in, the pictures, and the characters a touch
// event follows.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"

namespace testsupport {

struct RichTextShown {
  std::string text;
  std::vector<int32_t> styles;    // each style once, in the order first used
  std::vector<int32_t> pictures;  // image ids in order
  std::string hot;                // the characters of the event asked for
};

// The markup as the rich text reads it; `hotEvent` names the event whose
// characters are collected.
inline RichTextShown show(const std::string& markup, int32_t hotEvent = 2) {
  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(markup, result);
  std::vector<EfRichTextMarkup::Character> characters = result.characters;
  std::stable_sort(characters.begin(), characters.end(),
                   [](const auto& a, const auto& b) { return a.start < b.start; });
  RichTextShown shown;
  for (const auto& character : characters) {
    shown.text += character.text;
    if (std::find(shown.styles.begin(), shown.styles.end(), character.styleId) == shown.styles.end()) {
      shown.styles.push_back(character.styleId);
    }
    for (const auto& hot : result.hot) {
      if (hot.start == character.start && hot.event == hotEvent) shown.hot += character.text;
    }
  }
  for (const auto& picture : result.pictures) shown.pictures.push_back(picture.imageId);
  return shown;
}

inline std::string shownText(const EfRichText* text) {
  return show(text ? text->getString() : std::string()).text;
}

}  // namespace testsupport
