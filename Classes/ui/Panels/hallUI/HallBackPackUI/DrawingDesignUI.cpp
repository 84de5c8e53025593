/*
 * Fills the page from the backpack store, which holds the state of the research, and sends what
 * the player presses. An info reply updates the store and selects a tab; the tab's callback
 * rebuilds the list, the list picks a cell, and the pick fills the details. Replies to research
 * actions and the hall's count-down event write the store first and then go through the same
 * refill. packs_ and cells_ are built together and share one index, on which the selection and the
 * cell code rely.
 */
#include "ui/Panels/hallUI/HallBackPackUI/DrawingDesignUI.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/EfRichText.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TimeLabel.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/ItemInfo.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TimeUtils.h"
#include "foundation/UnitTypeIds.h"
#include "info/BackpackInfo.h"
#include "info/RechargeInfo.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierInfoUI.h"

using friendlook::show;
using friendlook::style;

namespace {

const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kCaption{135, 151, 180};
const engine::Color3B kTabSelected{243, 243, 243};
const engine::Color3B kTabOutline{127, 79, 33};
const engine::Color3B kValue{165, 188, 228};
const engine::Color3B kAttribute{254, 254, 254};
const engine::Color3B kNameShadow{64, 119, 171};
// Serves both as the size told to the collection view and as the size new cells are created with,
// so the two cannot drift apart.
const engine::Size kCellSize{166.0f, 186.0f};
// The position is the tab number: title 0 goes on the button tagged 0, and the same number is what
// setSoldierList asks the backpack for.
constexpr const char* kTabTitles[3] = {"BtnSoldier_1", "BtnSoldier_2", "BtnSoldier_3"};
constexpr const char* kBarFrame = "material_itemDescription_progressBar.png";
constexpr const char* kBackpackSheet = "panel/backpack.plist";
constexpr const char* kDesigningEffect = "DrawingDesignUI_designingEffect/%d.png";
constexpr float kDesigningEffectFrameSeconds = 0.08f;
constexpr int kSoldierKind = 51;
constexpr int kDiamonds = 1;

std::string language(const std::string& key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

void showPrice(CurrencyLabel* label, int32_t coin, int32_t amount) {
  if (!label) return;
  _CurrencyLabelData price;
  price.id = coin;
  price.amount = amount;
  label->setData(price);
}

std::string formatted(const char* pattern, double value) {
  // snprintf cuts a longer text to 31 characters and a terminating zero. With "%.02f" a value of
  // 1.5 becomes "1.50".
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// --- Rules ---

namespace drawingdesign {

int progressPercent(int32_t secondsLeft, int32_t designTime) {
  if (designTime <= 0) return 100;
  // The product is taken in 64 bits because 30,000,000 seconds times 100 no longer fits in 32. The
  // division drops the fraction: 1800 seconds left of 7200 gives 25, and 100 left of 300 gives 33.
  // The figure falls as the research goes on.
  return static_cast<int>(static_cast<int64_t>(secondsLeft) * 100 / designTime);
}

// Works only from the unit and bullet tables and hands back language keys and finished texts, so
// it needs no page. showUnitAttribute translates the keys and puts the texts into labels.
std::optional<Attributes> attributesOf(int32_t unitType) {
  const CFGUnit* unit = CFGUnit::getConfig(unitType);
  if (!unit) return std::nullopt;
  Attributes shown;
  // The prerequisite kind and id columns carry the unit's kind and class here.
  if (unit->needType == 3) {
    shown.categoryKey = "ArmorTy8";
  } else if (unit->needId == unittype::kBarrackLab || unit->needId == unittype::kChariotLab ||
             unit->needId == unittype::kAircommandLab) {
    shown.categoryKey = "ArmorTy7";
  } else {
    shown.categoryKey = "ArmorTy6";
  }
  shown.armourKey = "ArmorTy" + std::to_string(unit->armourType);
  // An id of 0 or less means no such bullet and is not looked up. The null that results becomes a
  // "-" in the damage rows below.
  const CFGBullet* first = unit->airBulletId > 0 ? CFGBullet::getConfig(unit->airBulletId) : nullptr;
  const CFGBullet* second = unit->groundBulletId > 0 ? CFGBullet::getConfig(unit->groundBulletId) : nullptr;
  // The ground bullet decides the splash text whenever the unit has an id for one; the air bullet
  // counts only for units without it. Either a bomb range or a multiple range above 0 is enough.
  const CFGBullet* considered = unit->groundBulletId > 0 ? second : first;
  if (considered && (considered->bombRange > 0 || considered->multipleRange > 0)) shown.splashKey = "BombRange";
  // The order of the six values is fixed by the layout: showUnitAttribute copies value i into the
  // label that onNodeLoaded found under tag i + 11. Ground damage comes first, then air damage,
  // range, hit points, attack interval and speed.
  shown.values[0] = second ? std::to_string(second->damage) : "-";
  shown.values[1] = first ? std::to_string(first->damage) : "-";
  // A minimum range of 2 with a maximum of 8 reads "2-8"; without a minimum it is just "8".
  shown.values[2] = unit->minRange > 0 ? std::to_string(unit->minRange) + "-" + std::to_string(unit->maxRange)
                                       : std::to_string(unit->maxRange);
  shown.values[3] = std::to_string(unit->hp);
  // The interval comes from the ground bullet if it was found, else from the air bullet; a unit
  // with neither shows "-".
  const CFGBullet* last = second ? second : first;
  shown.values[4] = last ? formatted("%.02f", last->attackInterval) : "-";
  shown.values[5] = formatted("%.02f", unit->speed);
  return shown;
}

}  // namespace drawingdesign

// --- The page ---

DrawingDesignUI* DrawingDesignUI::showUI(const engine::Size& size, int32_t drawingId) {
  auto* page = dynamic_cast<DrawingDesignUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new DrawingDesignUILoader(), size));
  // The drawing is only remembered here. It takes effect once an info reply arrives and onHaveData
  // looks for its tab, and then in setSoldierList, which selects it.
  if (page) page->targetDrawingId_ = drawingId;
  return page;
}

DrawingDesignUI::DrawingDesignUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  // Listening starts in the constructor, before the layout nodes are bound and before a reply has
  // come, so timeCount has to cope with a page that is still empty.
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      HallNetWork::kDesignTimeEvent, [this](engine::CustomEvent* event) { timeCount(event); }));
}

