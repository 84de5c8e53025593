/*
 * Shows the alliance emblems as a grid of selectable cells and saves the picked one. The picker
 * feeds the grid from `emblems_` and keeps the choice as an index, `selectedIndex_`; cells only
 * display what they are given. Loading builds the grid and then calls `reload`, after which
 * `onDataResponded` fills the list and finds the current emblem. Confirm leads through
 * `requestEditProfile` to `onEditProfileResponded`, where the shared `BattleUnionInfo` is updated.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmblemUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/ItemInfo.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

// A cell is loaded 20 units larger than the slot the grid is told about. The spacing of 50 takes
// that up, leaving 30 between neighbouring cells.
const engine::Size kCellSize{190.0f, 190.0f};
const engine::Size kSlotSize{170.0f, 170.0f};
const engine::Size kSpacing{50.0f, 50.0f};

}  // namespace

// --- One emblem ---

BattleUnionEmblemItem* BattleUnionEmblemItem::create() { return engine::createAutoreleased<BattleUnionEmblemItem>(); }

BattleUnionEmblemItem* BattleUnionEmblemItem::createWithCCB(const engine::Size& size) {
  return dynamic_cast<BattleUnionEmblemItem*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleUnionEmblemItemLoader(), size));
}

bool BattleUnionEmblemItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::NineSliceSprite, m_highlightedSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconSprite", engine::Sprite, m_iconSprite);
  return false;
}

// A new cell starts without its highlight, whatever visibility the layout gives the sprite.
void BattleUnionEmblemItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) { setSelected(false); }

void BattleUnionEmblemItem::setSelected(bool selected) {
  selected_ = selected;
  if (m_highlightedSprite) m_highlightedSprite->setVisible(selected);
}

// The icon comes from the item table, looked up as an `ItemTypeTeamLogo` item with the emblem id;
// the id is kept even when the cell has no icon sprite.
void BattleUnionEmblemItem::setEmblemID(int emblemId) {
  emblemId_ = emblemId;
  if (m_iconSprite) m_iconSprite->setSpriteFrame(getItemInfoByType(ItemTypeTeamLogo, emblemId, false, false).icon);
}

engine::Node* BattleUnionEmblemItemLoader::createNode() const { return BattleUnionEmblemItem::create(); }

// --- The picker ---

BattleUnionEmblemUI* BattleUnionEmblemUI::createWithCCB() {
  return dynamic_cast<BattleUnionEmblemUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionEmblemUILoader(), fixedOptions(kViewId, kTitle)));
}

bool BattleUnionEmblemUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_emblemViewFrame", engine::Node, m_emblemViewFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_confirmButton", ControlButtonBase, m_confirmButton);
  return false;
}

engine::LayoutControlHandler BattleUnionEmblemUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onConfirm", &BattleUnionEmblemUI::onConfirm);
  return nullptr;
}

void BattleUnionEmblemUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_emblemViewFrame) {
    grid_ = CollectionView::create(this, m_emblemViewFrame->getContentSize());
    grid_->setMinSpace(kSpacing);
    grid_->setBounceable(false);
    grid_->setDelegate(this);
    // `emblems_` is still empty on first load, so this draws no cells; the `reload` at the end
    // brings the content. The grid must exist before that call, since `freshUI` skips a null grid.
    grid_->reloadData();
    m_emblemViewFrame->addChild(grid_);
  }
  if (m_confirmButton) {
    m_confirmButton->setTitle(friendlook::text("ButtonTitle_Confirm"));
    friendlook::style(m_confirmButton->getTitleLabel(), 36, friendlook::kWhite, true, friendlook::kGoldShadow);
  }
  reload();
}

void BattleUnionEmblemUI::onDataResponded(const std::string&) {
  emblems_.clear();
  // Index i holds emblem i + 1, so a stored emblem of 5 selects index 4, while 0 or 9 matches
  // nothing and the index stays -1.
  for (int emblem = 1; emblem <= kEmblemCount; ++emblem) emblems_.push_back(emblem);
  // The selection is worked out afresh on each response, so a pick that was not yet saved is
  // dropped.
  selectedIndex_ = -1;
  const int current = BattleUnionInfo::instance(true)->getEmblem();
  for (size_t i = 0; i < emblems_.size(); ++i) {
    if (emblems_[i] == current) selectedIndex_ = static_cast<int>(i);
  }
  freshUI();
}

void BattleUnionEmblemUI::freshUI() {
  if (grid_) grid_->reloadData();
}

bool BattleUnionEmblemUI::nothingChanged() const {
  // The test for -1 must come first: it keeps the cast from turning a missing selection into a
  // huge index.
  return selectedIndex_ < 0 || emblems_[static_cast<size_t>(selectedIndex_)] == BattleUnionInfo::instance(true)->getEmblem();
}

engine::Size BattleUnionEmblemUI::itemSizeForTable(CollectionView*) { return kSlotSize; }

int BattleUnionEmblemUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(emblems_.size()); }

CollectionViewItem* BattleUnionEmblemUI::CollectionItemAtIndex(CollectionView* view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= emblems_.size()) return nullptr;
  // A reused cell still carries its former emblem and highlight, so both are set again below for
  // the new index.
  auto* item = dynamic_cast<BattleUnionEmblemItem*>(view ? view->dequeueItem() : nullptr);
  if (!item) item = BattleUnionEmblemItem::createWithCCB(kCellSize);
  if (!item) return nullptr;
  item->setSelected(index == selectedIndex_);
  item->setEmblemID(emblems_[static_cast<size_t>(index)]);
  return item;
}

void BattleUnionEmblemUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  auto* touched = dynamic_cast<BattleUnionEmblemItem*>(item);
  if (!touched) return;
  // The old cell is looked up before `selectedIndex_` is overwritten. Touching the selected cell
  // turns it off and on again, so it ends highlighted.
  if (auto* old = dynamic_cast<BattleUnionEmblemItem*>(view ? view->itemAtIndex(selectedIndex_) : nullptr)) {
    old->setSelected(false);
  }
  touched->setSelected(true);
  selectedIndex_ = touched->getIndex();
}

void BattleUnionEmblemUI::onConfirm(engine::Object*, int) {
  confirmOrClose([this] { requestEditProfile(); });
}

void BattleUnionEmblemUI::requestEditProfile() {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= emblems_.size()) return;
  const int emblem = emblems_[static_cast<size_t>(selectedIndex_)];
  const std::string body = allianceofficer::nameAndEmblem(BattleUnionInfo::instance(true)->getName(), emblem);
  // The emblem is remembered only when `send` accepts the request, so the reply stores what was
  // sent and not a cell touched in the meantime.
  if (send(allianceofficer::kSaveNameAndEmblem, body, [this](const std::string& reply) { onEditProfileResponded(reply); })) {
    sentEmblem_ = emblem;
  }
}

void BattleUnionEmblemUI::onEditProfileResponded(const std::string& reply) {
  // With another flag the popup stays open with the pick intact, and the stored emblem is
  // untouched.
  if (replyFlag(reply) != 1) return;
  BattleUnionInfo::instance(true)->setEmblem(sentEmblem_);
  BattleUnionUI::dispatchAllianceChange(1);
  popSelfFromViewStack();
}

engine::Node* BattleUnionEmblemUILoader::createNode() const { return engine::createAutoreleased<BattleUnionEmblemUI>(); }
