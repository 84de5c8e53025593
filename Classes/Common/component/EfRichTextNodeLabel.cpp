/*
 * Makes the measuring node for one character: the style id is resolved to a font definition, and
 * the node's size is then taken from the font atlas for that definition's size. Merging is decided
 * by style id on top of the base test.
 */
#include "Common/component/EfRichTextNodeLabel.h"

#include "Common/LabelStyle.h"
#include "Common/component/EfRichTextStyle.h"
#include "engine/label/FontAtlas.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/label/TextCodec.h"
#include "engine/label/TrueTypeConfig.h"

EfRichTextNodeLabel* EfRichTextNodeLabel::create(int32_t start, const std::string& text, int32_t styleId) {
  auto* node = new EfRichTextNodeLabel(start);
  if (!node->init() || !node->initWithText(text, styleId)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool EfRichTextNodeLabel::initWithText(const std::string& text, int32_t styleId) {
  text_ = text;
  styleId_ = styleId;
  setType(Type_Label);
  // Has to precede `calucationSize`, which reads the font size from `definition_`.
  definition_ = EfRichTextStyle::get()->getTTFConfigById(styleId);
  setContentSize(calucationSize());
  return true;
}

bool EfRichTextNodeLabel::canMerge(const EfRichTextNode* other) const {
  // The base test also proves that `other` has this node's type, which the cast below relies on.
  if (!EfRichTextNode::canMerge(other)) return false;
  return static_cast<const EfRichTextNodeLabel*>(other)->getStyleId() == styleId_;
}

engine::Size EfRichTextNodeLabel::calucationSize() const {
  engine::TrueTypeConfig config;
  config.fontFilePath = kGameFontFile;
  config.fontSize = static_cast<float>(definition_.fontSize);
  config.glyphs = engine::GlyphCollection::Dynamic;
  engine::FontAtlas* atlas = engine::FontAtlasCache::instance().atlasFor(config);
  const std::u16string units = engine::TextCodec::utf8ToUtf16(text_);
  engine::LetterDefinition letter;
  // The atlas is dynamic, so a glyph not yet in it is prepared and looked up again. Empty text
  // skips this and keeps the default advance of `letter`, but still gets the line height.
  if (!units.empty() && !atlas->letterDefinition(units.front(), letter)) {
    atlas->prepareLetterDefinitions(units);
    atlas->letterDefinition(units.front(), letter);
  }
  return engine::Size(static_cast<float>(letter.advance), static_cast<float>(atlas->lineHeight()));
}
