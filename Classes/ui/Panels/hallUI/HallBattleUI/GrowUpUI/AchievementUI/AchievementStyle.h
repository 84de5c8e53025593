#pragma once
// The look shared by the achievement rows, the chest panel and its popup:
// their font, their label style and their language texts.
#include <string>

namespace engine {
class Label;
}  // namespace engine

namespace achievementstyle {

constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";

// The text of a language key.
std::string text(const char* key);
// A white label of this size (nothing for a missing label).
void styleLabel(engine::Label* label, int size);

}  // namespace achievementstyle
