#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementTableViewCell.h"

#include <algorithm>
#include <string>

#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/ItemInfo.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementStyle.h"
#include "foundation/LanguageManager.h"

namespace {

using achievementstyle::kFont;
using achievementstyle::styleLabel;

std::string language(const char* key) { return achievementstyle::text(key); }

}  // namespace

// --- The list -----------------------------------------------------------------

AchievementTableView* AchievementTableView::create(engine::TableViewDataSource* source, const engine::Size& size) {
  auto* table = new AchievementTableView();
  if (!table->initWithViewSize(size, nullptr)) {
    table->release();
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(source);
  return table;
}

// --- A reward icon --------------------------------------------------------------

AchievementTableViewCellAwardItem* AchievementTableViewCellAwardItem::create(const CommonAwardInfo& award) {
  auto* item = engine::createAutoreleased<AchievementTableViewCellAwardItem>();
  if (item) item->setData(award);
  return item;
}

bool AchievementTableViewCellAwardItem::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon_ = engine::Sprite::create();
  icon_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon_->setName("icon");
  addChild(icon_);
  count_ = engine::Label::create();
  count_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  count_->setName("count");
  styleLabel(count_, 26);
  addChild(count_);
  return true;
}

void AchievementTableViewCellAwardItem::setData(const CommonAwardInfo& award) {
  const ItemInfo info = getItemInfoByType(static_cast<ItemType>(award.type), award.id, true, false);
  icon_->setSpriteFrame(info.icon);
  count_->setString(std::to_string(award.num));
  const engine::Size iconSize = icon_->getContentSize();
  const engine::Size countSize = count_->getContentSize();
  const engine::Size size(iconSize.width + countSize.width, std::max(iconSize.height, countSize.height));
  setContentSize(size);
  icon_->setPosition(engine::Vec2(size.width / 2 - countSize.width / 2, size.height / 2));
  count_->setPosition(engine::Vec2(size.width / 2 + iconSize.width / 2, size.height / 2));
}

// --- A row ----------------------------------------------------------------------

AchievementTableViewCell* AchievementTableViewCell::create(const engine::Size& size) {
  return dynamic_cast<AchievementTableViewCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new AchievementTableViewCellLoader(), size));
}

bool AchievementTableViewCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                         engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressFrame", engine::Node, progressFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressBar", engine::NineSliceSprite, progressBar_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_normalSprite", engine::Sprite, normalSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::Sprite, highlightedSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star0", engine::Sprite, stars_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star1", engine::Sprite, stars_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star2", engine::Sprite, stars_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_completeMark", engine::Sprite, completeMark_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headToButton", engine::ControlButton, headToButton_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetLabel", engine::Label, targetLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardLabel", engine::Label, rewardLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLabel", engine::Label, progressLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardFrame", engine::Node, awardFrame_);
  return false;
}

engine::LayoutControlHandler AchievementTableViewCell::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                   const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "headTo", &AchievementTableViewCell::headTo);
  return nullptr;
}

void AchievementTableViewCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (headToButton_) {
    for (int state : {engine::Control::kStateNormal, engine::Control::kStateHighlighted}) {
      headToButton_->setTitleTTFForState(kFont, state);
    }
    if (engine::Label* title = headToButton_->getTitleLabel()) title->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
  }
  if (rewardLabel_) rewardLabel_->setString(language("Achievement_Reward"));
  styleLabel(targetLabel_, 30);
  styleLabel(rewardLabel_, 30);
  styleLabel(progressLabel_, 20);
}

void AchievementTableViewCell::setData(const AchievementTableViewCellData& data) {
  data_ = data;
  updateProgress();
}

void AchievementTableViewCell::updateProgress() {
  for (int i = 0; i < 3; ++i) {
    if (stars_[i]) stars_[i]->setVisible(i < data_.stars);
  }
  if (completeMark_) completeMark_->setVisible(data_.stars > 2);
  if (headToButton_) headToButton_->setVisible(data_.stars < 3);
  if (progressLabel_) progressLabel_->setString(data_.progressText);
  if (targetLabel_) targetLabel_->setString(data_.description);
  if (progressBar_ && progressFrame_) {
    const engine::Size frame = progressFrame_->getContentSize();
    const float ratio = achievementdata::progressRatio(data_.progress, data_.target);
    progressBar_->setPreferredSize(engine::Size(ratio * frame.width, frame.height));
  }
  const bool claimable = data_.claimable;
  if (headToButton_) {
    headToButton_->setBackgroundSpriteFrameForState(
        claimable ? "generalbutton_small_1_2.png" : "generalbutton_small_1_1.png", engine::Control::kStateNormal);
    headToButton_->setTitleForState(language(claimable ? "Achievement_Receive" : "Achievement_HeadTo"),
                                    engine::Control::kStateNormal);
  }
  if (highlightedSprite_) highlightedSprite_->setVisible(claimable);
  if (normalSprite_) normalSprite_->setVisible(!claimable);
  setAwards(data_.awards);
}

void AchievementTableViewCell::setAwards(const std::vector<CommonAwardInfo>& awards) {
  if (!awardFrame_) return;
  awardFrame_->removeAllChildren();
  if (awards.empty()) return;
  const engine::Size frame = awardFrame_->getContentSize();
  const float step = frame.width / static_cast<float>(awards.size());
  for (size_t i = 0; i < awards.size(); ++i) {
    AchievementTableViewCellAwardItem* item = AchievementTableViewCellAwardItem::create(awards[i]);
    if (!item) continue;
    item->setPosition(engine::Vec2(static_cast<float>(i) * step, frame.height / 2));
    awardFrame_->addChild(item);
  }
}

void AchievementTableViewCell::headTo(engine::Object*, int) {
  if (delegate_) delegate_->achievementCellOnButton(this);
}

engine::Node* AchievementTableViewCellLoader::createNode() const {
  return engine::createAutoreleased<AchievementTableViewCell>();
}