// The strings are the names used in the layout file, so spellings such as "soildier_tab" must stay
// in step with it. A field whose name does not turn up keeps its null, which is why later code
// tests the nodes before use.
bool DrawingDesignUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_baseNode", engine::Node, m_baseNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "content_list", engine::Node, m_contentList);
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, m_menuTab);
  // The array position given here becomes the tab number: onNodeLoaded tags, titles and pushes the
  // buttons in this order.
  IV_LAYOUT_ASSIGN_MEMBER(this, "soildier_tab", BaseButton, m_tabButtons[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "chariot_tab", BaseButton, m_tabButtons[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "aircommand_tab", BaseButton, m_tabButtons[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_node", engine::Node, m_detailNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_icon", engine::Sprite, m_detailIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_name_label", engine::Label, m_detailName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_cost_label", engine::Label, m_costCaption);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_time_label", engine::Label, m_timeCaption);
  IV_LAYOUT_ASSIGN_MEMBER(this, "retain_time_label", engine::Label, m_retainCaption);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailTip", engine::Label, m_detailTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "start_btn", ControlButtonBase, m_startBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "detail_label_node", engine::Node, m_detailLabelNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "jiasu_node", engine::Node, m_jiasuNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "namenode", engine::Node, m_nameNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressBarNode", engine::Node, m_progressBarNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLightNode", engine::Node, m_progressLightNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLight", engine::Sprite, m_progressLight);
  IV_LAYOUT_ASSIGN_MEMBER(this, "cancel_btn", ControlButtonBase, m_cancelBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "jiasu_btn", ControlButtonBase, m_jiasuBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailsBtn", ControlButtonBase, m_detailsBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "jiasu_m_coinLabel", CurrencyLabel, m_jiasuCoinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeLabel", TimeLabel, m_timeLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_EfRichTextNode", engine::Node, m_richTextNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_labelsNode", engine::Node, m_labelsNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attribute1", engine::Label, m_attributes[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attribute2", engine::Label, m_attributes[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attribute3", engine::Label, m_attributes[2]);
  return false;
}

void DrawingDesignUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  show(m_baseNode, false);
  show(m_detailNode, false);
  show(m_progressLight, false);
  // The page stays hidden until onHaveData shows it, so the player does not see the layout's raw
  // contents while the request is on its way.
  setVisible(false);
  if (m_menuTab) {
    m_menuTab->setButtonLayout(static_cast<TabView::TileLayout>(2), engine::Vec2(0.0f, 0.0f));
    const engine::FontDefinition normal = createStrokeByArgs(34, kCaption, false, kBlack, false);
    const engine::FontDefinition selected = createStrokeByArgs(34, kTabSelected, true, kTabOutline, false);
    for (int i = 0; i < 3; ++i) {
      BaseButton* button = m_tabButtons[i];
      if (!button) continue;
      button->setTag(i);
      button->setMode(1);
      if (button->getLabel()) button->getLabel()->setString(language(kTabTitles[i]));
      button->setLabelFontDefinition(normal, selected, false, false, kBlack, kBlack, 0);
      m_menuTab->pushCell(button, nullptr);
    }
    // This is where a tab change refills the list. onHaveData and the end of a count-down on
    // another tab only call selectTab and leave the filling to this callback, so it must keep
    // calling setSoldierList.
    m_menuTab->setSwitchCallBack([this](int32_t, int32_t newId) {
      currentTab_ = static_cast<int16_t>(newId);
      setSoldierList(currentTab_);
    });
  }
  if (m_listNullTip) m_listNullTip->setString(language("hallBackPack_tip"));
  const std::pair<engine::Label*, const char*> captions[] = {
      {m_costCaption, "common_castLabel"}, {m_timeCaption, "common_timeLabel"}, {m_retainCaption, "common_retainLabel"}};
  for (const auto& [label, key] : captions) {
    if (!label) continue;
    label->setString(language(key));
    style(label, 30, kCaption);
  }
  friendlook::setButton(m_startBtn, "DrawingDesignUI_startResearch", friendlook::kDarkShadow, [this] { startDesignHandle(); });
  friendlook::setButton(m_detailsBtn, "DrawingDesignUI_detailsBtn", friendlook::kDarkShadow, [this] { toTouchDetailsButton(); });
  friendlook::setButton(m_cancelBtn, "common_cancelLabel", friendlook::kDarkShadow, [this] { toTouchCancel(); });
  friendlook::setButton(m_jiasuBtn, "common_quickenLabel", friendlook::kDarkShadow, [this] { toTouchQuicken(); });
  // Without the list node no collection view is made and collection_ stays null; selectIndex and
  // setSoldierList then skip the view but still keep the selection and the details going.
  if (m_contentList) {
    collection_ = CollectionView::create(this, m_contentList->getContentSize());
    collection_->setDirection(engine::ScrollView::Direction::Vertical);
    collection_->setMinSpace(engine::Size(14.0f, 14.0f));
    collection_->setDelegate(this);
    m_contentList->addChild(collection_);
  }
  // Captions carry the tags 1 to 6 and their values 11 to 16. For i = 2 that is caption 3 and
  // value 13, with the text key ending in "effectLabel2", which is the range row of attributesOf.
  for (int i = 0; i < 6 && m_labelsNode; ++i) {
    auto* caption = dynamic_cast<engine::Label*>(m_labelsNode->getChildByTag(i + 1));
    m_values[i] = dynamic_cast<engine::Label*>(m_labelsNode->getChildByTag(i + 11));
    if (caption) caption->setString(language("DrawingDesignUI_effectLabel" + std::to_string(i)));
    style(caption, 28, kValue);
    style(m_values[i], 28, kValue);
  }
  if (m_detailTip) {
    m_detailTip->setString(language("DrawingDesignUI_detailTip"));
    style(m_detailTip, 24, kValue);
  }
  for (engine::Label* attribute : m_attributes) style(attribute, 24, kAttribute, true, kBlack);
}

// Sends without the research gate, so the page can be refreshed while a start, hasten or cancel is
// still under way. The member pointer lets callers name the reply handler without writing a lambda
// each time.
void DrawingDesignUI::request(const char* func, const std::string& body,
                              void (DrawingDesignUI::*handler)(const std::string&)) {
  Model::RequestWithCallBack(
      this, func, body, [this, handler](const std::string& reply) { (this->*handler)(reply); }, Model::SYNC_NONE);
}

void DrawingDesignUI::act(const char* func, const std::string& body,
                          void (DrawingDesignUI::*handler)(const std::string&)) {
  researchGate_.send(this, func, body, [this, handler](const std::string& reply) { (this->*handler)(reply); });
}

// The event's data is read as two 32-bit numbers, of which the second is the drawing: {1, 305}
// sets the target to 305. A sender must therefore supply at least 8 bytes. Without data the
// earlier target stays, for instance the one given to showUI.
void DrawingDesignUI::onSwitchToMySelf(TabEvent* event) {
  if (event && event->getUserData()) {
    int32_t fields[2] = {0, 0};
    std::memcpy(fields, event->getUserData(), sizeof fields);
    targetDrawingId_ = fields[1];
  }
  request(kInfoRequest, "{}", &DrawingDesignUI::onHaveData);
}

void DrawingDesignUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  // Here the drawing is the first number of the data, unlike in onSwitchToMySelf, and only 4 bytes
  // are read.
  if (data) {
    int32_t first = 0;
    std::memcpy(&first, data, sizeof first);
    targetDrawingId_ = first;
  }
  if (!tabs.empty() && m_menuTab) {
    // The tab is selected at once from what the backpack already holds. When the reply comes,
    // onHaveData chooses again, starting from this tab if no drawing is targeted.
    currentTab_ = static_cast<int16_t>(tabs.front());
    m_menuTab->selectTab(tabs.front());
  }
  request(kInfoRequest, "{}", &DrawingDesignUI::onHaveData);
}

void DrawingDesignUI::onHaveData(const std::string& reply) {
  // Done before the reply is looked at: if it cannot be read, the page still appears, with the
  // backpack's earlier contents.
  setVisible(true);
  BackpackInfo* backpack = BackpackInfo::instance(true);
  rapidjson::Document document;
  if (readJsonText(reply, document, kClassName, "reply to \"20003\"") && document.IsObject()) {
    const auto data = document.FindMember("data");
    if (data != document.MemberEnd() && data->value.IsObject()) backpack->setDrawinginfo(data->value);
  }
  // Passes the store's time on to the hall, so its count-down runs from the figure of the latest
  // reply. With no research running the hall is left alone.
  if (backpack->getDesignDrawingId() > 0) {
    HallNetWork::instance(true)->setDrawDesinginginfo(backpack->getDesignDrawingId(), backpack->getDesignTimeLeft());
  }
  // A targeted drawing decides the tab by itself. Otherwise the backpack is asked where to go,
  // given the current tab.
  const int16_t tab = targetDrawingId_ == 0 ? backpack->gotowhichTab(currentTab_) : backpack->getTabIndexBy(targetDrawingId_);
  currentTab_ = tab;
  if (m_menuTab) m_menuTab->selectTab(tab);
}

// Rebuilds the list of one tab and picks what to select. Reads the running research from the
// backpack, so callers must update the store before they come here.
void DrawingDesignUI::setSoldierList(int16_t tab) {
  BackpackInfo* backpack = BackpackInfo::instance(true);
  packs_ = backpack->GetSoldierByType(tab);
  cells_.clear();
  // One cell per pack in the same order. CollectionItemAtIndex dresses a cell from cells_ and
  // checks its drawing in packs_ under the same index, so neither may be sorted or filtered alone.
  for (const CFGUnitPack& pack : packs_) {
    ItemData cell;
    cell.kind = static_cast<ItemType>(kSoldierKind);
    cell.id = pack.unitType;
    cell.showName = true;
    cell.showCount = false;
    cell.touchEnabled = true;
    cell.useIcon = true;
    cells_.push_back(cell);
  }
  show(m_listNullTip, false);
  show(m_baseNode, true);
  show(m_nameNode, true);
  // Must be cleared before the reload: CollectionItemAtIndex sets it again when it hands out the
  // selected cell, and clearing it afterwards would lose that cell. It also keeps a touch from
  // reaching a cell of the old list.
  selectedCell_ = nullptr;
  if (collection_) collection_->reloadData();
  // With nothing to select the function ends here and selectedIndex_ keeps its old value. The
  // handlers that index packs_ therefore test the range themselves.
  if (packs_.empty()) {
    show(m_detailNode, false);
    show(m_listNullTip, true);
    return;
  }
  show(m_detailNode, true);
  const int32_t designing = backpack->getDesignDrawingId();
  int running = 0;
  for (size_t i = 0; i < packs_.size(); ++i) {
    if (packs_[i].drawingId == designing) running = static_cast<int>(i);
  }
  // With no research running the targeted drawing is selected if this tab has it, else the first.
  // A target found at position 2 gives index 2; one that is not in the list leaves 0.
  if (designing <= 0) {
    int index = 0;
    for (size_t i = 0; i < packs_.size(); ++i) {
      if (targetDrawingId_ != 0 && packs_[i].drawingId == targetDrawingId_) index = static_cast<int>(i);
    }
    selectIndex(index);
    return;
  }
  // running is also 0 when nothing matched, so it cannot tell whether the research belongs here.
  // The pack's own tab settles that.
  const CFGUnitPack* runningPack = backpack->GetCfgByDrawingId(designing);
  if (runningPack && runningPack->getTab() == currentTab_) {
    selectIndex(running);
  } else {
    // A research on another tab: the shown one's details stay on its first design.
    selectIndex(0);
  }
}

void DrawingDesignUI::selectIndex(int index) {
  // An index outside the list leaves the old selection as it was. Otherwise the fields are set
  // first, because showDetailInfo reads them and takes no arguments.
  if (index < 0 || static_cast<size_t>(index) >= packs_.size()) return;
  selectedIndex_ = index;
  selectedDrawingId_ = packs_[static_cast<size_t>(index)].drawingId;
  if (collection_) collection_->setSelectedAtIndex(index);
  showDetailInfo();
}

engine::Size DrawingDesignUI::itemSizeForTable(CollectionView*) { return kCellSize; }

int DrawingDesignUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(cells_.size()); }

