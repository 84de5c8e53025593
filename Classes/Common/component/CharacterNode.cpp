/*
 * Turns a string into a row of sprites, one per character, and scales the whole row to the font
 * size. setString replaces the sprites, and both it and setFontSize finish in layoutGlyphs, which
 * places them at their drawn size and puts the scale on the container. The node's own content size
 * is the scaled one, so parents can lay it out like any other node.
 */
#include "Common/component/CharacterNode.h"

#include <cstdio>

#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

float defaultSize = 22.0f;

CharacterNode* CharacterNode::create(const char* text) {
  CharacterNode* node = new CharacterNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  if (text) node->setString(text);
  return node;
}

bool CharacterNode::init() {
  if (!Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);
  // Cascading has to be on for the node and for the container, since the glyphs sit two levels
  // below the node that setTextColor tints.
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  container_ = engine::Node::create();
  container_->setCascadeColorEnabled(true);
  container_->setCascadeOpacityEnabled(true);
  addChild(container_);
  return true;
}

// Characters that are awkward in a file name get a word instead: ':' gives
// "battleUI/characters/colon.png", while '5' gives "battleUI/characters/5.png".
std::string CharacterNode::frameNameFor(char character) {
  const char* name = nullptr;
  switch (character) {
    case ' ': name = "blank"; break;
    case '*': name = "multiply"; break;
    case '/': name = "slash"; break;
    case ':': name = "colon"; break;
    case '>': name = "greater"; break;
    default: break;
  }
  const std::string own = name ? std::string(name) : std::string(1, character);
  char frame[96];
  std::snprintf(frame, sizeof frame, kFrameFormat, own.c_str());
  return frame;
}

void CharacterNode::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  container_->removeAllChildren();
  // An empty text takes no width but keeps the height it had.
  if (text_.empty()) {
    setContentSize(engine::Size(0.0f, getContentSize().height));
    return;
  }
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kSheet);
  for (const char character : text_) {
    // A std::string can hold a zero byte in its middle; the text ends there, as a C string would.
    if (character == '\0') break;
    std::string frameName = frameNameFor(character);
    if (!frames.getSpriteFrameByName(frameName)) frameName = kFallbackFrame;
    engine::Sprite* glyph = engine::Sprite::createWithSpriteFrameName(frameName);
    glyph->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    container_->addChild(glyph);
  }
  layoutGlyphs();
}

void CharacterNode::setFontSize(float size) {
  // Written as a negated comparison so that NaN is refused as well.
  if (size == fontSize_ || !(size > 0.0f)) return;
  fontSize_ = size;
  layoutGlyphs();
}

void CharacterNode::setTextColor(const engine::Color4B& color) { setColor(color.rgb()); }

// Three glyphs 10 wide make a row of 30; at font size 33 the scale is 33 / 22 = 1.5 and the node
// becomes 45 wide.
void CharacterNode::layoutGlyphs() {
  float x = 0.0f;
  float height = 0.0f;
  for (engine::Node* glyph : container_->getChildren()) {
    glyph->setPosition(x, 0.0f);
    x += glyph->getContentSize().width * glyph->getScaleX();
    height = glyph->getContentSize().height * glyph->getScaleY();
  }
  container_->setContentSize(engine::Size(x, height));
  const float scale = fontSize_ / defaultSize;
  container_->setScale(scale);
  setContentSize(engine::Size(x * scale, height * scale));
}
