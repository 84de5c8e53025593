/*
 * Lets the player hand items from the alliance warehouse to one member, paid for with that
 * member's score. createWithPlayerInfo copies the member's record and reloads; the warehouse reply
 * fills items_, and the grid then asks for its cells through the delegate methods. The selected
 * index and the count box together determine totalCost_, which is compared with the member's score
 * before anything is sent. A successful reply lowers the score in the copy and in BattleUnionInfo,
 * tells the other views and closes the popup. The small item cell at the top only shows an award's
 * icon and name.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeUI.h"

#include <algorithm>
#include <cstdlib>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/ItemInfo.h"
#include "foundation/JsonText.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::errorToast;
using friendlook::kWhite;
using friendlook::style;
using friendlook::text;

const engine::Size kCellSize{120.0f, 150.0f};
const engine::Size kSpacing{25.0f, 25.0f};
const engine::Color3B kCaption{165, 188, 228};
const engine::Color3B kHint{189, 202, 223};
const engine::Color3B kTooMuch{255, 38, 0};

}  // namespace

// --- The item cell ---

BattleUnionDistributeItem* BattleUnionDistributeItem::create() {
  return engine::createAutoreleased<BattleUnionDistributeItem>();
}

BattleUnionDistributeItem* BattleUnionDistributeItem::createWithCCB(const engine::Size& size) {
  return dynamic_cast<BattleUnionDistributeItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new BattleUnionDistributeItemLoader(), size));
}

bool BattleUnionDistributeItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                          engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::NineSliceSprite, m_highlightedSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconSprite", engine::Sprite, m_iconSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, m_nameLabel);
  return false;
}

void BattleUnionDistributeItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_nameLabel) {
    m_nameLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.0f, -2.0f), 0);
    m_nameLabel->setSystemFontName(kGameFontFile);
  }
  setSelected(false);
}

void BattleUnionDistributeItem::setSelected(bool selected) {
  if (m_highlightedSprite) m_highlightedSprite->setVisible(selected);
}

// The icon is scaled only after its frame was set, because its size is unknown before that.
void BattleUnionDistributeItem::setData(const CommonAwardInfo& award) {
  award_ = award;
  const ItemInfo info = getItemInfoByType(static_cast<ItemType>(award.type), award.id, false, false);
  if (m_iconSprite && m_iconSprite->setSpriteFrame(info.icon) && m_highlightedSprite) {
    const engine::Size icon = m_iconSprite->getContentSize();
    const engine::Size frame = m_highlightedSprite->getContentSize();
    if (icon.width > 0.0f && icon.height > 0.0f) {
      // The smaller ratio makes the whole icon fit without distortion. In a 100 by 100 frame a 200
      // by 50 icon gives min(0.5, 2) = 0.5 and is drawn 100 by 25. The test above avoids dividing
      // by zero.
      m_iconSprite->setScale(std::min(frame.width / icon.width, frame.height / icon.height));
    }
  }
  if (m_nameLabel) m_nameLabel->setString(info.name);
}

engine::Node* BattleUnionDistributeItemLoader::createNode() const { return BattleUnionDistributeItem::create(); }

// --- The popup ---

BattleUnionDistributeUI* BattleUnionDistributeUI::createWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record) {
  auto* view = dynamic_cast<BattleUnionDistributeUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionDistributeUILoader(), fixedOptions(kViewId, kTitle)));
  // The record is handed over after loading, so onNodeLoaded cannot use member_ yet; everything
  // about the member is written in freshUI.
  if (view) view->initWithPlayerInfo(record);
  return view;
}

// member_ is a copy, so the popup keeps its own score and later changes to the list do not reach
// it. It is set before reload() because freshUI reads it.
void BattleUnionDistributeUI::initWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record) {
  member_ = record;
  reload();
}

bool BattleUnionDistributeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot", PlayerHeadUI, m_headShot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nickNameLabel", engine::Label, m_nickNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionScoreTitle", engine::Label, m_unionScoreTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionScoreLabel", engine::Label, m_unionScoreLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDistributionLabel", engine::Label, m_pDistributionLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelectTipLab", engine::Label, m_pSelectTipLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumNode", engine::Node, m_pNumNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pReductionBtn", ControlButtonBase, m_pReductionBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAddBtn", ControlButtonBase, m_pAddBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacyLabel", engine::Label, m_pIntimacyLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacy", engine::Label, m_pIntimacy);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_confirmButton", ControlButtonBase, m_confirmButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_collectionViewFrame", engine::Node, m_collectionViewFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

engine::LayoutControlHandler BattleUnionDistributeUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                    const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onConfirm", &BattleUnionDistributeUI::onConfirm);
  return nullptr;
}

void BattleUnionDistributeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_listNullTip) m_listNullTip->setString(text("BattleUnionDistributeUI_null_item_tip"));
  friendlook::setText(m_unionScoreTitle, "BattleUnion_DistributeScore");
  friendlook::setText(m_pIntimacyLabel, "BattleUnionDistributeUI_integral");
  friendlook::setText(m_pSelectTipLab, "BattleUnionDistributeUI_selectTip");
  style(m_nickNameLabel, 30, kWhite, true, friendlook::kTitleShadow);
  style(m_unionScoreLabel, 30, kWhite);
  style(m_pIntimacy, 30, kWhite);
  style(m_pDistributionLabel, 30, kCaption);
  style(m_unionScoreTitle, 30, kCaption);
  style(m_pIntimacyLabel, 30, kCaption);
  style(m_pSelectTipLab, 28, kHint);
  if (m_confirmButton) {
    m_confirmButton->setTitle(text("BattleUnionDistributeUI_confirmButton"));
    if (engine::Label* title = m_confirmButton->getTitleLabel()) title->setSystemFontName(kGameFontFile);
    style(m_confirmButton->getTitleLabel(), 36, kWhite, true, friendlook::kGoldShadow);
  }
  // Both buttons share one handler, and onAddClicked tells them apart by the sender.
  for (ControlButtonBase* button : {m_pReductionBtn, m_pAddBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onAddClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_collectionViewFrame) {
    // items_ is still empty here, so this first reload draws no cells; freshUI reloads the grid
    // once the warehouse reply is in.
    grid_ = CollectionView::create(this, m_collectionViewFrame->getContentSize());
    grid_->setDirection(engine::ScrollView::Direction::Vertical);
    grid_->setMinSpace(kSpacing);
    grid_->setBounceable(false);
    grid_->setDelegate(this);
    grid_->reloadData();
    m_collectionViewFrame->addChild(grid_);
  }
  if (m_pNumNode) {
    engine::Size size = m_pNumNode->getContentSize();
    size.width -= 10.0f;
    countBox_ = engine::EditBox::create(size, engine::NineSliceSprite::create());
    countBox_->setFont(kGameFontFile, 26);
    countBox_->setFontColor(engine::Color4B(kCaption.r, kCaption.g, kCaption.b, 255));
    countBox_->setInputMode(engine::EditBox::InputMode::Numeric);
    countBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    countBox_->setPosition(engine::Vec2(0.0f, 0.0f));
    countBox_->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    countBox_->setDelegate(this);
    // getCount relies on this limit when it converts the text to a number without a range check.
    countBox_->setMaxLength(kCountLength);
    countBox_->setText("1");
    countBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_pNumNode->addChild(countBox_);
  }
}

void BattleUnionDistributeUI::requestData() {
  send(allianceofficer::kWarehouse, allianceofficer::warehouse(BattleUnionInfo::instance(true)->getAllianceId()),
       [this](const std::string& reply) { onDataResponded(reply); }, RequestSync::SYNC_NONE);
}

void BattleUnionDistributeUI::onDataResponded(const std::string& reply) {
  // Cleared before parsing, so an unreadable reply or one without "data" leaves an empty list and
  // shows the empty tip instead of keeping old items.
  items_.clear();
  rapidjson::Document document;
  if (readJsonText(reply, document, "BattleUnionDistributeUI", "warehouse reply") && document.IsObject()) {
    const auto data = document.FindMember("data");
    if (data != document.MemberEnd()) items_ = BattleUnionUI::readItems(data->value);
  }
  // The old index could point at a different item in the new list, so the player has to select
  // again.
  selectedIndex_ = -1;
  friendlook::show(m_listNullTip, items_.empty());
  freshUI();
}

void BattleUnionDistributeUI::freshUI() {
  if (m_headShot) {
    m_headShot->setHeadWithHeadId(member_.title, true);
    m_headShot->setHeadFrameWithHeadFrameId(member_.headFrame, true);
  }
  if (m_nickNameLabel) m_nickNameLabel->setString(member_.nickname);
  if (m_unionScoreLabel) m_unionScoreLabel->setString(std::to_string(member_.valueMI));
  if (grid_) grid_->reloadData();
}

engine::Size BattleUnionDistributeUI::itemSizeForTable(CollectionView*) { return kCellSize; }

int BattleUnionDistributeUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(items_.size()); }

CollectionViewItem* BattleUnionDistributeUI::CollectionItemAtIndex(CollectionView* view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  const ItemData& held = items_[static_cast<size_t>(index)].first;
  // A cell taken from the view may have shown another item before, so the selection mark and the
  // data are set again on each pass. A new cell is created only when none can be reused.
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(view ? view->dequeueItem() : nullptr);
  if (!cell) cell = CollectionViewCommonItem::createWithCCB(kCellSize, ItemStyle_HaveName);
  if (!cell) return nullptr;
  cell->setSelected(index == selectedIndex_);
  ItemData shown;
  shown.kind = ItemTypeItem;
  shown.id = held.id;
  shown.showName = true;
  shown.showCount = true;
  shown.text = getItemInfoByType(ItemTypeItem, held.id, false, false).name;
  shown.count = held.count;
  cell->setItemData(shown);
  return cell;
}

// The single range check for the selection: null means nothing is selected. In the pair, `first`
// is the item with the stock held and `second` is the score cost of one piece. The pointer leads
// into items_ and must not be kept across a new warehouse reply.
const std::pair<ItemData, int>* BattleUnionDistributeUI::selected() const {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= items_.size()) return nullptr;
  return &items_[static_cast<size_t>(selectedIndex_)];
}

void BattleUnionDistributeUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  auto* touched = dynamic_cast<CollectionViewCommonItem*>(item);
  if (!touched) return;
  // The old cell is looked up while selectedIndex_ still names it. Unmarking comes before marking,
  // so touching the selected cell again leaves it marked. If the old cell is not available,
  // CollectionItemAtIndex sets the right mark when it is next built.
  if (auto* old = dynamic_cast<CollectionViewCommonItem*>(view ? view->itemAtIndex(selectedIndex_) : nullptr)) {
    old->setSelected(false);
  }
  touched->setSelected(true);
  selectedIndex_ = touched->getIndex();
  if (const std::pair<ItemData, int>* chosen = selected()) {
    TabTip::TipInfo tip;
    tip.target = touched;
    tip.type = TabTip::TipType_Item;
    tip.data = new TabTip::ItemRecord{ItemTypeItem, chosen->first.id, chosen->second};
    tip.swallow = false;
    TabTip::showUI(tip);
  }
  // Has to follow the change of selectedIndex_, because setCount also recomputes the cost from the
  // item now selected.
  setCount(1);
}

// A missing or empty box counts as 0, and so does text without leading digits, because strtol then
// returns 0. Callers must therefore handle 0 themselves.
int32_t BattleUnionDistributeUI::getCount() const {
  const std::string& typed = countBox_ ? countBox_->getText() : std::string();
  // At most three digits: no overflow.
  return typed.empty() ? 0 : static_cast<int32_t>(std::strtol(typed.c_str(), nullptr, 10));
}

// The cost depends on the text in the box, so it is recomputed straight after the text is
// replaced.
void BattleUnionDistributeUI::setCount(int32_t count) {
  if (countBox_) countBox_->setText(std::to_string(count));
  setIntegral();
}

// Keeps the count between 1 and the stock. With 5 in stock, adding at 5 stays at 5 and shows the
// error tip, while reducing at 1 stays at 1 without one. Any sender other than m_pAddBtn is
// treated as the reduction button.
void BattleUnionDistributeUI::onAddClicked(engine::Object* sender, int) {
  const std::pair<ItemData, int>* chosen = selected();
  if (!chosen) {
    errorToast(text("BattleUnionDistributeUI_selectTip"));
    return;
  }
  int32_t count = getCount();
  if (sender == m_pAddBtn) {
    if (count < chosen->first.count) {
      ++count;
    } else {
      errorToast(text("BattleUnionDistributeUI_errorTip"));
    }
  } else if (count > 1) {
    --count;
  }
  setCount(count);
}

void BattleUnionDistributeUI::editBoxTextChanged(engine::EditBox* box, const std::string& typed) {
  if (!box) return;
  std::string digits = typed;
  // Numeric keyboards can offer a decimal point, so points are dropped: "1.5" becomes "15". With
  // 10 in stock, the check below then lowers that to "10".
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  // Written back before the stock check, because getCount reads the box and not the `typed`
  // argument.
  if (digits != typed) box->setText(digits);
  if (const std::pair<ItemData, int>* chosen = selected()) {
    if (getCount() > chosen->first.count) {
      box->setText(std::to_string(chosen->first.count));
      errorToast(text("BattleUnionDistributeUI_errorTip"));
    }
  }
  setIntegral();
}

// While typing, an empty box or a 0 is tolerated so that the player can delete and retype. Only
// the end of editing turns it into 1.
void BattleUnionDistributeUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction) {
  if (box && (box->getText().empty() || getCount() < 1)) box->setText("1");
  setIntegral();
}

void BattleUnionDistributeUI::setIntegral() {
  const std::pair<ItemData, int>* chosen = selected();
  if (!chosen) return;
  // One factor is widened first, so the product is computed in 64 bits. A cost of 3000000 times
  // 999 is 2997000000, which would not fit in int32_t.
  totalCost_ = static_cast<int64_t>(chosen->second) * getCount();
  if (!m_pIntimacy) return;
  m_pIntimacy->setString(std::to_string(totalCost_));
  // A cost equal to the score is still affordable; only a higher one turns red. requestDistribute
  // draws the line at the same point.
  if (totalCost_ > member_.valueMI) {
    style(m_pIntimacy, 28, kTooMuch);
  } else {
    style(m_pIntimacy, 28, kCaption);
  }
}

void BattleUnionDistributeUI::onConfirm(engine::Object*, int) {
  if (!selected()) {
    errorToast(text("BattleUnionDistributeUI_selectTip"));
    return;
  }
  requestDistribute();
}

// Checks the stock, then the score, then the minimum count, and sends only if all three hold. It
// reads the box again because the text can change without either button being pressed.
void BattleUnionDistributeUI::requestDistribute() {
  const std::pair<ItemData, int>* chosen = selected();
  if (!chosen) return;
  const int32_t count = getCount();
  if (count > chosen->first.count) {
    errorToast(text("BattleUnionDistributeUI_errorTip"));
    return;
  }
  // Brings totalCost_ in line with the count now in the box, since the next test and sentCost_
  // both use it.
  setIntegral();
  if (totalCost_ > member_.valueMI) {
    errorToast(text("BattleUnionDistributeUI_integralErrorTip"));
    return;
  }
  // Reached with an empty box or 0, whose cost of 0 does not exceed a score of zero or more; it
  // ends without a message.
  if (count < 1) return;
  if (send(allianceofficer::kGiveItems, allianceofficer::giveItems(chosen->first.id, count, member_.playerId),
           [this](const std::string& reply) { onDistributeResponded(reply); })) {
    // Kept apart from totalCost_, which changes with each new selection or count while the reply
    // is on its way. It is stored only when send reports success.
    sentCost_ = totalCost_;
  }
}

void BattleUnionDistributeUI::onDistributeResponded(const std::string& reply) {
  // Any other flag leaves the popup open, with score and selection as they were, so the player can
  // try again.
  if (replyFlag(reply) != 1) return;
  friendlook::normalToast(text("BattleUnion_DistributeSucceed"));
  // The cost is at most the score, so the lowered score stays in range.
  member_.valueMI -= static_cast<int32_t>(sentCost_);
  // Only the score of the stored record changes: a job changed since the
  // popup opened stays.
  BattleUnionInfo* info = BattleUnionInfo::instance(true);
  // `record` is a copy, so changing it does not touch the list; the changed copy is handed back
  // through isItemByPid. The loop ends right after that call and so never goes on over a list that
  // the call may have altered.
  for (BattleUnionInfo::BattleUnionItem record : info->getBattleUnionList()) {
    if (record.playerId != member_.playerId) continue;
    record.valueMI = member_.valueMI;
    info->isItemByPid(record);
    break;
  }
  // Sent after the new score has been handed to BattleUnionInfo, so that listeners reading it
  // there do not pick up the old value.
  BattleUnionUI::dispatchAllianceChange(2);
  BattleUnionUI::dispatchAllianceChange(3);
  popSelfFromViewStack();
}

engine::Node* BattleUnionDistributeUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionDistributeUI>();
}
