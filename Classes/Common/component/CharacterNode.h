#pragma once
// A short text (money, counts, times such as "00:00" or "0ms") drawn with one
// picture per character from the battle sheet instead of a font. The glyphs
// sit in a container scaled to the font size; the node is anchored in its
// middle, so the scaled text stays centred, and tints all glyphs at once
// through cascading colour and opacity.
#include <string>

#include "engine/base/Color3B.h"
#include "engine/render/Color4B.h"
#include "engine/scene/Node.h"

// The font size at which the character pictures are drawn.
extern float defaultSize;

class CharacterNode : public engine::Node {
 public:
  static constexpr const char* kSheet = "panel/battleUI.plist";
  static constexpr const char* kFrameFormat = "battleUI/characters/%s.png";
  static constexpr const char* kFallbackFrame = "battleUI/characters/multiply.png";

  // A null text leaves the node empty.
  static CharacterNode* create(const char* text);

  // Lays the text out; the same text again changes nothing.
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Scales the text; a size equal to the current one or not above 0 is ignored.
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // The red, green and blue parts become the node's colour (alpha is ignored).
  void setTextColor(const engine::Color4B& color);

  // The frame name of one character's picture (before the missing-picture fallback).
  static std::string frameNameFor(char character);
  // The glyph holder, for the layout's readers.
  engine::Node* getContainer() const { return container_; }

  bool init() override;

 private:
  // Measures the glyphs into the container, scales it and sizes the node.
  void layoutGlyphs();

  std::string text_;
  float fontSize_ = defaultSize;
  engine::Node* container_ = nullptr;  // child
};
