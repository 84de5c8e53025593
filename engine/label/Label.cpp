/*
 * Turns a styled text into wrapped lines, a content size and a draw request. The text is kept both
 * as UTF-8 and as code points, and setters that can change its measures end in relayout, which
 * wraps the lines, shrinks the font if asked and sets the node's content size. Colours, outline,
 * shadow and alignment change no measure, so their own setters only store a value. The line
 * queries and draw read what the last relayout left, so a new setter that affects measures has to
 * call it too.
 */
#include "engine/label/Label.h"

#include <cmath>

#include "engine/label/FontMetrics.h"
#include "engine/label/TextCodec.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  Label* label = create();
  if (!label) return nullptr;
  label->systemFontName_ = fontName;
  label->systemFontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->setString(text);
  return label;
}

Label* Label::createWithTTF(const TrueTypeConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
  Label* label = create();
  // A configuration without a font file path gives null here; the label just made is autoreleased
  // and needs no clean-up.
  if (!label || !label->setTTFConfig(config)) return nullptr;
  label->hAlignment_ = hAlignment;
  // A height of 0 leaves the text free to grow downwards; maxLineWidth only sets where lines wrap.
  label->dimensions_ = Size(maxLineWidth, 0.0f);
  label->setString(text);
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  TrueTypeConfig config;
  config.fontFilePath = fontFile;
  config.fontSize = fontSize;
  Label* label = createWithTTF(config, text, hAlignment, 0.0f);
  if (!label) return nullptr;
  label->vAlignment_ = vAlignment;
  // Lays the text out again, now inside the box; the call above used a width of 0, which sets no
  // limit.
  label->setDimensions(dimensions.width, dimensions.height);
  return label;
}

Label* Label::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
  Label* label = create();
  if (!label) return nullptr;
  label->setFontDefinition(definition);
  label->setString(text);
  return label;
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // Gives a label without text a defined content size from the start.
  relayout();
  return true;
}

void Label::setString(const std::string& text) {
  // Skips the decoding and wrapping when nothing changed, which matters for callers that set the
  // same text again and again.
  if (text == text_ && !lines_.empty()) return;
  text_ = text;
  // Decoded once here, because relayout may wrap the same text many times while it shrinks.
  codePoints_ = TextCodec::utf8ToCodePoints(text);
  relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
  systemFontName_ = fontName;
  // Choosing a system font name or size leaves TrueType mode; ttfConfig_ keeps its value but is no
  // longer in use.
  trueType_ = false;
  relayout();
}

void Label::setSystemFontSize(float fontSize) {
  systemFontSize_ = fontSize;
  trueType_ = false;
  relayout();
}

bool Label::setTTFConfig(const TrueTypeConfig& config) {
  // Refused before anything is written, so the label keeps its former font and layout.
  if (config.fontFilePath.empty()) return false;
  ttfConfig_ = config;
  trueType_ = true;
  relayout();
  return true;
}

void Label::setFontDefinition(const FontDefinition& definition) {
  systemFontName_ = definition.fontName;
  systemFontSize_ = static_cast<float>(definition.fontSize);
  trueType_ = false;
  hAlignment_ = definition.alignment;
  vAlignment_ = definition.verticalAlignment;
  dimensions_ = definition.dimensions;
  textColor_ = Color4B(definition.fontFillColor, definition.fontAlpha);
  if (definition.stroke.enabled) {
    // The stroke size is rounded to whole points, so 1.5 becomes 2, and enableOutline turns a
    // negative width into 0.
    enableOutline(Color4B(definition.stroke.color, definition.stroke.alpha),
                  static_cast<int>(std::lround(definition.stroke.size)));
  } else {
    outlineWidth_ = 0;
  }
  shadowEnabled_ = definition.shadow.enabled;
  shadowOffset_ = definition.shadow.offset;
  // The cast cuts the fraction off: a blur of 2.9 is stored as 2.
  shadowBlur_ = static_cast<int>(definition.shadow.blur);
  // The number is the position in the Overflow enum, so the order of that enum must not change. A
  // value outside 0 to 3 leaves the present mode as it is.
  if (definition.overflow >= 0 && definition.overflow <= 3) overflow_ = static_cast<Overflow>(definition.overflow);
  relayout();
}

FontDefinition Label::getFontDefinition() const {
  FontDefinition definition;
  // The name is the font file path in TrueType mode. setFontDefinition reads the name as a system
  // font, so a definition taken from a TrueType label does not bring that mode back.
  definition.fontName = trueType_ ? ttfConfig_.fontFilePath : systemFontName_;
  // Whole points only: a size of 12.5 is reported as 12.
  definition.fontSize = static_cast<int>(fontSize());
  definition.alignment = hAlignment_;
  definition.verticalAlignment = vAlignment_;
  definition.dimensions = dimensions_;
  definition.fontFillColor = textColor_.rgb();
  definition.fontAlpha = textColor_.a;
  definition.stroke.enabled = outlineWidth_ > 0;
  definition.stroke.color = outlineColor_.rgb();
  definition.stroke.alpha = outlineColor_.a;
  definition.stroke.size = static_cast<float>(outlineWidth_);
  definition.shadow.enabled = shadowEnabled_;
  definition.shadow.offset = shadowOffset_;
  definition.shadow.blur = static_cast<float>(shadowBlur_);
  definition.overflow = static_cast<int>(overflow_);
  return definition;
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::enableOutline(const Color4B& color, int width) {
  // An outline of width 0 counts as none, both in draw and in getFontDefinition.
  outlineColor_ = color;
  outlineWidth_ = width > 0 ? width : 0;
}

void Label::disableOutline() { outlineWidth_ = 0; }

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  shadowEnabled_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowBlur_ = blurRadius;
}

