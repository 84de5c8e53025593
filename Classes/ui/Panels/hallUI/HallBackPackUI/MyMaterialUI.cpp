/*
 * Shows one kind of backpack material as a grid, keeps a detail panel in step with the picked cell
 * and hands a sale to the sell dialog. A tab change leads through onGetData and sendPage to
 * onHaveData, which goes back to sendPage until the pages are complete and then lets setItemList
 * rebuild the grid from BackpackInfo, not from the reply itself. The grid callbacks, the detail
 * panel and the sale code share gridList_ and index it by cell position, so a change to it needs a
 * collection reload. A sale announced by the dialog comes back through updateItemList, which
 * corrects the store and rebuilds the grid without asking the server.
 */
#include "ui/Panels/hallUI/HallBackPackUI/MyMaterialUI.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/ItemInfo.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/BackpackInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"

namespace {

constexpr const char* kSheet = "panel/generalPurpose.plist";
const engine::Size kCellSize{166.0f, 166.0f};
const engine::Color3B kTabNormal{135, 151, 180};
const engine::Color3B kTabSelected{243, 243, 243};
const engine::Color3B kTabOutline{127, 79, 33};
const engine::Color3B kBlack{0, 0, 0};
constexpr int kTabFontSize = 34;
constexpr const char* kTabTitles[3] = {"mymaterial_tab_1", "mymaterial_tab_2", "mymaterial_tab_3"};

std::string language(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

// The pattern must hold exactly one int conversion: "itemicon_%d.png" with 12 gives
// "itemicon_12.png". snprintf cuts text beyond 63 characters and still ends it with a null, so a
// long pattern is shortened and does not overrun the buffer.
std::string numbered(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// The cast gives null when loading yields no node or a node of another class, so a caller has to
// test the result.
MyMaterialUI* MyMaterialUI::showUI(const engine::Size& size) {
  return dynamic_cast<MyMaterialUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new MyMaterialUILoader(), size));
}

MyMaterialUI::MyMaterialUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // SellItemUI::onHaveData dispatches this event with a pointer to its record of the sale.
  // updateItemList reads that record, so both sides must agree on its type.
  addCustomListener(kSoldEvent, [this](engine::CustomEvent* event) { updateItemList(event); });
}

// The strings have to match the member names in the layout. A pointer that is not bound keeps its
// null initialiser, which is why the code below tests each part before using it.
bool MyMaterialUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_baseNode", engine::Node, baseNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "content_list", engine::Node, contentList_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, menuTab_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "tuzhi_tab", BaseButton, tabButtons_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "zhujian_tab", BaseButton, tabButtons_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "peijian_tab", BaseButton, tabButtons_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_node", engine::Node, detailNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "nameNode", engine::Node, nameNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_label_node", engine::Node, detailLabelNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sizeNode", engine::Node, sizeNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_icon", engine::Sprite, detailIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_name_label", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "have_label", engine::Label, haveLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "have_num_label", engine::Label, haveNumLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_label", engine::Label, detailLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "used_label", engine::Label, usedLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "cost_label", engine::Label, costLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, coinLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, listNullTip_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "buy_btn", ControlButtonBase, sellButton_);
  return false;
}

void MyMaterialUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The content starts hidden here and the whole page at the end of this method. onHaveData shows
  // the page and setItemList the content, so no empty panel is seen while the first list is
  // loading.
  if (baseNode_) baseNode_->setVisible(false);
  if (menuTab_) {
    menuTab_->setButtonLayout(static_cast<TabView::TileLayout>(2), engine::Vec2(0.0f, 0.0f));
    const engine::FontDefinition normal = createStrokeByArgs(kTabFontSize, kTabNormal, false, kBlack, false);
    const engine::FontDefinition selected = createStrokeByArgs(kTabFontSize, kTabSelected, true, kTabOutline, false);
    for (int i = 0; i < 3; ++i) {
      BaseButton* button = tabButtons_[i];
      if (!button) continue;
      button->setMode(1);
      if (button->getLabel()) button->getLabel()->setString(language(kTabTitles[i]));
      button->setLabelFontDefinition(normal, selected, false, false, kBlack, kBlack, 0);
      menuTab_->pushCell(button, nullptr);
    }
    // The new tab is stored before onGetData runs, because onGetData compares currentTab_ with the
    // kind already asked for to decide whether a request is needed.
    menuTab_->setSwitchCallBack([this](int32_t, int32_t newId) {
      currentTab_ = static_cast<int16_t>(newId);
      page_ = 1;
      onGetData();
    });
  }
  if (haveLabel_) haveLabel_->setString(language("mymaterial_have_lab"));
  if (listNullTip_) listNullTip_->setString(language("hallBackPack_material_nullTip"));
  if (costLabel_) costLabel_->setString(language("itemsellprice"));
  // The width is pinned to the one given in the layout so that long descriptions wrap inside the
  // panel, while the height of 0 sets no fixed limit on the number of lines.
  for (engine::Label* wrapped : {detailLabel_, usedLabel_}) {
    if (wrapped) wrapped->setDimensions(wrapped->getContentSize().width, 0.0f);
  }
  if (sellButton_) {
    sellButton_->setTitle(language("itemsell1"));
    sellButton_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { buyHandle(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (contentList_) {
    // The grid takes its size from the layout's placeholder node and uses this object as both data
    // source and delegate. gridList_ is still empty at the first reload, so no cell is asked for
    // until setItemList has run.
    collection_ = CollectionView::create(this, contentList_->getContentSize());
    collection_->setDirection(engine::ScrollView::Direction::Vertical);
    collection_->setMinSpace(engine::Size(14.0f, 14.0f));
    collection_->setDelegate(this);
    collection_->reloadData();
    contentList_->addChild(collection_);
  }
  // The first tab is selected after the callback and the grid are set up. Moving this up would let
  // the selection happen with no callback in place to load the list.
  if (menuTab_) menuTab_->selectTab(currentTab_);
  setVisible(false);
}

void MyMaterialUI::onSwitchToMySelf(TabEvent* event) {
  if (!menuTab_) return;
  if (event && event->getUserData()) {
    // The event's data is untyped, so whoever sends it must supply at least eight readable bytes.
    // Copying them out avoids relying on their alignment; the second field, the item id, is kept
    // in rememberedItem_ for setItemList to look up once the list is there.
    int32_t fields[2] = {0, 0};
    std::memcpy(fields, event->getUserData(), sizeof fields);
    currentTab_ = static_cast<int16_t>(BackpackInfo::instance(true)->getItemTypeByItemid(fields[1]));
    rememberedItem_ = fields[1];
    menuTab_->selectTab(currentTab_);
  }
  menuTab_->selectTab(currentTab_);
}

void MyMaterialUI::selectMenuWithTabs(const std::vector<int>& tabs, void*) {
  if (tabs.empty() || !menuTab_) return;
  menuTab_->selectTab(tabs.front());
}

void MyMaterialUI::onGetData() {
  // The list of this kind already on its way answers this ask too.
  if (pageRequest_.pending() && askedTab_ == currentTab_) return;
  // A new first page starts the kind afresh; the replies of an earlier kind
  // still on their way are dropped.
  ++generation_;
  // The kind asked for is held apart from currentTab_, so the follow-up pages and the write to the
  // store stay with the kind the request began with.
  askedTab_ = currentTab_;
  page_ = 1;
  pending_.clear();
  sendPage();
}

// Asks for the page numbered page_ of the kind in askedTab_, whose item type is one higher: tab 1
// is asked for as type 2. The generation is captured by value, so the reply carries the number
// that was current when it was asked for.
void MyMaterialUI::sendPage() {
  const uint32_t generation = generation_;
  const std::string body = backpackreplies::inventoryPageBody(askedTab_ + 1, page_);
  pageRequest_.track(Model::RequestWithCallBack(
      this, kListRequest, body, [this, generation](const std::string& reply) { onHaveData(generation, reply); },
      Model::SYNC_NONE));
}

void MyMaterialUI::onHaveData(uint32_t generation, const std::string& reply) {
  // A stale reply returns before pageRequest_.clear(), since the tracker may by now belong to the
  // newer request and clearing it would let a duplicate through.
  if (generation != generation_) return;
  pageRequest_.clear();
  setVisible(true);
  // pending_ grows across pages, so the difference in size is what this reply brought. With 47
  // materials the replies add 20, 20 and 7, and the short third page ends the loop. A reply that
  // cannot be read also ends it: the pages gathered are discarded, the store is left alone and the
  // list is drawn from what it already holds.
  const size_t before = pending_.size();
  if (backpackreplies::readMaterialPage(reply, pending_)) {
    if (backpackreplies::wantsNextInventoryPage(pending_.size() - before, page_)) {
      ++page_;
      sendPage();
      return;
    }
    // The joined entries are turned back into one JSON document because that is the form in which
    // the store takes a list. Writing once, after the last page, keeps a half-read list out of the
    // store.
    rapidjson::Document data;
    readJsonText(backpackreplies::materialPageData(pending_), data, "MyMaterialUI", "the pages read");
    BackpackInfo::instance(true)->setMyMaterialinfo(askedTab_ + 1, data);
  }
  pending_.clear();
  page_ = 1;
  setItemList(currentTab_ + 1);
}

void MyMaterialUI::setItemList(int type) {
  gridList_.clear();
  records_.clear();
  if (listNullTip_) listNullTip_->setVisible(false);
  if (baseNode_) baseNode_->setVisible(true);
  BackpackInfo* backpack = BackpackInfo::instance(true);
  records_ = backpack->getMyMaterialinfoByType(type);
  for (const CFGItem& record : records_) {
    // Materials with a count of 0 or less get no cell, so positions in gridList_ and records_ can
    // differ. If the records have counts 3, 0 and 5, the third record becomes cell 1.
    if (record.count <= 0) continue;
    ItemData entry;
    entry.kind = ItemTypeItem;
    entry.id = record.id;
    entry.showName = false;
    entry.showCount = true;
    entry.count = record.count;
    entry.touchEnabled = true;
    entry.greyed = false;
    entry.useIcon = false;
    gridList_.push_back(entry);
  }
  // Cells are reused across reloads. A pointer kept from the old list could equal the newly
  // selected cell, and collectionItemTouched would then return early and leave the detail panel
  // with the old material.
  selectedCell_ = nullptr;
  // The remembered material among the cells shown: the backpack's own list
  // also holds the materials of count 0, which show no cell.
  selectedIndex_ = 0;
  for (size_t index = 0; index < gridList_.size(); ++index) {
    if (gridList_[index].id == rememberedItem_) {
      selectedIndex_ = static_cast<int>(index);
      break;
    }
  }
  if (collection_) collection_->reloadData();
  const bool empty = gridList_.empty();
  if (listNullTip_) listNullTip_->setVisible(empty);
  for (engine::Node* part : {nameNode_, detailLabelNode_, detailNode_}) {
    if (part) part->setVisible(!empty);
  }
  // The selection follows the reload because the index refers to the new cells. If the remembered
  // material has no cell, the index is still 0 and the first one is chosen.
  if (collection_) collection_->setSelectedAtIndex(selectedIndex_);
}

// Fills the panel from the entry at selectedIndex_. The bounds test covers an empty list as well
// as an index that no longer fits the rebuilt one.
void MyMaterialUI::showDetailInfo() {
  if (gridList_.empty() || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= gridList_.size()) return;
  const ItemData& entry = gridList_[static_cast<size_t>(selectedIndex_)];
  if (detailIcon_) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(numbered("itemicon_%d.png", entry.id))) {
      detailIcon_->setSpriteFrame(frame);
      // The width is read after the new frame is set, as icons may differ in size. One scale
      // serves both axes: a 200 wide icon in a 100 wide box is drawn at 0.5. The width test
      // prevents a division by zero.
      const float width = detailIcon_->getContentSize().width;
      if (sizeNode_ && width > 0.0f) detailIcon_->setScale(sizeNode_->getContentSize().width / width);
    }
  }
  if (nameLabel_) nameLabel_->setString(getItemInfoByType(ItemTypeItem, entry.id, false, false).name);
  if (haveNumLabel_) haveNumLabel_->setString(std::to_string(entry.count));
  if (detailLabel_) detailLabel_->setString(language(numbered("itemdec_%d", entry.id)));
  BackpackInfo* backpack = BackpackInfo::instance(true);
  if (usedLabel_) usedLabel_->setString(backpack->getUsedSoldierName(entry.id));
  const CoinPrice price = backpack->getSellCoinType(entry.id);
  // An item without a sell currency hides the price, its caption and the sell button together, and
  // the method returns before the price is filled in.
  const bool sellable = price.coinType != CoinTypeNone;
  if (coinLabel_) coinLabel_->setVisible(sellable);
  if (costLabel_) costLabel_->setVisible(sellable);
  if (sellButton_) sellButton_->setVisible(sellable);
  if (!sellable) return;
  if (sellButton_) sellButton_->setEnabled(entry.count >= 1);
  if (coinLabel_) {
    _CurrencyLabelData unit;
    unit.kind = 1;
    unit.id = price.coinType;
    unit.amount = price.amount;
    unit.checkEnough = false;
    coinLabel_->setData(unit);
  }
}

