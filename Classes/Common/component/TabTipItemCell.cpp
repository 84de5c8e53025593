/*
 * Fills the item panel from a record and sizes it to its text. The label styles are set once the
 * layout has loaded, and `setData` relies on them: the wrapped description is measured first, and
 * the item node and the panel's height follow from it. `getOffSet` then centres the finished size
 * over the target, so it has to come after `setData`.
 */
#include "Common/component/TabTipItemCell.h"

#include <algorithm>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};

// The icon fills this much of its area.
constexpr float kIconFill = 0.85f;

}  // namespace

TabTipItemCell* TabTipItemCell::showUI() {
  return dynamic_cast<TabTipItemCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TabTipItemCell", kLayout, new TabTipItemCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool TabTipItemCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  TabTipListener* self = this;
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pBg", engine::NineSliceSprite, background_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pItemNode", engine::Node, itemNode_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pItemSp", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pItemNameLabel", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pItemCost", engine::Label, pointsLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pInfoLabel", engine::Label, descriptionLabel_);
  return false;
}

void TabTipItemCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (nameLabel_) {
    engine::FontDefinition name = createStrokeByArgs(28, engine::Color3B{255, 255, 255}, false, kBlack, true);
    setLabelStyle(nameLabel_, name, true, kBlack, 1);
  }
  if (descriptionLabel_) {
    engine::FontDefinition description = createStrokeByArgs(24, engine::Color3B{194, 212, 234}, false, kBlack, true);
    description.alignment = engine::TextHAlignment::Left;
    description.verticalAlignment = engine::TextVAlignment::Top;
    // The fixed width wraps the text and the zero height leaves it free to grow; `setData` reads
    // the resulting height.
    description.dimensions = engine::Size(kDescriptionWidth, 0.0f);
    setLabelStyle(descriptionLabel_, description, true, kBlack, 1);
    descriptionLabel_->setDimensions(kDescriptionWidth, 0.0f);
    descriptionLabel_->setHorizontalAlignment(engine::TextHAlignment::Left);
    descriptionLabel_->setVerticalAlignment(engine::TextVAlignment::Top);
  }
}

// The panel is laid out from the bottom up with gaps of 15. A description 60 high starts at y 15
// and ends at 75, so the item node goes to 90; if that node is 100 high, the panel needs 60 + 100
// + 45 = 205. A request without data leaves the old content as it was.
void TabTipItemCell::setData(TabTip::TipInfo& info) {
  if (!info.data) return;
  auto* record = static_cast<TabTip::ItemRecord*>(info.data);
  target_ = info.target;

  engine::Size description;
  if (descriptionLabel_) {
    descriptionLabel_->setString(LanguageManager::instance(true)->getRecommendByType(record->type, record->id));
    description = descriptionLabel_->getContentSize();
    descriptionLabel_->setPosition(15.0f, 15.0f);
  }
  if (itemNode_) itemNode_->setPosition(15.0f, description.height + 30.0f);
  const ItemInfo display = getItemInfoByType(record->type, record->id, false, false);
  if (icon_) {
    // The reset keeps a scale from an earlier item off an icon whose frame turns out to be missing
    // or empty.
    icon_->setScale(1.0f);
    icon_->setSpriteFrame(display.icon);
    const engine::SpriteFrame* frame = icon_->getSpriteFrame();
    if (itemNode_ && frame && frame->getOriginalSize().width > 0.0f && frame->getOriginalSize().height > 0.0f) {
      const engine::Size area = itemNode_->getContentSize();
      const engine::Size size = frame->getOriginalSize();
      // The smaller ratio keeps the proportions and fits both sides. In an area of 100 by 100, a
      // frame of 200 by 100 gets min(0.425, 0.85) = 0.425 and shows as 85 by 42.5.
      icon_->setScale(std::min(area.width * kIconFill / size.width, area.height * kIconFill / size.height));
    }
  }
  if (nameLabel_) nameLabel_->setString(display.name);
  if (pointsLabel_) {
    // Zero is a real value and is shown; only negative points hide the line. The other branch
    // turns it visible again, in case an earlier record hid it.
    if (record->points < 0) {
      pointsLabel_->setVisible(false);
    } else {
      pointsLabel_->setVisible(true);
      pointsLabel_->setString(LanguageManager::instance(true)->getLanguage("BattleUnion_TabTipItemCell_point",
                                                                            std::to_string(record->points)));
      if (nameLabel_) {
        // The name must already be set, as its width decides where the points go: a name at x 100
        // that is 120 wide puts them at 235.
        pointsLabel_->setPosition(nameLabel_->getPositionX() + nameLabel_->getContentSize().width + 15.0f,
                                  nameLabel_->getPositionY());
      }
    }
  }
  // The bounding box is used because, unlike the content size, it includes the node's scale.
  const float itemHeight = itemNode_ ? itemNode_->getBoundingBox().size.height : 0.0f;
  // The panel widens for a long description but never gets narrower than its present width.
  const engine::Size size(std::max(description.width + 30.0f, getContentSize().width),
                          description.height + itemHeight + 45.0f);
  if (background_) background_->setPreferredSize(size);
  setContentSize(size);

  // This is the last step because the record is read up to the points line; clearing the pointer
  // keeps the request from freeing it again.
  delete record;
  info.data = nullptr;
}

engine::Vec2 TabTipItemCell::getOffSet() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  const engine::Size target = target_->getContentSize();
  // Half the difference in width centres the panel: a target 100 wide and 80 high under a panel
  // 496 wide gives (-198, 95).
  return engine::Vec2(target.width * 0.5f - getContentSize().width * 0.5f, target.height + 15.0f);
}
