/*
 * Runs the unit collection screen. Coming to the foreground, or either of two events, requests the
 * player's units; the reply goes into HaveSoldierInfo and the cards are rebuilt from there.
 * tabIndex_ and onlyOwned_ together decide what cellDatas_ holds, and the collection view draws
 * its cards from that list through the delegate methods. cellDatas_ therefore has to be replaced
 * before showList reloads the view. Touching a card opens the unit's details.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/EffectsLayer.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/JsonText.h"
#include "info/HaveSoldierInfo.h"
#include "info/SoldierListInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCards.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierInfoUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::language;
using soldiermaterials::styleLabel;

namespace {

constexpr const char* kTag = "SoldierUI";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kHaveColour{165, 188, 228};
const engine::Color3B kTipShadow{3, 9, 20};
// Tag of the sprite inside btnHaveBox_ whose frame shows whether the owned-only filter is on.
constexpr int kBoxPictureTag = 1;
constexpr float kTallSlotWidth = 348.0f;
// The producing building of each kind tab; 0 lists all three.
constexpr UnitType kTabBuildings[SoldierUI::kTabs] = {0, unittype::kBarrack, unittype::kChariotFactory,
                                                      unittype::kAirCommand};

bool contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the store's order and any duplicates.
std::vector<int32_t> ownedTypes() {
  std::vector<int32_t> types;
  for (const HaveSoldierInfo::HaveSoldierItem& item : HaveSoldierInfo::instance(true)->getHaveSoldierList()) {
    types.push_back(item.unitType);
  }
  return types;
}

// Owned units and drawings of unit types that the unit table lacks get no
// card. A reply may list thousands of them, and the cards are built again on
// every tab: each list is warned about once a reply, with its count and the
// first of them.
void warnAboutUnitsWithoutRows() {
  HaveSoldierInfo* store = HaveSoldierInfo::instance(true);
  size_t ownedWithoutRow = 0;
  int32_t firstOwned = 0;
  for (const int32_t type : ownedTypes()) {
    if (CFGUnit::getConfig(type)) continue;
    // The count is compared before it grows, so only the first miss is remembered. If types 5, 900
    // and 901 are owned and only 5 has a row, the count ends at 2 and firstOwned at 900.
    if (ownedWithoutRow++ == 0) firstOwned = type;
  }
  if (ownedWithoutRow == 1) {
    IV_LOGW(kTag, "owned unit type %d has no unit row: it gets no card", firstOwned);
  } else if (ownedWithoutRow > 1) {
    IV_LOGW(kTag, "%zu owned unit types have no unit row (the first: %d): they get no card", ownedWithoutRow,
            firstOwned);
  }
  // Comes before the loop below, which walks CFGUnitPack::array.
  CFGUnitPack::load(false);
  const std::vector<int32_t> drawings = store->getRawingList();
  size_t drawingsWithoutRow = 0;
  const CFGUnitPack* firstDrawing = nullptr;
  for (const CFGUnitPack& pack : CFGUnitPack::array) {
    // Counts packs, not drawings: two packs with the same held drawing and no unit row count as
    // two. firstDrawing points into the array and is set whenever the count is above zero, so the
    // warnings can read it.
    if (!contains(drawings, pack.drawingId) || CFGUnit::getConfig(pack.unitType)) continue;
    if (drawingsWithoutRow++ == 0) firstDrawing = &pack;
  }
  if (drawingsWithoutRow == 1) {
    IV_LOGW(kTag, "drawing %d is for unit type %d, which has no unit row: it gets no card", firstDrawing->drawingId,
            firstDrawing->unitType);
  } else if (drawingsWithoutRow > 1) {
    IV_LOGW(kTag,
            "%zu drawings are for unit types that have no unit row (the first: drawing %d for unit type %d): they "
            "get no card",
            drawingsWithoutRow, firstDrawing->drawingId, firstDrawing->unitType);
  }
}

}  // namespace

// Only the layout file depends on the screen; class name, loader and view id are the same for
// both. Returns null when the loaded view is of another class.
SoldierUI* SoldierUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<SoldierUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new SoldierUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// Shares the width left over by whole 348-wide slots among the cards of a row. A width of 1500
// holds 4 slots, 1392 in all, and the remaining 108 / 4 gives 27. A width below one slot returns
// 0, which also avoids dividing by zero.
float SoldierUI::tallScreenSpacing(float width) {
  const int perRow = static_cast<int>(width / kTallSlotWidth);
  if (perRow < 1) return 0.0f;
  return (width - kTallSlotWidth * static_cast<float>(perRow)) / static_cast<float>(perRow);
}

// The fixed campaign types are handed to soldiercards::fullList through Holdings. Both events lead
// to a new units request, not just a redraw of the data at hand.
SoldierUI::SoldierUI()
    : campaignUnitTypes_{unittype::kAmericanSoldier, unittype::kTeslaTrooper,   unittype::kRobot,
                         unittype::kGrizzlyTank,     unittype::kFlakTank,       unittype::kMirageTank,
                         unittype::kHeavyArmorTank,  unittype::kFlyMan,         unittype::kStealthFighter,
                         unittype::kAirShip} {
  addCustomListener(kSoldierEvent, [this](engine::CustomEvent* event) { updateUI(event); });
  addCustomListener(kSkinEvent, [this](engine::CustomEvent* event) { updateUI(event); });
}

SoldierUI::~SoldierUI() = default;

bool SoldierUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallTopBar", HallTopBar, topBar_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHaveLabel", engine::Label, haveLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnHaveBox", EffectsLayer, btnHaveBox_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, listNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tip", engine::Label, tip_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnSoldier0", BaseButton, tabButtons_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnSoldier1", BaseButton, tabButtons_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnSoldier2", BaseButton, tabButtons_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnSoldier3", BaseButton, tabButtons_[3]);
  // Names not claimed above are offered to the top bar, with the bar itself as target in place of
  // this view. That works only once "m_pHallTopBar" has been assigned, so names arriving before it
  // get false.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void SoldierUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setShowBottomEffect(true);
  addLanguageImage();
  if (topBar_) {
    topBar_->setImgTitle("hallSoldier/hallSoldier_title.png");
    topBar_->setInfoNodeVisible(false);
    topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
  styleLabel(haveLabel_, 24, kHaveColour);
  styleLabel(tip_, 34, kWhite, true, kTipShadow);
  if (tip_) {
    tip_->setString(language("SoldierUI_noDataTip"));
    // Hidden until showList knows whether there are cards.
    tip_->setVisible(false);
  }
  for (int i = 0; i < kTabs; ++i) {
    BaseButton* button = tabButtons_[i];
    if (!button) continue;
    button->setNewContentSize(engine::Size(259.0f, 100.0f), false, nullptr);
    button->setIcon(soldiermaterials::numbered("hallSoldier/hallSoldier_type%d_1.png", i),
                    soldiermaterials::numbered("hallSoldier/hallSoldier_type%d_2.png", i));
    button->setSelectBackGroundReplace(true);
    // The button passes itself as sender, because onToggleSoldierClicked finds the tab by
    // comparing pointers.
    button->setClickCallBack([this, button] { onToggleSoldierClicked(button); });
  }
  if (btnHaveBox_) btnHaveBox_->setCallback([this](engine::Object* sender) { onHaveBoxClicked(sender); });
  // Without the list node there is no collection view; showList then skips the reload and still
  // updates the tip.
  if (!listNode_) return;
  const engine::Size size = listNode_->getContentSize();
  collectionView_ = CollectionView::create(this, size);
  collectionView_->setDirection(engine::ScrollView::Direction::Vertical);
  engine::Size space(18.0f, 36.0f);
  // Replaces the fixed 18 with a gap worked out from the node's width. The vertical gap stays 36.
  if (PopUpViewManager::useIphoneXCCBI()) space.width = tallScreenSpacing(size.width);
  collectionView_->setMinSpace(space);
  collectionView_->setBounceable(false);
  collectionView_->setDelegate(this);
  // Direction, spacing and delegate are set before this first reload. The cards themselves come
  // with the reply to the units request.
  collectionView_->reloadData();
  listNode_->addChild(collectionView_);
}

void SoldierUI::onDidCreateAtForeground() {
  BaseView::onDidCreateAtForeground();
  requestHaveData();
}

void SoldierUI::requestHaveData() {
  Model::RequestWithCallBack(
      this, kUnitsRequest, "{}", [this](const std::string& reply) { onHaveData(reply); }, Model::SYNC_NONE);
}

// A reply that cannot be read, or has no "data" object, leaves the store untouched. The list is
// rebuilt either way, from whatever the store holds.
void SoldierUI::onHaveData(const std::string& reply) {
  rapidjson::Document document;
  if (readJsonText(reply, document, kTag, "reply to the units request") && document.IsObject()) {
    const auto data = document.FindMember("data");
    if (data != document.MemberEnd() && data->value.IsObject()) {
      HaveSoldierInfo::instance(true)->initInfo(data->value);
      // Has to follow initInfo, since it reads the owned units and drawings back from the store.
      warnAboutUnitsWithoutRows();
    }
  }
  // Passing the current tab's button keeps the player's tab. If that button is missing the sender
  // is null, and the list is still rebuilt for tabIndex_.
  onToggleSoldierClicked(tabButtons_[tabIndex_]);
}

void SoldierUI::updateUI(engine::CustomEvent*) { requestHaveData(); }

// Takes the rows of the current tab's building and sorts them by menuOrder. The sort is stable:
// orders 2, 1, 2 become 1, 2, 2 with the two equal rows in their former order, so cards do not
// swap places between rebuilds.
std::vector<CFGUnit> SoldierUI::getSoldiersData() const {
  std::vector<CFGUnit> rows = SoldierListInfo::instance(true)->getSoldierList(kTabBuildings[tabIndex_]);
  std::stable_sort(rows.begin(), rows.end(), [](const CFGUnit& a, const CFGUnit& b) { return a.menuOrder < b.menuOrder; });
  return rows;
}

// Builds the unfiltered list: the tab's rows are matched with owned units, drawings, campaign
// types and the assembly check, all gathered afresh from the store on each call.
void SoldierUI::setSoldiersList() {
  HaveSoldierInfo* store = HaveSoldierInfo::instance(true);
  soldiercards::Holdings held;
  held.owned = ownedTypes();
  held.drawings = store->getRawingList();
  held.campaign = campaignUnitTypes_;
  held.canAssemble = [store](int32_t type) { return store->isAssemblyByType(type); };
  CFGUnitPack::load(false);
  const std::vector<CFGUnitPack> packs = CFGUnitPack::array;
  cellDatas_ = soldiercards::fullList(getSoldiersData(), packs, held);
  showList();
}

// The filtered counterpart of setSoldiersList. Only the owned types are passed on; drawings,
// campaign types and the assembly check play no part.
void SoldierUI::showHaveSoldier() {
  cellDatas_ = soldiercards::ownedList(getSoldiersData(), ownedTypes());
  showList();
}

// The common end of both list builders, which replace cellDatas_ first. The tip appears exactly
// when no cards result.
void SoldierUI::showList() {
  if (collectionView_) collectionView_->reloadData();
  if (tip_) tip_->setVisible(cellDatas_.empty());
}

// Serves tab presses and the refresh after a reply. A sender that is not a BaseButton leaves the
// tab as it is and just rebuilds the list.
void SoldierUI::onToggleSoldierClicked(engine::Object* sender) {
  auto* pressed = dynamic_cast<BaseButton*>(sender);
  if (pressed) {
    for (int i = 0; i < kTabs; ++i) {
      if (!tabButtons_[i]) continue;
      if (tabButtons_[i] == pressed) {
        // Must be set before the list is built below, because getSoldiersData picks the building
        // by tabIndex_.
        tabIndex_ = i;
        tabButtons_[i]->select(false, false);
      } else {
        tabButtons_[i]->unSelect();
      }
    }
  }
  if (onlyOwned_) {
    showHaveSoldier();
  } else {
    setSoldiersList();
  }
}

// Flips the owned-only filter. The flag is kept for later calls too: onToggleSoldierClicked reads
// it, so a tab change or a new reply does not drop the filter. A missing picture skips only the
// frame change.
void SoldierUI::onHaveBoxClicked(engine::Object*) {
  auto* box = btnHaveBox_ ? dynamic_cast<engine::Sprite*>(btnHaveBox_->getChildByTag(kBoxPictureTag)) : nullptr;
  if (onlyOwned_) {
    if (box) box->setSpriteFrame("hallSoldier_selectBox_bg.png");
    onlyOwned_ = false;
    setSoldiersList();
  } else {
    if (box) box->setSpriteFrame("hallSoldier_selectBox_select.png");
    onlyOwned_ = true;
    showHaveSoldier();
  }
}

engine::Size SoldierUI::itemSizeForTable(CollectionView*) { return engine::Size(kCardWidth, kCardHeight); }

CollectionViewItem* SoldierUI::CollectionItemAtIndex(CollectionView* view, int index) {
  // A recycled cell is tried first and a new one made only when there is none. A recycled cell may
  // still show another unit, so setCellData has to run for every index within the list.
  auto* cell = dynamic_cast<SoldierCell*>(view->dequeueItem());
  if (!cell) cell = SoldierCell::showUI();
  if (!cell) return nullptr;
  if (index >= 0 && static_cast<size_t>(index) < cellDatas_.size()) cell->setCellData(cellDatas_[index]);
  return cell;
}

int SoldierUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(cellDatas_.size()); }

void SoldierUI::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  if (!item) return;
  const int index = item->getIndex();
  // The touched index is checked against the current list, which may have been rebuilt since the
  // card was laid out.
  if (index < 0 || static_cast<size_t>(index) >= cellDatas_.size()) return;
  // A copy, so replacing cellDatas_ while the details open cannot affect the values used below.
  const SoldierCell::SoldierCellData data = cellDatas_[index];
  SoldierInfoUI* details = SoldierInfoUI::showUI();
  if (!details) return;
  details->setUnitType(data.unitType, true, data.owned);
  details->pushSelfToViewStack();
}

engine::Node* SoldierUILoader::createNode() const { return engine::createAutoreleased<SoldierUI>(); }