void MyMaterialUI::buyHandle(engine::Object*, int) {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= gridList_.size()) return;
  const ItemData& entry = gridList_[static_cast<size_t>(selectedIndex_)];
  // The dialog takes its own copy of the entry, so a later rebuild of gridList_ cannot change the
  // item being sold. The count is passed again as the owned number, which is the upper limit in
  // sell mode.
  if (SellItemUI* dialog = SellItemUI::showUI(entry, entry.count, SellItemUI::kSellMode)) dialog->pushSelfToViewStack();
}

void MyMaterialUI::updateItemList(engine::CustomEvent* event) {
  if (!event || !event->getUserData()) return;
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= gridList_.size()) return;
  const auto* sold = static_cast<const SellItemUI::SoldItemRecord*>(event->getUserData());
  // The id is copied out rather than referenced because setItemList clears gridList_ further down.
  const int32_t id = gridList_[static_cast<size_t>(selectedIndex_)].id;
  const int type = currentTab_ + 1;
  BackpackInfo* backpack = BackpackInfo::instance(true);
  backpack->updateMateriainfoByIdAndType(id, type, sold->count);
  const CoinPrice price = backpack->getSellCoinType(sold->item.id);
  // The product is formed in 64 bits so that a large sale does not overflow: 300 sold at 200 each
  // gives "60000", followed by the currency's text.
  const std::string total = std::to_string(static_cast<int64_t>(sold->count) * price.amount) +
                            LanguageManager::instance(true)->getCoinLanguageByCoinType(static_cast<CoinType>(price.coinType));
  // The store has already been reduced, so this looks at what is left after the sale. If some
  // remains, its id is remembered and setItemList selects it again even if its position has moved;
  // otherwise 0 is stored.
  bool remains = false;
  for (const CFGItem& record : backpack->getMyMaterialinfoByType(type)) {
    if (record.id == id && record.count > 0) remains = true;
  }
  rememberedItem_ = remains ? id : 0;
  const std::string name = getItemInfoByType(ItemTypeItem, id, false, false).name;
  const std::string tip = LanguageManager::instance(true)->getLanguage(
      "sellitemsuccess", std::vector<std::string>{std::to_string(sold->count), name, total});
  MessageTip::addShowNormalTip(tip.c_str(), 1, 2.0f);
  setItemList(type);
}

