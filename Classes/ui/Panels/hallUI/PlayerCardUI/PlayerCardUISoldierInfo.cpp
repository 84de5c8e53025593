/*
 * Runs the units page from opening to filled grid. showUI loads the layout and stores whose units
 * to ask for, while onNodeLoaded puts an empty, fully configured grid into the content node.
 * Selecting the tab sends the request, and onUnitsReply turns the ids found by readUnitIds into
 * items kept in unitItems_ and then into card data for the grid. The ids must be in place before
 * the tab is selected, because the request body is built from them at that moment.
 */
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"

#include <cstdint>
#include <cstdlib>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/JsonReader.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/CFGUnit.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierList.h"

PlayerCardUISoldierInfo* PlayerCardUISoldierInfo::showUI(long long playerId, int serverId, const engine::Size& size) {
  auto* page = dynamic_cast<PlayerCardUISoldierInfo*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new PlayerCardUISoldierInfoLoader(), size));
  if (!page) return nullptr;
  // The ids are stored only after loading has returned the page, so code run during loading must
  // not depend on them.
  page->playerId_ = playerId;
  page->serverId_ = serverId;
  return page;
}

// The division is cut to whole cards: a width of 1100 holds 1100 / 330 = 3 columns, and a width of
// 200 still gives 1.
int PlayerCardUISoldierInfo::columnsFor(float width) {
  const int columns = static_cast<int>(width / kCellWidth);
  return columns < 1 ? 1 : columns;
}

float PlayerCardUISoldierInfo::columnGapFor(float width, int columns) {
  if (columns <= 1) return 0.0f;
  // The gap is cut to whole units so that the columns never outgrow the width: 1100 with 3 columns
  // leaves 110 for 2 gaps, 55 each.
  return static_cast<float>(static_cast<int>((width - static_cast<float>(columns) * kCellWidth) /
                                             static_cast<float>(columns - 1)));
}

bool PlayerCardUISoldierInfo::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "content_node", engine::Node, contentNode_);
  return false;
}

void PlayerCardUISoldierInfo::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!contentNode_) return;
  soldierList_ = PlayerCardUISoldierList::create();
  if (!soldierList_) return;
  const float width = contentNode_->getContentSize().width;
  soldierList_->setListSize(contentNode_->getContentSize());
  soldierList_->setCellSize({kCellWidth, kCellHeight});
  // Style, cell size and columns are read when the grid builds its cards, so they are set here,
  // before any reply can deliver data. No callback is set, which makes the grid build its cards
  // with touch switched off.
  soldierList_->setTitleLabelStyle(createStrokeByArgs(35, {158, 184, 209}, false, {0, 0, 0}, false));
  const int columns = columnsFor(width);
  soldierList_->setColumns(columns);
  soldierList_->setItemsSpacing(kRowSpacing, columnGapFor(width, columns));
  soldierList_->setSelectState(false);
  contentNode_->addChild(soldierList_);
}

void PlayerCardUISoldierInfo::onSwitchToMySelf(TabEvent*) {
  const std::string body = "{\"PID\":" + std::to_string(playerId_) + ",\"SID\":" + std::to_string(serverId_) + "}";
  Model::RequestWithCallBack(
      this, kRequest, body, [this](const std::string& reply) { onUnitsReply(reply); }, Model::SYNC_NONE);
}

std::vector<int32_t> PlayerCardUISoldierInfo::readUnitIds(const std::string& reply) {
  std::vector<int32_t> ids;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return ids;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  const rapidjson::Value* list = data ? jsonArrayMember(*data, "L") : nullptr;
  if (!list) return ids;
  for (const rapidjson::Value& entry : list->GetArray()) {
    // The leading decimal number of the text, kept inside 32 bits; 0 without one.
    long long id = entry.IsString() ? std::strtoll(entry.GetString(), nullptr, 10) : 0;
    // An id outside 32 bits becomes 0 instead of being cut to some other unit's id: "5000000000"
    // gives 0, "22002x" gives 22002. The entry is still added, so the result keeps the length and
    // order of the list.
    if (id > INT32_MAX || id < INT32_MIN) id = 0;
    ids.push_back(static_cast<int32_t>(id));
  }
  return ids;
}

void PlayerCardUISoldierInfo::onUnitsReply(const std::string& reply) {
  std::vector<ItemData> items;
  LanguageManager* language = LanguageManager::instance(true);
  for (int32_t id : readUnitIds(reply)) {
    ItemData item;
    item.kind = ItemTypeSoldier;
    item.id = id;
    item.showName = true;
    item.text = language->getSoldiersLanguageByUnitType(id);
    item.count = 0;
    items.push_back(item);
  }
  unitItems_ = std::move(items);
  // The items are kept even without a grid; only the display is skipped. A reply without units
  // passes an empty vector on, which empties the grid.
  if (!soldierList_) return;
  CFGUnit::load(false);
  std::vector<PlayerCardUISoldierCellData> cells;
  for (const ItemData& item : unitItems_) {
    PlayerCardUISoldierCellData cell;
    cell.unitId = item.id;
    cell.title = item.text;
    // A unit without a table row shows no badge.
    const CFGUnit* row = CFGUnit::getConfig(item.id);
    cell.type = row ? row->buildingType : 0;
    cells.push_back(cell);
  }
  soldierList_->setSoldierData(std::move(cells));
}

engine::Node* PlayerCardUISoldierInfoLoader::createNode() const {
  return engine::createAutoreleased<PlayerCardUISoldierInfo>();
}
