#pragma once
// A line or block of text. System-font labels (a font name and size) and
// TrueType labels (a TrueTypeConfig) both measure through FontMetrics, so the
// content size is known right after every change and is the same on every
// run. Layout rules: engine/docs/fonts.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color4B.h"
#include "engine/render/ProgramState.h"
#include "engine/label/FontDefinition.h"
#include "engine/label/TextAlignment.h"
#include "engine/label/TextLayout.h"
#include "engine/label/TrueTypeConfig.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
 public:
  enum class Overflow { None, Clamp, Shrink, ResizeHeight };

  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = Size(),
                                     TextHAlignment hAlignment = TextHAlignment::Left,
                                     TextVAlignment vAlignment = TextVAlignment::Top);
  static Label* createWithTTF(const TrueTypeConfig& config, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0.0f);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                              TextVAlignment vAlignment = TextVAlignment::Top);
  static Label* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }

  // System font (switches a TrueType label to the system font).
  void setSystemFontName(const std::string& fontName);
  const std::string& getSystemFontName() const { return systemFontName_; }
  void setSystemFontSize(float fontSize);
  float getSystemFontSize() const { return systemFontSize_; }
  // TrueType (switches to the TrueType configuration). False for an empty font file.
  bool setTTFConfig(const TrueTypeConfig& config);
  const TrueTypeConfig& getTTFConfig() const { return ttfConfig_; }
  bool isTrueType() const { return trueType_; }
  // The size the text is measured with: the font size, or less after shrinking.
  float getRenderingFontSize() const { return renderingFontSize_; }

  void setFontDefinition(const FontDefinition& definition);
  FontDefinition getFontDefinition() const;

  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  void enableOutline(const Color4B& color, int width);
  void disableOutline();
  bool isOutlineEnabled() const { return outlineWidth_ > 0; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  int getOutlineWidth() const { return outlineWidth_; }
  void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
  void disableShadow();
  bool isShadowEnabled() const { return shadowEnabled_; }
  const Color4B& getShadowColor() const { return shadowColor_; }
  const Size& getShadowOffset() const { return shadowOffset_; }
  int getShadowBlurRadius() const { return shadowBlur_; }
  void enableItalics(bool on) { italics_ = on; }
  void enableBold(bool on) { bold_ = on; }
  void enableUnderline(bool on) { underline_ = on; }
  bool isItalics() const { return italics_; }
  bool isBold() const { return bold_; }
  bool isUnderline() const { return underline_; }

  // Width 0 does not wrap; height 0 grows with the text.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setMaxLineWidth(float width) { setDimensions(width, 0.0f); }
  void setHorizontalAlignment(TextHAlignment alignment);
  void setVerticalAlignment(TextVAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return overflow_; }

  int getStringNumLines() const { return static_cast<int>(lines_.size()); }
  // The laid-out lines (UTF-8) and their widths.
  std::string getLineText(int index) const;
  float getLineWidth(int index) const;
  float getLineHeight() const;
  // Where a laid-out line's box starts in the label (its lower-left corner),
  // after the horizontal and vertical alignment within the content size.
  Vec2 getLineOrigin(int index) const;

  void setProgramState(std::shared_ptr<ProgramState> state) { programState_ = std::move(state); }
  std::shared_ptr<ProgramState> getProgramState() const { return programState_; }

  void draw(Renderer* renderer) override;
  bool init() override;

 private:
  float fontSize() const { return trueType_ ? ttfConfig_.fontSize : systemFontSize_; }
  void relayout();
  bool fits(const std::vector<TextLayout::Line>& lines, float size) const;

  std::string text_;
  std::u32string codePoints_;
  std::string systemFontName_ = "Arial";
  float systemFontSize_ = 12.0f;
  TrueTypeConfig ttfConfig_;
  bool trueType_ = false;
  float renderingFontSize_ = 12.0f;
  Color4B textColor_;
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool shadowEnabled_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Size shadowOffset_;
  int shadowBlur_ = 0;
  bool italics_ = false;
  bool bold_ = false;
  bool underline_ = false;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::Left;
  TextVAlignment vAlignment_ = TextVAlignment::Top;
  Overflow overflow_ = Overflow::None;
  std::vector<TextLayout::Line> lines_;
  std::shared_ptr<ProgramState> programState_;
};

}  // namespace engine