CollectionViewItem* DrawingDesignUI::CollectionItemAtIndex(CollectionView* view, int index) {
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem());
  if (!cell) cell = CollectionViewCommonItem::createWithCCB(kCellSize, ItemStyle_SoldierHaveName);
  // For an index outside the list the cell is returned without data, so that cells_ and packs_ are
  // not read past their end.
  if (!cell || index < 0 || static_cast<size_t>(index) >= cells_.size()) return cell;
  cell->setItemData(cells_[static_cast<size_t>(index)]);
  const int32_t designing = BackpackInfo::instance(true)->getDesignDrawingId();
  // While a research runs only its own design's cell stays in colour and
  // plays the designing effect; a reused cell that played it stops.
  const bool running = designing > 0 && packs_[static_cast<size_t>(index)].drawingId == designing;
  setNodeSpriteGray(cell, designing > 0 && !running);
  if (engine::Sprite* effect = cell->getEffectSprite()) {
    if (running) {
      showDrawingDesignEffect(effect);
    } else {
      effect->stopAllActions();
    }
    effect->setVisible(running);
  }
  // Set for selected and unselected cells alike, since a reused cell may still be marked from its
  // former place.
  cell->setSelected(index == selectedIndex_);
  if (index == selectedIndex_) selectedCell_ = cell;
  return cell;
}

