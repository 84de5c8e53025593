#pragma once
// The text styles of the game: every label uses the game's one font, with an
// outline and a shadow scaled to the font size. A style is an engine font
// definition: `createStrokeByArgs` makes one, `setLabelStyle` (or
// `setLabelTTFStyle` for labels that keep their own TrueType set-up) applies
// it to a label, and `BtnDefinition` styles a control button's titles.
#include "engine/base/Color3B.h"
#include "engine/label/FontDefinition.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// The game's one font file.
constexpr const char* kGameFontFile = "fonts/HYWenHei-75W.ttf";

// The title colours of control buttons (normal state).
enum BtnDefinitionType : int32_t {
  BtnDefinitionType_Blue = 1,
  BtnDefinitionType_Red = 2,
};

// A new style: the engine's default definition with the second form applied.
engine::FontDefinition createStrokeByArgs(int size, engine::Color3B fill, bool outline, engine::Color3B outlineColour,
                                          bool shadow);
// Fills `definition` (the fields it does not name stay as they are).
void createStrokeByArgs(engine::FontDefinition& definition, int size, engine::Color3B fill, bool outline,
                        engine::Color3B outlineColour, bool shadow);

// Styles the label with the definition: font, size, colour, the outline (its
// width truncated to whole points; off when that is not above 0) and, when
// `shadow` is set, a drop shadow of size × 0.05 whose fields are also written
// into `definition`.
void setLabelStyle(engine::Label* label, engine::FontDefinition& definition, bool shadow,
                   engine::Color3B shadowColour, short blurRadius);
// The same for a label with a TrueType set-up: only its font size is taken
// from the definition, its font file and other settings stay.
void setLabelTTFStyle(engine::Label* label, engine::FontDefinition& definition, bool shadow,
                      engine::Color3B shadowColour, short blurRadius);

// The normal-state title colour of a button type; black for any other type.
engine::Color3B btnDefinitionColor(BtnDefinitionType type);
// Styles the button's titles at `fontSize` (26 when 0): the normal title in the
// type's colour, the disabled one grey on a new outlined label.
void BtnDefinition(engine::ControlButton* button, BtnDefinitionType type, int fontSize);
