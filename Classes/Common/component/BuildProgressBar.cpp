/*
 * Builds the bar's sprites once in init and afterwards drives them from a single value, the fill's
 * drawn width. updateProcess turns a progress fraction into a width increase, and processUI widens
 * the fill and works out the light's size and place and the countdown from the new width. These
 * methods use the child pointers unchecked, so init must have succeeded first. The cancel button
 * runs cancelBtnClick, whose message leads back to doBuildCancel or doNoting; confirmationOpen_
 * records that the question is pending, and the destructor acts on it.
 */
#include "Common/component/BuildProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "Common/BattleCommandSocket.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr float kIconScale = 0.55f;
constexpr float kIconRaise = 7.15f;
constexpr float kCancelMinSize = 50.0f;
constexpr float kCancelLeft = -10.0f;
constexpr float kCancelAbove = 10.0f;
constexpr float kFillInset = 5.0f;
constexpr float kCountdownFontSize = 22.0f;
constexpr float kCountdownBelow = 3.0f;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Writes the low byte first whatever the machine's own byte order; going through uint32_t keeps
// the shifts well defined for negative values. 70102 (0x000111D6) becomes the bytes D6 11 01 00.
void writeInt32(uint8_t* out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

// The caller gets an autoreleased bar and must add it to a parent or retain it to keep it. A
// failed init releases the only reference.
BuildProgressBar* BuildProgressBar::create(int32_t unitId, int32_t type, bool noviceSpecial) {
  auto* bar = new BuildProgressBar();
  if (!bar->init(unitId, type, noviceSpecial)) {
    bar->release();
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// The message's callbacks hold a bare pointer to this bar, so they must not run once it is gone.
BuildProgressBar::~BuildProgressBar() {
  // The confirmation would outlive the building it asks about.
  if (confirmationOpen_ && PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
}

bool BuildProgressBar::init(int32_t unitId, int32_t type, bool noviceSpecial) {
  if (!Node::init()) return false;
  const CFGUnit* row = CFGUnit::getConfig(type);
  // The row is needed for the build time, so an unknown type fails here, before any child is made.
  if (!row) return false;
  // The sheet has to be loaded before the frame names below can be looked up.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  unitId_ = unitId;
  fullWidth_ = kFullWidth;
  buildTime_ = noviceSpecial ? kNoviceBuildTimeMs : row->buildTime;

  engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("battleUI/build/itemBG.png");
  addChild(item);
  const engine::Size itemSize = item->getContentSize();

  char iconName[64];
  std::snprintf(iconName, sizeof iconName, "battleUI/createNode/building/%d.png", type);
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconName);
  icon->setPosition(itemSize.width * 0.5f, itemSize.height * 0.5f + kIconRaise);
  icon->setScale(kIconScale);
  item->addChild(icon);

  UIMenu* menu = UIMenu::create();
  menu->setMinSize(kCancelMinSize);
  menu->setPosition(kCancelLeft, itemSize.height + kCancelAbove);
  item->addChild(menu);
  // The two button states need a sprite each, as a node can have only one parent.
  cancelItem_ = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName("battleUI/build/cancel.png"),
                                     engine::Sprite::createWithSpriteFrameName("battleUI/build/cancel.png"),
                                     [this](engine::MenuItem* sender) { cancelBtnClick(sender); });
  cancelItem_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  menu->addChild(cancelItem_);

  // The fill starts half the item's width from the bar's origin; with its anchor at the left
  // middle it grows to the right only.
  const float left = itemSize.width * 0.5f;
  progressBackground_ = engine::Sprite::createWithSpriteFrameName("battleUI/build/processBG.png");
  progressBackground_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  progressBackground_->setPosition(left, 0.0f);
  addChild(progressBackground_);
  progress_ = engine::Sprite::createWithSpriteFrameName("battleUI/build/process.png");
  progress_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The fill must start at width 0, because processUI reads this width as the progress shown so
  // far.
  progress_->setContentSize(engine::Size(0.0f, progress_->getContentSize().height));
  progress_->setPosition(left + kFillInset, 0.0f);
  addChild(progress_);
  light_ = engine::Sprite::createWithSpriteFrameName("battleUI/build/light.png");
  // Anchored at its right middle, the light keeps its tip at the given x and widens backwards over
  // the fill.
  light_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  light_->setContentSize(engine::Size(0.0f, light_->getContentSize().height));
  light_->setPosition(left, 0.0f);
  addChild(light_);

  setContentSize(engine::Size(itemSize.width + progressBackground_->getContentSize().width, itemSize.height));

  countdown_ = CharacterNode::create(nullptr);
  countdown_->setFontSize(kCountdownFontSize);
  countdown_->setTextColor(engine::Color4B(0, 255, 0, 255));
  countdown_->setPosition(getContentSize().width * 0.5f,
                          -progressBackground_->getContentSize().height - kCountdownBelow);
  addChild(countdown_);
  showCountdown(static_cast<float>(buildTime_));
  return true;
}

// Rounds to the nearest whole second: 5000 ms shows "5s" and 2600 ms shows "3s".
void BuildProgressBar::showCountdown(float remainingMs) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.0fs", remainingMs / 1000.0f);
  countdown_->setString(seconds);
}

// Passes on the difference between the wanted and the drawn width: progress 0.5 wants 72.5, so
// with 58 drawn the increase is 14.5. A smaller progress gives a negative increase, which
// processUI drops.
void BuildProgressBar::updateProcess(float progress) {
  processUI(progress * kFullWidth - progress_->getContentSize().width);
}

void BuildProgressBar::processUI(float widthIncrease) {
  if (widthIncrease <= 0.0f) return;
  // The cap keeps a progress above 1 at the full 145 and so keeps the countdown from going below
  // zero.
  const float width = std::min(progress_->getContentSize().width + widthIncrease, fullWidth_);
  progress_->setContentSize(engine::Size(width, progress_->getContentSize().height));
  float gap = kLightGap;
  // The light follows the fill until it reaches its full 53: a fill of 10 gives 18, one of 30
  // gives 30 and one of 60 gives 53. From the next step on this block is skipped and the wider gap
  // applies.
  if (light_->getContentSize().width < kLightWidth) {
    float lightWidth = width;
    if (width > kLightWidth) {
      lightWidth = kLightWidth;
    } else if (width < kLightNarrowFill) {
      lightWidth = kLightNarrowWidth;
    }
    light_->setContentSize(engine::Size(lightWidth, light_->getContentSize().height));
    gap = kLightGrowingGap;
  }
  light_->setPositionX(progress_->getPositionX() + width + gap);
  // The remaining time follows from the drawn width, not from a clock: 58 of 145 is 0.4, so 5000
  // ms leaves 3000 and shows "3s".
  showCountdown(static_cast<float>(buildTime_) * (1.0f - width / fullWidth_));
}

void BuildProgressBar::hideCancelBtn() {
  if (cancelItem_) cancelItem_->setVisible(false);
}

// The flag is raised before the message is shown, and doBuildCancel and doNoting are the two
// places that lower it, so each button must keep leading to one of them.
void BuildProgressBar::cancelBtnClick(engine::Object* /*sender*/) {
  confirmationOpen_ = true;
  _MsgData data;
  data.title.clear();
  data.content = text("BuildTips001");
  data.okText = text("ButtonTitle_Confirm");
  data.okCallback = [this] { doBuildCancel(); };
  data.cancelText = text("common_cancelBtn");
  data.cancelCallback = [this] { doNoting(); };
  data.closable = false;
  PopUpViewManager::showMessage(data);
}

// The command is 8 bytes: the command number, then the unit id, both written by writeInt32. The
// bar itself is not removed or changed here.
void BuildProgressBar::doBuildCancel() {
  confirmationOpen_ = false;
  uint8_t command[8];
  writeInt32(command, kBuildCancelCommand);
  writeInt32(command + 4, unitId_);
  BattleCommandSocket::current().send(command, sizeof command);
}

void BuildProgressBar::doNoting() { confirmationOpen_ = false; }
