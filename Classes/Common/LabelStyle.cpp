#include "Common/LabelStyle.h"

namespace {
constexpr const char* kGameFont = "fonts/HYWenHei-75W.ttf";
}

engine::FontDefinition createStrokeByArgs(int size, engine::Color3B fill, bool outline, engine::Color3B outlineColour,
                                          bool shadow) {
  // The engine's default definition for a system-font label.
  engine::FontDefinition definition;
  definition.fontName.clear();
  definition.fontSize = 0;
  definition.alignment = engine::TextHAlignment::Center;
  definition.verticalAlignment = engine::TextVAlignment::Top;
  definition.fontFillColor = engine::Color3B{255, 255, 255};
  definition.fontAlpha = 255;
  definition.shadow = engine::FontShadow{};
  definition.stroke = engine::FontStroke{};
  definition.enableWrap = true;
  definition.overflow = 0;
  createStrokeByArgs(definition, size, fill, outline, outlineColour, shadow);
  return definition;
}

void createStrokeByArgs(engine::FontDefinition& definition, int size, engine::Color3B fill, bool outline,
                        engine::Color3B outlineColour, bool shadow) {
  definition.fontName = kGameFont;
  definition.fontFillColor = fill;
  definition.stroke.color = outlineColour;
  definition.stroke.enabled = outline;
  definition.fontSize = size;
  definition.stroke.size = static_cast<float>(size) * 0.08f;
  definition.shadow.offset = engine::Size(static_cast<float>(size) * 0.05f, -static_cast<float>(size) * 0.05f);
  definition.shadow.enabled = shadow;
  definition.shadow.blur = 1.0f;
  definition.shadow.opacity = 1.0f;
}