void DrawingDesignUI::showDrawingDesignEffect(engine::Sprite* sprite) {
  if (!sprite) return;
  sprite->stopAllActions();
  // If the frames give no action, the sprite just stays without an animation.
  if (engine::RepeatForever* loop = ActionFactory::createRepeatForever(kBackpackSheet, kDesigningEffect,
                                                                       kDesigningEffectFrameSeconds, 0.0f)) {
    sprite->runAction(loop);
  }
}

void DrawingDesignUI::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(item);
  if (!cell) return;
  const int index = item->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= packs_.size()) return;
  // The old mark is removed through the remembered pointer, with no reload. selectedIndex_ is
  // updated as well, so cells handed out later by CollectionItemAtIndex carry the right mark.
  if (selectedCell_ && selectedCell_ != cell) selectedCell_->setSelected(false);
  cell->setSelected(true);
  selectedCell_ = cell;
  selectedIndex_ = index;
  selectedDrawingId_ = packs_[static_cast<size_t>(index)].drawingId;
  showDetailInfo();
}

// Shows one of two views for the selected design: progress, time left and hasten price if it is
// the one being researched, otherwise its cost and research time. Called again after each
// selection, and safe to repeat because the bar and the time text are created only once.
void DrawingDesignUI::showDetailInfo() {
  if (packs_.empty() || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= packs_.size()) return;
  const CFGUnitPack& pack = packs_[static_cast<size_t>(selectedIndex_)];
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kBackpackSheet);
  if (m_detailIcon) m_detailIcon->setSpriteFrame(getItemInfoByType(ItemTypeItem, selectedDrawingId_, false, false).icon);
  if (m_detailName) {
    m_detailName->setString(LanguageManager::instance(true)->getSoldiersLanguageByUnitType(pack.unitType));
    style(m_detailName, 30, kTabSelected, true, kNameShadow);
  }
  showUnitAttribute(pack.unitType);
  BackpackInfo* backpack = BackpackInfo::instance(true);
  const int32_t designing = backpack->getDesignDrawingId();
  // Grey as soon as there is any research, not just one on the selected design. startDesignHandle
  // tests the same condition and answers with a tip.
  if (m_startBtn) m_startBtn->setGreyState(designing > 0);
  if (designing > 0 && pack.drawingId == designing) {
    show(m_jiasuNode, true);
    show(m_detailLabelNode, false);
    if (!progressBar_ && m_progressBarNode) {
      engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(kBarFrame);
      // A missing frame is replaced by an empty sprite, so the timer still gets a sprite to work
      // with and the rest of the page goes on.
      if (!bar) bar = engine::Sprite::create();
      progressBar_ = engine::ProgressTimer::create(bar);
      if (progressBar_) {
        progressBar_->setType(engine::ProgressTimer::Type::Bar);
        // A midpoint at x 0 and a change rate along x alone make the bar extend from its left edge
        // while its height stays whole.
        progressBar_->setMidpoint(engine::Vec2(0.0f, 0.0f));
        progressBar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        progressBar_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        progressBar_->setPosition(engine::Vec2(0.0f, 0.0f));
        m_progressBarNode->addChild(progressBar_);
      }
    }
    const int percent = drawingdesign::progressPercent(backpack->getDesignTimeLeft(), pack.designTime);
    if (progressBar_) progressBar_->setPercentage(static_cast<float>(percent));
    if (m_progressLight && m_progressLight->getParent()) {
      show(m_progressLight, true);
      // The light sits at the end of the bar: at 25 percent in a parent 400 wide it is placed at x
      // 100. The bar and the light are set here, while timeCount renews only the text and the
      // price.
      m_progressLight->setPositionX(m_progressLight->getParent()->getContentSize().width * static_cast<float>(percent) /
                                    100.0f);
    }
    // Made the first time a running research is shown and then kept. timeCount writes into the
    // same text and skips it while it does not exist.
    if (!timeText_ && m_richTextNode) {
      timeText_ = EfRichText::create();
      timeText_->setContentSize(m_richTextNode->getContentSize());
      timeText_->setDimension(m_richTextNode->getContentSize());
      m_richTextNode->addChild(timeText_);
    }
    if (timeText_) {
      timeText_->setString(TimeUtils::Util_getTimeToDayHourMin(backpack->getDesignTimeLeft(), true));
      timeText_->commitSetting();
    }
    showPrice(m_jiasuCoinLabel, kDiamonds, RechargeInfo::instance(true)->getSpeedUpCostBySec(backpack->getDesignTimeLeft()));
  } else {
    show(m_jiasuNode, false);
    show(m_progressLight, false);
    show(m_detailLabelNode, true);
    showPrice(m_coinLabel, pack.designCoinType, pack.designCost);
    if (m_timeLabel) m_timeLabel->setTime(pack.designTime);
  }
}

