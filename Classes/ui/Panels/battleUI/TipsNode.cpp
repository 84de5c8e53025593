/*
 * Builds one tip as a label, adds a go button beside it when an action is given, and copies the
 * caller's data into the tip itself. The button carries the tip as its user object, so an action
 * called with the button can reach the tip and read those bytes later. That link lasts from init
 * until the tip leaves the stage.
 */
#include "ui/Panels/battleUI/TipsNode.h"

#include <algorithm>
#include <cstring>

#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
constexpr float kFontSize = 30.0f;
constexpr int kOutlineWidth = 2;
constexpr int kShadowBlur = 1;
constexpr float kButtonGap = 20.0f;
constexpr const char* kSheet = "panel/battleUI.plist";
constexpr const char* kGoFrame = "battleUI/tips/go.png";

}  // namespace

TipsNode* TipsNode::create(const std::string& text, int kind, GoAction goAction, const void* data, unsigned length) {
  auto* tip = new TipsNode();
  if (!tip->initTipsNode(text, kind, std::move(goAction), data, length)) {
    tip->release();
    // The release drops the one reference that new gave, so a failed init leaves nothing behind
    // and the caller gets null.
    return nullptr;
  }
  tip->autorelease();
  return tip;
}

bool TipsNode::initTipsNode(const std::string& text, int kind, GoAction goAction, const void* data,
                            unsigned length) {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  label_ = engine::Label::createWithSystemFont(text, kFont, kFontSize);
  label_->enableOutline(engine::Color4B(0, 0, 0, 255), kOutlineWidth);
  label_->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.0f, -2.0f), kShadowBlur);
  label_->setTextColor(kind == kGreenKind ? engine::Color4B(32, 245, 32, 255) : engine::Color4B(255, 0, 0, 255));
  addChild(label_);
  if (goAction) {
    UIMenu* menu = UIMenu::create();
    menu->setTag(kMenuTag);
    menu->setCascadeOpacityEnabled(true);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    MenuItemBase* button = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName(kGoFrame),
                                                engine::Sprite::createWithSpriteFrameName(kGoFrame),
                                                std::move(goAction));
    button->setUserObject(this);
    button->setSelectedActionOpen(true);
    const float labelWidth = label_->getContentSize().width;
    const float buttonWidth = button->getContentSize().width;
    // Label and button are both centred on their positions, so half of each width goes into the
    // offset. A label 200 wide and a button 80 wide give 20 + 100 + 40 = 160: the button starts at
    // 120, 20 points past the label's end at 100.
    button->setPosition(kButtonGap + labelWidth / 2.0f + buttonWidth / 2.0f, 0.0f);
    menu->addChild(button);
    goButton_ = button;
  }
  if (data != nullptr && length > 0) {
    // The bytes are copied, so the caller's buffer may go after init. With 130 bytes given, 100
    // are kept and the length says 100; with null or zero length it stays 0.
    dataLength_ = std::min<uint32_t>(length, kDataCapacity);
    std::memcpy(data_, data, dataLength_);
  }
  return true;
}

void TipsNode::onExit() {
  if (goButton_ != nullptr) goButton_->setUserObject(nullptr);
  Node::onExit();
}
