/*
 * Draws a text as a row of digit sprites. create keeps the sheet, pattern and spacing, and each
 * setString call loads the sheet, drops the old sprites and lays out new ones.
 */
#include "Common/component/NumberLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

NumberLabel* NumberLabel::create(const std::string& sheet, const std::string& pattern, float spacing) {
  auto* label = new NumberLabel();
  if (!label->init(sheet, pattern, spacing)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool NumberLabel::init(const std::string& sheet, const std::string& pattern, float spacing) {
  if (!Node::init() || pattern.empty()) return false;
  sheet_ = sheet;
  pattern_ = pattern;
  // The fraction is dropped, so a spacing of 2.9 becomes 2.
  spacing_ = static_cast<int32_t>(spacing);
  return true;
}

void NumberLabel::setString(const std::string& text) {
  if (sheet_.empty()) return;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(sheet_);
  // Tested before the children are removed, so a failed load leaves the previous number on show.
  if (!frames.isSpriteFramesWithFileLoaded(sheet_)) return;
  removeAllChildren();
  float x = 0.0f;
  float height = 0.0f;
  for (const char character : text) {
    // strchr would also match the list's closing zero, so a zero character is ruled out first.
    const char* found = character ? std::strchr(kCharacters, character) : nullptr;
    if (!found) continue;
    char name[128];
    std::snprintf(name, sizeof name, pattern_.c_str(), static_cast<int>(found - kCharacters));
    engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(name);
    if (!digit) continue;
    digit->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    digit->setPosition(x, 0.0f);
    addChild(digit);
    x += static_cast<float>(spacing_) + digit->getContentSize().width;
    height = std::max(height, digit->getContentSize().height);
  }
  // Takes off the gap after the last digit: two digits 20 wide with spacing 2 end at x = 44 and
  // give a width of 42.
  setContentSize(engine::Size(std::max(0.0f, x - static_cast<float>(spacing_)), height));
}