void DrawingDesignUI::showUnitAttribute(int32_t unitType) {
  const std::optional<drawingdesign::Attributes> shown = drawingdesign::attributesOf(unitType);
  // For a unit type that is not in the table the labels keep what they showed before.
  if (!shown) return;
  if (m_attributes[0]) m_attributes[0]->setString(language(shown->categoryKey));
  if (m_attributes[1]) m_attributes[1]->setString(language(shown->armourKey));
  if (m_attributes[2]) {
    if (!shown->splashKey.empty()) m_attributes[2]->setString(language(shown->splashKey));
    // The parent is hidden rather than the label, so whatever else the row holds goes with it. The
    // old text can stay, since it is out of sight.
    show(m_attributes[2]->getParent(), !shown->splashKey.empty());
  }
  for (int i = 0; i < 6; ++i) {
    if (m_values[i]) m_values[i]->setString(shown->values[i]);
  }
}

// --- Research ---

void DrawingDesignUI::startDesignHandle() {
  if (researchGate_.pending()) return;
  BackpackInfo* backpack = BackpackInfo::instance(true);
  // Only one research may run, so a second start ends in a tip naming the running design. The
  // drawing id doubles as the item type for that name.
  if (backpack->getDesignDrawingId() > 0) {
    const std::string name = LanguageManager::instance(true)->getItemLanguageByItemType(backpack->getDesignDrawingId());
    MessageTip::addShowErrorTip(language("DrawingDesignUI_designingTip", {name}).c_str(), 1, 2.0f);
    return;
  }
  if (packs_.empty() || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= packs_.size()) return;
  const CFGUnitPack& pack = packs_[static_cast<size_t>(selectedIndex_)];
  // The request has two ways out: at once when the currency suffices, or through the callback
  // handed to the currency check.
  if (PopUpViewManager::haveEnoughCurrency(pack.designCoinType, pack.designCost, true,
                                           [this] { toRequestDrawingDesign(); })) {
    toRequestDrawingDesign();
  }
}

