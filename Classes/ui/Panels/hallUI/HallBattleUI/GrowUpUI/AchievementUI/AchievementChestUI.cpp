/*
 * Shows the achievement chest with its star progress and rewards, and a popup in which one reward
 * is chosen. Each view is loaded from a layout, has its labels styled in onNodeLoaded, and is
 * given its data afterwards. The chest panel turns its state into sprites, tips and a bobbing
 * motion, and lays out its rewards as a strip of items. In the popup, a touch travels from the
 * item to the view and on to the view's delegate, while onReceive looks up the selected item and
 * reports it. Nothing here grants a reward; opening and receiving are passed to the delegates.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementChestUI.h"

#include <algorithm>
#include <string>

#include "Common/PopUpViewManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/ItemInfo.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementStyle.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"

namespace {

using achievementstyle::kFont;
using achievementstyle::styleLabel;

std::string language(const char* key) { return achievementstyle::text(key); }

// Shows the reward's icon scaled to fit inside the frame (a missing icon keeps scale 1).
void fitIcon(engine::Sprite* icon, const engine::Node* frame, const ItemInfo& info) {
  if (!icon) return;
  icon->setSpriteFrame(info.icon);
  // Read after the frame is set, because the sprite's size follows its frame.
  const engine::Size size = icon->getContentSize();
  // Also keeps the divisions below from dividing by zero.
  if (!frame || size.width <= 0.0f || size.height <= 0.0f) return;
  const engine::Size room = frame->getContentSize();
  // The smaller ratio keeps the proportions and fits both sides: a 200 by 100 icon in a 100 by 100
  // room gets min(0.5, 1) = 0.5 and is shown 100 by 50.
  icon->setScale(std::min(room.width / size.width, room.height / size.height));
}

}  // namespace

// --- A reward of the panel ------------------------------------------------------

AchievementChestAwardItem* AchievementChestAwardItem::create(const CommonAwardInfo& award) {
  auto* item = dynamic_cast<AchievementChestAwardItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new AchievementChestAwardItemLoader(), engine::Size(100, 100)));
  // The data can be set only now, since the icon and label fields are bound while the layout
  // loads.
  if (item) item->setData(award);
  return item;
}

bool AchievementChestAwardItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                          engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconFrame", engine::Node, iconFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_icon", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_amountLabel", engine::Label, amountLabel_);
  return false;
}

void AchievementChestAwardItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!amountLabel_) return;
  amountLabel_->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
  // The label's current configuration is taken, changed in its font path and set again, so the
  // size and other settings from the layout survive.
  engine::TrueTypeConfig config = amountLabel_->getTTFConfig();
  config.fontFilePath = kFont;
  amountLabel_->setTTFConfig(config);
}

void AchievementChestAwardItem::setData(const CommonAwardInfo& award) {
  fitIcon(icon_, iconFrame_, getItemInfoByType(static_cast<ItemType>(award.type), award.id, false, false));
  if (amountLabel_) amountLabel_->setString(std::to_string(award.num));
}

// --- The chest panel ------------------------------------------------------------

AchievementChestUI* AchievementChestUI::createWithCCB(const engine::Size& size) {
  return dynamic_cast<AchievementChestUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new AchievementChestUILoader(), size));
}

bool AchievementChestUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLight", engine::Sprite, tipLight_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chest", engine::Sprite, chest_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardView", engine::Node, rewardView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardListFrame", engine::NineSliceSprite, rewardListFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel", engine::Label, tipLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_totalLabel", engine::Label, totalLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_starAmountLabel", engine::Label, starAmountLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_numLabel", engine::Label, numLabel_);
  return false;
}

engine::LayoutControlHandler AchievementChestUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                             const char* selectorName) {
  // The names must match those in the layout file; a name not handled here is answered with a null
  // handler.
  IV_LAYOUT_CONTROL_SELECTOR(this, "onOpen", &AchievementChestUI::onOpen);
  IV_LAYOUT_CONTROL_SELECTOR(this, "onChest", &AchievementChestUI::onChest);
  return nullptr;
}

void AchievementChestUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The reward strip starts hidden and is shown by a touch on the chest.
  if (rewardView_) rewardView_->setVisible(false);
  styleLabel(tipLabel_, 26);
  if (tipLabel_) tipLabel_->setString(language("Achievement_ChestTip"));
  styleLabel(totalLabel_, 36);
  if (totalLabel_) totalLabel_->setString(language("Achievement_CurrentStarAmount"));
  styleLabel(starAmountLabel_, 36);
  styleLabel(numLabel_, 36);
  if (tipLight_) tipLight_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360.0f)));
  // The resting place must be saved before setCanReceive below, which moves the chest to
  // chestPosition_.
  if (chest_) chestPosition_ = chest_->getPosition();
  // Gives the panel a defined state, closed and with zero stars, until setData arrives.
  setCanReceive(false);
  setStarCount(0);
}

void AchievementChestUI::setData(const AchievementChestUIData& data) {
  // The target and the no-more flag go first: setStarCount prints targetStar_, and setCanReceive
  // reads both noMore_ and targetStar_. In another order the labels and the chest would show the
  // previous data.
  setTargetStar(data.targetStar);
  setNoMore(data.noMore);
  setStarCount(data.starCount);
  setCanReceive(data.canReceive);
  setAwards(data.awards);
}

void AchievementChestUI::setStarCount(int32_t count) {
  starCount_ = count;
  if (starAmountLabel_) starAmountLabel_->setString(std::to_string(count));
  // With 7 stars and a target of 10 this reads "7/10", while starAmountLabel_ shows just "7".
  if (numLabel_) numLabel_->setString(std::to_string(count) + "/" + std::to_string(targetStar_));
}

void AchievementChestUI::setCanReceive(bool canReceive) {
  canReceive_ = canReceive;
  if (tipLight_) tipLight_->setVisible(canReceive);
  if (!chest_) return;
  // Stopping the old bob and returning to the resting place lets this be called repeatedly.
  // Otherwise the motions would pile up, and a bob cut off halfway would leave the chest displaced
  // for good.
  chest_->stopAllActions();
  chest_->setPosition(chestPosition_);
  // With no chest left, the open sprite and its tip win over canReceive, and the chest does not
  // bob.
  if (noMore_) {
    chest_->setSpriteFrame(kOpenChest);
    if (tipLabel_) tipLabel_->setString(language("Achievement_ChestNoMore"));
    return;
  }
  chest_->setSpriteFrame(kClosedChest);
  if (canReceive) {
    if (tipLabel_) tipLabel_->setString(language("Achievement_ChestTip"));
    // The two moves are equal and opposite, so each round ends where it began and the chest does
    // not drift.
    chest_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kBobSeconds, engine::Vec2(0.0f, kBob)),
                                  engine::MoveBy::create(kBobSeconds, engine::Vec2(0.0f, -kBob))})));
  } else if (tipLabel_) {
    // The target is filled into the translated text, so targetStar_ has to be current when this
    // runs.
    tipLabel_->setString(LanguageManager::instance(true)->getLanguage(
        "Achievement_ChestTargetTip", std::vector<std::string>{std::to_string(targetStar_)}));
  }
}

void AchievementChestUI::toggleRewardDetail() {
  if (!rewardView_) return;
  // Once there is nothing more to get, a touch hides the strip or leaves it hidden; otherwise each
  // touch flips it.
  rewardView_->setVisible(noMore_ ? false : !rewardView_->isVisible());
}

void AchievementChestUI::setAwards(const std::vector<CommonAwardInfo>& awards) {
  // An empty list changes nothing: rewards from an earlier call stay, and so does the strip's
  // width.
  if (awards.empty() || !rewardListFrame_) return;
  const float height = rewardListFrame_->getPreferredSize().height;
  // Each reward takes 100 of width, plus 20 for the margins. Three rewards give a width of 320
  // with items at x 60, 160 and 260, evenly placed around the middle at 160. The height stays as
  // the layout set it.
  rewardListFrame_->setPreferredSize(engine::Size(20.0f + 100.0f * static_cast<float>(awards.size()), height));
  rewardListFrame_->removeAllChildren();
  for (size_t i = 0; i < awards.size(); ++i) {
    AchievementChestAwardItem* item = AchievementChestAwardItem::create(awards[i]);
    // The position depends on i, so an item that fails to load leaves a gap and does not move the
    // others.
    if (!item) continue;
    item->setPosition(engine::Vec2(100.0f * static_cast<float>(i) + 60.0f, height / 2));
    rewardListFrame_->addChild(item);
  }
}

void AchievementChestUI::onOpen(engine::Object*, int) {
  // The press is passed on in every state; neither canReceive_ nor the panel's look is checked or
  // changed here.
  if (delegate_) delegate_->achievementChestUIOpen(this);
}

void AchievementChestUI::onChest(engine::Object*, int) { toggleRewardDetail(); }

// --- A reward to choose ---------------------------------------------------------

AchievementChestReceiveItem* AchievementChestReceiveItem::create(const CommonAwardInfo& award,
                                                                 const engine::Size& size) {
  auto* item = dynamic_cast<AchievementChestReceiveItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new AchievementChestReceiveItemLoader(), size));
  if (item) item->setData(award);
  return item;
}

bool AchievementChestReceiveItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                            engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::Sprite, highlightedSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_icon", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconFrame", engine::Node, iconFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_amountLabel", engine::Label, amountLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sumText", engine::Label, sumText_);
  return false;
}

engine::LayoutControlHandler AchievementChestReceiveItem::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                      const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onTouched", &AchievementChestReceiveItem::onTouched);
  return nullptr;
}

void AchievementChestReceiveItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(amountLabel_, 24);
  styleLabel(sumText_, 30);
  // Sets the flag and hides the highlight together, whatever visibility the layout gave the
  // sprite.
  setSelected(false);
}

void AchievementChestReceiveItem::setSelected(bool selected) {
  // The flag is kept even when the layout has no highlight sprite, so the selection does not
  // depend on the picture.
  selected_ = selected;
  if (highlightedSprite_) highlightedSprite_->setVisible(selected);
}

void AchievementChestReceiveItem::setData(const CommonAwardInfo& award) {
  award_ = award;
  const ItemInfo info = getItemInfoByType(static_cast<ItemType>(award.type), award.id, true, false);
  fitIcon(icon_, iconFrame_, info);
  // Despite the field's name, amountLabel_ shows the item's name here; the number of items goes to
  // sumText_.
  if (amountLabel_) amountLabel_->setString(info.name);
  if (sumText_) sumText_->setString(std::to_string(award.num));
}

void AchievementChestReceiveItem::onTouched(engine::Object*, int) {
  // The item does not select itself; it just reports the touch, and its highlight changes when
  // setSelected is called.
  if (delegate_) delegate_->achievementChestReceiveItemOnTouched(this);
}

// --- The choice popup -----------------------------------------------------------

AchievementChestReceiveView* AchievementChestReceiveView::createWithCCB() {
  // Runs ahead of the layout load, so that whatever it loads is in place when the popup is built.
  HallGrowUpUI::loadSheet();
  return dynamic_cast<AchievementChestReceiveView*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new AchievementChestReceiveViewLoader(),
      BaseViewOption::Fixed(kViewId, kTitle, engine::Size(1171, 634), true, true)));
}

bool AchievementChestReceiveView::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                            engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contentFrame", engine::Node, contentFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_receiveButton", engine::ControlButton, receiveButton_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_choseTipLabel", engine::Label, choseTipLabel_);
  return false;
}

engine::LayoutControlHandler AchievementChestReceiveView::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                      const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onReceive", &AchievementChestReceiveView::onReceive);
  return nullptr;
}

void AchievementChestReceiveView::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (receiveButton_) {
    styleLabel(receiveButton_->getTitleLabel(), 36);
    receiveButton_->setTitleForState(language("Achievement_ReceiveButtonTitle"), engine::Control::kStateNormal);
  }
  styleLabel(choseTipLabel_, 28);
  if (choseTipLabel_) choseTipLabel_->setString(language("Achievement_ReceiveChose"));
}

void AchievementChestReceiveView::setAwards(const std::vector<CommonAwardInfo>& awards) {
  // As on the chest panel, an empty list leaves the present items alone.
  if (awards.empty() || !contentFrame_) return;
  contentFrame_->removeAllChildren();
  // Cleared together with the children, because getItem and getSelectedItem walk this list and
  // must not meet items that have left the frame.
  items_.clear();
  std::vector<engine::Node*> nodes;
  const float y = contentFrame_->getContentSize().height / 2;
  for (size_t i = 0; i < awards.size(); ++i) {
    AchievementChestReceiveItem* item = AchievementChestReceiveItem::create(awards[i], engine::Size(170, 210));
    if (!item) continue;
    // The index is the award's place in the given list; an award whose item failed to load still
    // uses up its number.
    item->setIndex(static_cast<int32_t>(i));
    // The view listens to its items itself and forwards their touches, so its own delegate may be
    // set before or after this call.
    item->setDelegate(this);
    item->setName("receiveItem" + std::to_string(i));
    item->setPositionY(y);
    contentFrame_->addChild(item);
    items_.push_back(item);
    nodes.push_back(item);
  }
  // Only the height was set in the loop; the horizontal places are worked out here, once the full
  // set of items is known.
  gComponentHorizontalLayoutByVector(contentFrame_, kItemGap, nodes);
}

void AchievementChestReceiveView::achievementChestReceiveItemOnTouched(AchievementChestReceiveItem* item) {
  // Passes on both the view and the item without marking it. Nothing in the view calls
  // setSelected, so moving the selection from one item to another is left to the delegate.
  if (delegate_) delegate_->receiveItemOnTouched(this, item);
}

AchievementChestReceiveItem* AchievementChestReceiveView::getItem(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < items_.size() ? items_[static_cast<size_t>(index)] : nullptr;
}

AchievementChestReceiveItem* AchievementChestReceiveView::getSelectedItem() const {
  // The first selected item in award order wins, so the delegate should keep no more than one
  // selected.
  for (AchievementChestReceiveItem* item : items_) {
    if (item->getSelected()) return item;
  }
  return nullptr;
}

void AchievementChestReceiveView::onReceive(engine::Object*, int) {
  AchievementChestReceiveItem* item = getSelectedItem();
  // Without a choice the player gets an error tip, the popup stays open and the delegate hears
  // nothing.
  if (!item) {
    MessageTip::addShowErrorTip(language("Achievement_ReceiveChose_null").c_str(), 1, 2.0f);
    return;
  }
  // The delegate is told before the popup is popped, while the view and the item it receives are
  // still in place. With no delegate the popup simply closes.
  if (delegate_) delegate_->receive(this, item);
  popSelfFromViewStack();
}

// The class made by each loader must be the one its create method casts to; with another class the
// dynamic_cast there would return null. The object is autoreleased, so it needs an owner, such as
// a parent node, to stay alive.
engine::Node* AchievementChestAwardItemLoader::createNode() const {
  return engine::createAutoreleased<AchievementChestAwardItem>();
}
engine::Node* AchievementChestUILoader::createNode() const { return engine::createAutoreleased<AchievementChestUI>(); }
engine::Node* AchievementChestReceiveItemLoader::createNode() const {
  return engine::createAutoreleased<AchievementChestReceiveItem>();
}
engine::Node* AchievementChestReceiveViewLoader::createNode() const {
  return engine::createAutoreleased<AchievementChestReceiveView>();
}