void Label::disableShadow() { shadowEnabled_ = false; }

void Label::setDimensions(float width, float height) {
  // A side of 0 is unlimited, and negative values are turned into that.
  dimensions_ = Size(width > 0.0f ? width : 0.0f, height > 0.0f ? height : 0.0f);
  relayout();
}

// Needs no relayout: getLineOrigin works out positions from the alignment at each call.
void Label::setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }

void Label::setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }

void Label::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  relayout();
}

// Tells relayout whether the lines stay inside the box at this size. A side of 0 always fits, so a
// label with only a width is tested on its width alone.
bool Label::fits(const std::vector<TextLayout::Line>& lines, float size) const {
  const Size measured = TextLayout::measure(lines, size);
  const bool widthFits = dimensions_.width <= 0.0f || measured.width <= dimensions_.width;
  const bool heightFits = dimensions_.height <= 0.0f || measured.height <= dimensions_.height;
  return widthFits && heightFits;
}

void Label::relayout() {
  // Starts from the configured size, not from the last shrunk one, so text that was made smaller
  // grows back when the box grows or the text gets shorter.
  float size = fontSize();
  lines_ = TextLayout::layout(codePoints_, size, dimensions_.width);
  if (overflow_ == Overflow::Shrink && (dimensions_.width > 0.0f || dimensions_.height > 0.0f)) {
    // Stops at size 1 even if the text still does not fit, which keeps the loop finite.
    while (size > 1.0f && !fits(lines_, size)) {
      // A fractional size first drops to the whole number below it, then goes down by 1: 20.5, 20,
      // 19. From 1.5 the next step is 1.
      size = std::max(1.0f, std::floor(size) == size ? size - 1.0f : std::floor(size));
      // Wrapped again at each size, since smaller letters can put more text on a line and so need
      // fewer lines.
      lines_ = TextLayout::layout(codePoints_, size, dimensions_.width);
    }
  }
  renderingFontSize_ = size;
  // An empty text measures as zero by this test, whatever lines the layout made for it.
  const Size measured = codePoints_.empty() ? Size() : TextLayout::measure(lines_, size);
  Size content = measured;
  // A fixed side replaces the measured one even when the text is larger or smaller. Dimensions of
  // 200 by 0 with text measuring 120 by 50 give a content size of 200 by 50.
  if (dimensions_.width > 0.0f) content.width = dimensions_.width;
  // ResizeHeight keeps the measured height, so the node follows its text.
  if (dimensions_.height > 0.0f && overflow_ != Overflow::ResizeHeight) content.height = dimensions_.height;
  if (codePoints_.empty() && dimensions_.width > 0.0f && dimensions_.height <= 0.0f) content.height = 0.0f;
  setContentSize(content);
}

std::string Label::getLineText(int index) const {
  if (index < 0 || index >= static_cast<int>(lines_.size())) return std::string();
  return TextCodec::codePointsToUtf8(lines_[index].text);
}

float Label::getLineWidth(int index) const {
  if (index < 0 || index >= static_cast<int>(lines_.size())) return 0.0f;
  return static_cast<float>(lines_[index].width);
}

// Uses the size after shrinking, so line positions match the lines that relayout stored.
float Label::getLineHeight() const { return static_cast<float>(FontMetrics::lineHeight(renderingFontSize_)); }

Vec2 Label::getLineOrigin(int index) const {
  const int count = static_cast<int>(lines_.size());
  if (index < 0 || index >= count) return Vec2();
  const Size content = getContentSize();
  const float lineHeight = getLineHeight();
  const float width = getLineWidth(index);
  float x = 0.0f;
  // With a content width of 200 and a line of 120, x is 40 when centred and 80 at the right; left
  // alignment keeps 0.
  if (hAlignment_ == TextHAlignment::Center) x = (content.width - width) / 2.0f;
  if (hAlignment_ == TextHAlignment::Right) x = content.width - width;
  const float block = lineHeight * static_cast<float>(count);
  // Counts the lines below this one, since the first line lies highest.
  const float belowFromBlockBottom = lineHeight * static_cast<float>(count - 1 - index);
  float y = belowFromBlockBottom;  // bottom alignment
  if (vAlignment_ == TextVAlignment::Top) y = content.height - block + belowFromBlockBottom;
  if (vAlignment_ == TextVAlignment::Center) y = (content.height - block) / 2.0f + belowFromBlockBottom;
  return Vec2(x, y);
}

void Label::draw(Renderer* renderer) {
  if (!renderer || text_.empty()) return;
  DrawRequest request;
  request.source = this;
  request.kind = "Label";
  request.name = getName();
  request.tag = getTag();
  request.transform = getNodeToWorldTransform();
  request.localBounds = Rect(0, 0, getContentSize().width, getContentSize().height);
  const Color3B tint = getDisplayedColor();
  // Each channel is scaled by the node's tint, where 255 leaves it unchanged: 200 with a tint of
  // 128 gives 25600 / 255, cut to 100. Opacity scales the alpha in the same way.
  request.color = Color4B(static_cast<uint8_t>(textColor_.r * tint.r / 255), static_cast<uint8_t>(textColor_.g * tint.g / 255),
                          static_cast<uint8_t>(textColor_.b * tint.b / 255),
                          static_cast<uint8_t>(textColor_.a * getDisplayedOpacity() / 255));
  request.detail = text_;
  request.globalZOrder = getGlobalZOrder();
  // A program state set on the label wins; otherwise each draw makes one, and the outline width
  // decides which program it uses.
  request.programState = programState_ ? programState_
                                       : ProgramState::create(outlineWidth_ > 0 ? ProgramCache::kLabelOutline
                                                                                : ProgramCache::kPositionTextureColor);
  renderer->draw(request);
}

}  // namespace engine