void DrawingDesignUI::toRequestDrawingDesign() {
  // A selected drawing of 305 is sent as {"I":305}.
  act(kStartRequest, "{\"I\":" + std::to_string(selectedDrawingId_) + "}", &DrawingDesignUI::onDrawingDesign);
}

void DrawingDesignUI::onDrawingDesign(const std::string& reply) {
  SoundManager::instance(true)->playSystemSound("drawingDesignStart", kSoundTypeHallEffect, 0, false);
  BackpackInfo* backpack = BackpackInfo::instance(true);
  // The store is written before setSoldierList, which reads it to grey the other cells and select
  // the running one. If the reply holds no seconds, the time left in the store is not touched.
  backpack->setDesignDrawingId(selectedDrawingId_);
  if (const std::optional<int32_t> seconds = backpackreplies::readDesignStart(reply)) backpack->setDesignTimeLeft(*seconds);
  setSoldierList(currentTab_);
  HallNetWork::instance(true)->setDrawDesinginginfo(selectedDrawingId_, backpack->getDesignTimeLeft());
}

void DrawingDesignUI::timeCount(engine::CustomEvent* event) {
  // The cast is unchecked, so whoever sends this event must attach a HallNetWork::DesignTime or
  // nothing.
  const auto* time = event ? static_cast<const HallNetWork::DesignTime*>(event->getUserData()) : nullptr;
  if (!time) return;
  BackpackInfo* backpack = BackpackInfo::instance(true);
  backpack->setDesignTimeLeft(time->secondsLeft);
  if (time->secondsLeft <= 0) {
    // The drawing must be added before the id is set to 0, as the id is what says which drawing
    // was finished. The tab is asked for after both, so the choice sees the new state.
    backpack->addHaveDrawing(backpack->getDesignDrawingId());
    backpack->setDesignDrawingId(0);
    const int16_t tab = backpack->gotowhichTab(currentTab_);
    // On the same tab the list is refilled directly; for another one selectTab leaves that to the
    // switch callback.
    if (tab == currentTab_) {
      setSoldierList(currentTab_);
    } else {
      currentTab_ = tab;
      if (m_menuTab) m_menuTab->selectTab(tab);
    }
    return;
  }
  if (timeText_) {
    timeText_->setString(TimeUtils::Util_getTimeToDayHourMin(time->secondsLeft, true));
    timeText_->commitSetting();
  }
  showPrice(m_jiasuCoinLabel, kDiamonds, RechargeInfo::instance(true)->getSpeedUpCostBySec(time->secondsLeft));
}

