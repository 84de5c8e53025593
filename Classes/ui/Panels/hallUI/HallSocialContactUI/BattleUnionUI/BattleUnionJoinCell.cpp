/*
 * Fills one alliance row from a record of BattleUnionJoinInfo and tells the list which of its
 * buttons lies under a touch. The layout's nodes are bound first, onNodeLoaded then sets the fixed
 * captions and styles, and updateCellData writes the values of a record whenever the row is given
 * an index. A single RowState, worked out from the record and the player's rank, picks the buttons
 * or text on show. The row sends no request itself. Its selection mask follows
 * BattleUnionJoinList::m_index, which the rows share, and is brought up to date by kTouchedEvent.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.h"

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::show;
using friendlook::style;
using friendlook::text;

constexpr const char* kEmblemSheet = "panel/teamlogo_icon.plist";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kCaption{165, 188, 228};

// The title is found by tag among the button's children. A null button, a missing child or a child
// of another type all give null, so callers test the result.
engine::Label* titleOf(EffectsLayer* button) {
  return button ? dynamic_cast<engine::Label*>(button->getChildByTag(BattleUnionJoinCell::kButtonTitleTag)) : nullptr;
}

engine::Sprite* backgroundOf(EffectsLayer* button) {
  return button ? dynamic_cast<engine::Sprite*>(button->getChildByTag(BattleUnionJoinCell::kButtonBackgroundTag))
                : nullptr;
}

void titleButton(EffectsLayer* button, const char* key, engine::Color3B shadow) {
  if (engine::Label* title = titleOf(button)) {
    title->setString(text(key));
    style(title, 36, kWhite, true, shadow);
  }
}

}  // namespace

// The invitation is judged before the application: applyId counts only when inviteId is 0. For
// either id a positive value is a live one and a negative value leaves the row without an offer.
// Rank is compared last, and an equal rank is enough: with both ids 0 and joinPoints 5, rank 4
// gives RankTooLow and rank 5 gives Apply.
BattleUnionJoinCell::RowState BattleUnionJoinCell::rowStateOf(const BattleUnionJoinInfo::BattleUnionJoinItem& record,
                                                              int32_t playerRank) {
  if (record.inviteId > 0) return RowState::Invitation;
  if (record.inviteId < 0) return RowState::Nothing;
  if (record.applyId > 0) return RowState::Applied;
  if (record.applyId < 0) return RowState::Nothing;
  return playerRank < record.joinPoints ? RowState::RankTooLow : RowState::Apply;
}

BattleUnionJoinCell::BattleUnionJoinCell() {
  // The listener captures `this`, so it is registered with the row as owner; the destructor
  // removes it by that owner, and without that the event would call into a destroyed row.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kTouchedEvent, [this](engine::CustomEvent* event) { onMsgCellBg(event); }, this);
}

BattleUnionJoinCell::~BattleUnionJoinCell() {
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

BattleUnionJoinCell* BattleUnionJoinCell::showUI(const engine::Size& size) {
  return dynamic_cast<BattleUnionJoinCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleUnionJoinCellLoader(), size));
}

// The strings are the node names used in the layout and must change together with it. A member
// that is never assigned stays null, which is why the setters below test their pointers.
bool BattleUnionJoinCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMask", engine::NineSliceSprite, m_pMask);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", engine::Sprite, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumberLabel", engine::Label, m_pNumberLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumber", engine::Label, m_pNumber);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalNameLabel", engine::Label, m_pMedalNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalName", engine::Label, m_pMedalName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInstructions", engine::Label, m_pInstructions);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOkBtn", EffectsLayer, m_pOkBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRefuseBtn", EffectsLayer, m_pRefuseBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pApplyBtn", EffectsLayer, m_pApplyBtn);
  return false;
}

void BattleUnionJoinCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  titleButton(m_pRefuseBtn, "BattleUnionRefuse", {34, 45, 68});
  titleButton(m_pOkBtn, "BattleUnionOk", {124, 75, 22});
  titleButton(m_pApplyBtn, "BattleUnionApply", {34, 45, 68});
  style(m_pName, 36, {243, 181, 60});
  style(m_pNumberLabel, 26, kCaption);
  style(m_pMedalNameLabel, 26, kCaption);
  style(m_pNumber, 28, kWhite);
  style(m_pMedalName, 28, kWhite);
  style(m_pInstructions, 28, {125, 159, 201});
  if (m_pNumberLabel) m_pNumberLabel->setString(text("BattleUnionNum"));
  if (m_pMedalNameLabel) m_pMedalNameLabel->setString(text("MedalNameLabel"));
}

// The index is checked before index_ is changed, so a rejected index also keeps the row's old
// identity for touches and for the mask. With 3 records, index 2 is the last one accepted.
void BattleUnionJoinCell::updateCellData(int index) {
  const std::vector<BattleUnionJoinInfo::BattleUnionJoinItem> records =
      BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  index_ = index;
  const BattleUnionJoinInfo::BattleUnionJoinItem record = records[static_cast<size_t>(index)];
  const LanguageManager* language = LanguageManager::instance(true);
  // The emblem is set by frame name, so its sheet has to be in the frame cache before
  // setSpriteFrame runs.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kEmblemSheet);
  if (m_pHead) m_pHead->setSpriteFrame(getClubIconStr(record.emblem, true));
  if (m_pName) m_pName->setString(record.name);
  if (m_pNumber) m_pNumber->setString(std::to_string(record.memberCount));
  if (m_pMedalName) m_pMedalName->setString(language->getMilitaryRankNameByLv(record.valueAVGP, true));
  // The row may now stand for another record than before, so the mask is worked out again here
  // without waiting for the event.
  show(m_pMask, index_ == BattleUnionJoinList::m_index);

  // The switch below only shows parts. Hiding all four first clears what an earlier record left
  // visible when the row is used again.
  for (engine::Node* part : {static_cast<engine::Node*>(m_pOkBtn), static_cast<engine::Node*>(m_pRefuseBtn),
                             static_cast<engine::Node*>(m_pApplyBtn), static_cast<engine::Node*>(m_pInstructions)}) {
    show(part, false);
  }
  const RowState state = rowStateOf(record, PlayerInfo::instance(true)->getMilitaryRank());
  switch (state) {
    case RowState::Invitation:
      show(m_pOkBtn, true);
      show(m_pRefuseBtn, true);
      break;
    case RowState::Applied:
    case RowState::Apply: {
      // Both states use the same button, so title and grey are written for either one; otherwise a
      // row reused after an application would stay grey.
      const bool applied = state == RowState::Applied;
      show(m_pApplyBtn, true);
      if (engine::Label* title = titleOf(m_pApplyBtn)) {
        title->setString(text(applied ? "BattleUnionApplyIng" : "BattleUnionApply"));
      }
      if (engine::Sprite* background = backgroundOf(m_pApplyBtn)) background->setGrey(applied);
      break;
    }
    case RowState::RankTooLow:
      show(m_pInstructions, true);
      if (m_pInstructions) {
        m_pInstructions->setString(language->getLanguage(
            "BattleUnionJoinApply", std::vector<std::string>{language->getMilitaryRankNameByLv(record.joinPoints, true)}));
      }
      break;
    case RowState::Nothing:
      break;
  }
}

bool BattleUnionJoinCell::isTouchedButton(const EffectsLayer* button, const engine::Vec2& point) {
  if (!button || !button->isVisible() || !button->getParent()) return false;
  // View coordinates run downwards; the nodes' world space runs upwards.
  const engine::Vec2 world(point.x, engine::Director::getInstance()->getWinSize().height - point.y);
  // A bounding box is given in the parent's space, so the point is converted by the parent and not
  // by the button itself.
  return button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(world));
}

bool BattleUnionJoinCell::isTouchOkBtn(const engine::Vec2& point) const { return isTouchedButton(m_pOkBtn, point); }

bool BattleUnionJoinCell::isTouchRefuseBtn(const engine::Vec2& point) const {
  return isTouchedButton(m_pRefuseBtn, point);
}

bool BattleUnionJoinCell::isTouchApplyBtn(const engine::Vec2& point) const {
  return isTouchedButton(m_pApplyBtn, point);
}

// Each living row gets the event, so the row selected before hides its mask while the new one
// shows it. A row not filled yet has index_ -1 and stays unmarked.
void BattleUnionJoinCell::onMsgCellBg(engine::CustomEvent*) {
  show(m_pMask, index_ >= 0 && index_ == BattleUnionJoinList::m_index);
}

engine::Node* BattleUnionJoinCellLoader::createNode() const { return engine::createAutoreleased<BattleUnionJoinCell>(); }