engine::Size MyMaterialUI::itemSizeForTable(CollectionView*) { return kCellSize; }

CollectionViewItem* MyMaterialUI::CollectionItemAtIndex(CollectionView* view, int index) {
  // A recycled cell is used when there is one of the right class, otherwise a new one is made.
  // setItemData then overwrites whatever a recycled cell showed before.
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem());
  if (!cell) cell = CollectionViewCommonItem::createWithCCB(kCellSize, ItemStyle_NoNameBigCount);
  if (!cell) return nullptr;
  if (index >= 0 && static_cast<size_t>(index) < gridList_.size()) cell->setItemData(gridList_[static_cast<size_t>(index)]);
  return cell;
}

int MyMaterialUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(gridList_.size()); }

// Moves the selected mark from the old cell to the new one and refreshes the panel. The index is
// stored before showDetailInfo is called, since that method reads it to find the entry.
void MyMaterialUI::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(item);
  if (!cell || cell == selectedCell_) return;
  if (selectedCell_) selectedCell_->setSelected(false);
  cell->setSelected(true);
  selectedCell_ = cell;
  selectedIndex_ = cell->getIndex();
  showDetailInfo();
}

engine::Node* MyMaterialUILoader::createNode() const { return engine::createAutoreleased<MyMaterialUI>(); }