void DrawingDesignUI::toTouchQuicken() {
  const int32_t designing = BackpackInfo::instance(true)->getDesignDrawingId();
  if (designing <= 0 || researchGate_.pending()) return;
  // Sends the running design, not the selected one, which may differ.
  act(kHastenRequest, "{\"I\":" + std::to_string(designing) + "}", &DrawingDesignUI::onQuickenDrawingDesign);
}

void DrawingDesignUI::onQuickenDrawingDesign(const std::string& reply) {
  SoundManager::instance(true)->playSystemSound("technologyQuick", kSoundTypeHallEffect, 0, false);
  RedPointInfo* dots = RedPointInfo::instance(true);
  // The red point follows the reply both ways: a notice opens it, and no notice closes one that
  // was open.
  if (backpackreplies::readHastenHasNotice(reply)) {
    dots->openRedPoint(HallNetWork::kDesignPoint);
  } else {
    dots->closeRedPoint(HallNetWork::kDesignPoint);
  }
  // Has to come before endResearch, which clears the id read here.
  BackpackInfo::instance(true)->addHaveDrawing(BackpackInfo::instance(true)->getDesignDrawingId());
  endResearch();
}

void DrawingDesignUI::toTouchCancel() {
  if (BackpackInfo::instance(true)->getDesignDrawingId() <= 0 || researchGate_.pending()) return;
  _MsgData box;
  box.content = language("DrawingDesignUI_cancelTip");
  box.contentStyle = createStrokeByArgs(35, engine::Color3B{194, 212, 234}, false, kBlack, false);
  box.okText = language("common_determineBtn");
  // Nothing is sent until the player confirms, and the id is read from the store at that moment,
  // not when the box opens.
  box.okCallback = [this] {
    act(kCancelRequest, "{\"I\":" + std::to_string(BackpackInfo::instance(true)->getDesignDrawingId()) + "}",
        &DrawingDesignUI::onCancelDrawingDesign);
  };
  PopUpViewManager::showMessage(box);
}

// The reply's text is not read. Unlike hastening, cancelling adds no drawing.
void DrawingDesignUI::onCancelDrawingDesign(const std::string&) { endResearch(); }

void DrawingDesignUI::endResearch() {
  BackpackInfo* backpack = BackpackInfo::instance(true);
  // Both store values go to 0 before the refill, so the cells come back in colour and the details
  // show cost and time again. The zeros given to the hall tell it that no design is running.
  backpack->setDesignDrawingId(0);
  backpack->setDesignTimeLeft(0);
  HallNetWork::instance(true)->setDrawDesinginginfo(0, 0);
  setSoldierList(currentTab_);
}

void DrawingDesignUI::toTouchDetailsButton() {
  if (packs_.empty() || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= packs_.size()) return;
  SoldierInfoUI* info = SoldierInfoUI::showUI();
  if (!info) return;
  // The unit is set before the view goes on the stack, so it is already filled in when it is
  // pushed.
  info->setUnitType(packs_[static_cast<size_t>(selectedIndex_)].unitType, false, true);
  info->pushSelfToViewStack();
}

engine::Node* DrawingDesignUILoader::createNode() const { return engine::createAutoreleased<DrawingDesignUI>(); }
