/*
 * Builds font definitions whose outline and shadow grow with the font size, and applies them to
 * labels. A definition is filled first and then given to one of the two label setters, which set
 * the font or just its size and then share one step for colour, outline and shadow. That step may
 * write shadow fields back into the caller's definition, so the definition is both input and
 * output. The button styling runs the same two stages once for the normal title and once for the
 * disabled one.
 */
#include "Common/LabelStyle.h"

#include "engine/label/Label.h"
#include "engine/label/TrueTypeConfig.h"
#include "engine/render/Color4B.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

namespace {

// Outline width and shadow offset as parts of the font size.
constexpr float kOutlinePerPoint = 0.08f;
// At font size 26 the offset comes to (1.3, -1.3).
constexpr float kShadowPerPoint = 0.05f;
constexpr int kDefaultButtonFontSize = 26;
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

engine::Size shadowOffsetFor(int fontSize) {
  return engine::Size(static_cast<float>(fontSize) * kShadowPerPoint, -static_cast<float>(fontSize) * kShadowPerPoint);
}

engine::Color4B opaque(engine::Color3B colour) { return engine::Color4B(colour.r, colour.g, colour.b, 255); }

// Steps after the font itself: colour, outline and shadow.
void applyColourOutlineAndShadow(engine::Label* label, engine::FontDefinition& definition, bool shadow,
                                 engine::Color3B shadowColour, short blurRadius) {
  // The text is drawn fully opaque: the definition's `fontAlpha` is not read here.
  label->setTextColor(opaque(definition.fontFillColor));
  const engine::FontStroke& stroke = definition.stroke;
  if (stroke.enabled && stroke.size > 0.0f) {
    // The cast drops the fraction: font size 26 gives 26 × 0.08 = 2.08, so the outline is 2 wide.
    label->enableOutline(engine::Color4B(stroke.color.r, stroke.color.g, stroke.color.b, stroke.alpha),
                         static_cast<int>(stroke.size));
  } else {
    // Switched off explicitly, so a label styled a second time does not keep the outline of its
    // earlier style.
    label->disableOutline();
  }
  // Without a shadow the definition's own shadow fields stay as the caller left them.
  if (!shadow) {
    label->disableShadow();
    return;
  }
  // Worked out again from the current font size, since the caller may have changed `fontSize`
  // after the definition was made.
  definition.shadow.offset = shadowOffsetFor(definition.fontSize);
  definition.shadow.enabled = true;
  definition.shadow.opacity = 1.0f;
  definition.shadow.blur = static_cast<float>(blurRadius);
  label->enableShadow(opaque(shadowColour), definition.shadow.offset, blurRadius);
}

}  // namespace

engine::FontDefinition createStrokeByArgs(int size, engine::Color3B fill, bool outline, engine::Color3B outlineColour,
                                          bool shadow) {
  // The engine's default definition for a system-font label.
  engine::FontDefinition definition;
  // The second form below overwrites the font, size, fill and most shadow and stroke fields. What
  // lasts from here is the alignment, alpha, wrap and overflow, plus stroke fields it does not
  // touch, such as the stroke's alpha.
  definition.fontName.clear();
  definition.fontSize = 0;
  definition.alignment = engine::TextHAlignment::Center;
  definition.verticalAlignment = engine::TextVAlignment::Top;
  definition.fontFillColor = kWhite;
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
  definition.fontName = kGameFontFile;
  definition.fontFillColor = fill;
  definition.stroke.color = outlineColour;
  definition.stroke.enabled = outline;
  definition.fontSize = size;
  // Written even when `outline` is false; `stroke.enabled` alone then keeps the outline off.
  definition.stroke.size = static_cast<float>(size) * kOutlinePerPoint;
  definition.shadow.offset = shadowOffsetFor(size);
  definition.shadow.enabled = shadow;
  definition.shadow.blur = 1.0f;
  definition.shadow.opacity = 1.0f;
}

void setLabelStyle(engine::Label* label, engine::FontDefinition& definition, bool shadow,
                   engine::Color3B shadowColour, short blurRadius) {
  if (!label) return;
  label->setSystemFontName(definition.fontName);
  label->setSystemFontSize(static_cast<float>(definition.fontSize));
  applyColourOutlineAndShadow(label, definition, shadow, shadowColour, blurRadius);
}

void setLabelTTFStyle(engine::Label* label, engine::FontDefinition& definition, bool shadow,
                      engine::Color3B shadowColour, short blurRadius) {
  if (!label) return;
  // The whole configuration is read, changed in one field and written back, which is how the font
  // file and the other settings survive.
  engine::TrueTypeConfig config = label->getTTFConfig();
  config.fontSize = static_cast<float>(definition.fontSize);
  label->setTTFConfig(config);
  applyColourOutlineAndShadow(label, definition, shadow, shadowColour, blurRadius);
}

engine::Color3B btnDefinitionColor(BtnDefinitionType type) {
  switch (type) {
    case BtnDefinitionType_Blue:
      return engine::Color3B{200, 247, 255};
    case BtnDefinitionType_Red:
      return engine::Color3B{255, 202, 202};
  }
  return kBlack;
}

void BtnDefinition(engine::ControlButton* button, BtnDefinitionType type, int fontSize) {
  if (!button) return;
  // Only 0 selects the default; another value is used as given.
  const int size = fontSize != 0 ? fontSize : kDefaultButtonFontSize;

  engine::FontDefinition normal =
      createStrokeByArgs(size, engine::Color3B{255, 0, 0}, true, engine::Color3B{0, 255, 0}, false);
  // If the button has no normal title label, the setter returns at once and only the title colour
  // below takes effect.
  setLabelStyle(button->getTitleLabelForState(engine::Control::kStateNormal), normal, false, kBlack, 1);
  // Comes after the label style, because that step writes its own fill colour to the label.
  button->setTitleColorForState(btnDefinitionColor(type), engine::Control::kStateNormal);

  button->setTitleColorForState(engine::Color3B{217, 217, 217}, engine::Control::kStateDisabled);
  // The disabled state gets a label of its own, so its grey outline does not alter the normal
  // title.
  engine::Label* disabled = engine::Label::createWithSystemFont("", kGameFontFile, static_cast<float>(size),
                                                                engine::Size(), engine::TextHAlignment::Left,
                                                                engine::TextVAlignment::Top);
  engine::FontDefinition disabledStyle = createStrokeByArgs(size, kWhite, true, engine::Color3B{53, 53, 53}, false);
  setLabelStyle(disabled, disabledStyle, false, kBlack, 1);
  button->setTitleLabelForState(disabled, engine::Control::kStateDisabled);
}
