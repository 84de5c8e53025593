// Arbitrary text as an award list, as the backpack's inventory and drawing
// replies (an inventory page read and joined with the next, a drawing
// design's start and hasten), and as the box replies (luck-draw list and
// draw, supply box): the readers never crash, the award text is built for whatever was read, every
// backpack query over what a reply left behaves, and a box reply yields no
// more rewards than its text could hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/LanguageManager.h"
#include "info/BackpackInfo.h"
#include "info/BattleLuckDrawInfo.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"
#include "ui/Panels/hallUI/HallBackPackUI/BoxOpeningReplies.h"
#include "support/WithinBound.h"

namespace {

CFGItem itemRow(int id, int kind, int buyDiamond, int sellGold) {
  CFGItem row;
  row.id = id;
  row.kind = kind;
  row.buyDiamond = buyDiamond;
  row.sellGold = sellGold;
  return row;
}

CFGUnitPack packRow(int unitType, int drawingId, int material, int tabBuilding) {
  CFGUnitPack row;
  row.unitType = unitType;
  row.drawingId = drawingId;
  row.material1Id = material;
  row.packTab = tabBuilding;
  return row;
}

// The tables the readers look items and packs up in, held in memory.
void setUpTables() {
  CFGItem::array = {itemRow(30001, 3, 0, 9), itemRow(30002, 3, 15, 0), itemRow(40001, 2, 0, 0), itemRow(1, 1, 0, 0)};
  CFGItem::loaded = true;
  CFGUnitPack::array = {packRow(21001, 40001, 30001, 11003), packRow(22001, 40002, 30002, 11004),
                        packRow(23001, 40003, 30001, 11005)};
  CFGUnitPack::loaded = true;
  LanguageManager::instance(true)->loadPackText(
      "awardFormat,{S0}x{S1},\nitemConnectionSymbol,+,\nusedsoldier,used by ,\nitemName_30001,steel,\n"
      "Unit_Name_21001,rifleman,\ncommonCoin_3,gold,\n");
}

void exerciseBackpack(const rapidjson::Value& data) {
  BackpackInfo& backpack = *BackpackInfo::instance(true);
  backpack.setMyMaterialinfo(1, data);
  backpack.setDrawinginfo(data);
  for (const CFGItem& row : backpack.getMyMaterialinfoByType(1)) {
    backpack.getIndexByIdAndType(row.id, 1);
    backpack.getUsedSoldierName(row.id);
    backpack.updateMateriainfoByIdAndType(row.id, 1, 1);
  }
  for (int16_t tab = -1; tab <= 3; ++tab) {
    const std::vector<CFGUnitPack> offered = backpack.GetSoldierByType(tab);
    if (offered.size() > backpack.getPacks().size()) abort();
    backpack.gotowhichTab(tab);
  }
  const int16_t shown = backpack.gotowhichTab(0);
  if (shown < 0 || shown > 2) abort();
  backpack.getTabIndexBy(backpack.getDesignDrawingId());
  for (const int32_t drawing : backpack.getOwnedDrawings()) backpack.addHaveDrawing(drawing);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  setUpTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CommonAwardInfo> awards;
  getCommonAwardInfoByJson(text, awards);
  if (awards.size() > size) abort();
  getAwardItemText(text);

  BattleLuckDrawInfo& boxes = *BattleLuckDrawInfo::instance(true);
  boxreplies::readLuckBoxList(text, boxes);
  for (int index = 0; boxes.hasData(index); ++index) {
    fuzzsupport::requireWithin(boxes.getInfoByIndex(index).countText, BattleLuckDrawInfo::kCountTextBound);
  }
  for (int index = 0; boxes.hasData(index); ++index) boxes.changeDrawCount(boxes.getInfoByIndex(index).boxId, "1");
  const boxreplies::LuckDraw draw = boxreplies::readLuckDraw(text);
  if (draw.items.size() > size || (!draw.hasData && (draw.hasBoxId || !draw.items.empty()))) abort();
  fuzzsupport::requireWithin(draw.countText, BattleLuckDrawInfo::kCountTextBound);
  if (draw.hasBoxId) boxes.changeDrawCount(draw.boxId, draw.countText);
  const boxreplies::SupplyBox supply = boxreplies::readSupplyBox(text);
  if (supply.rewards.size() > size || (!supply.hasData && !supply.rewards.empty())) abort();
  fuzzsupport::requireWithin(supply.content, kStatusTextBound);

  // An inventory page: no more entries than the text could hold, and the
  // joined list the store reads gives back the same entries.
  std::vector<backpackreplies::MaterialEntry> materials;
  if (backpackreplies::readMaterialPage(text, materials)) {
    if (materials.size() > size) abort();
    const std::string joined = R"({"data":)" + backpackreplies::materialPageData(materials) + "}";
    std::vector<backpackreplies::MaterialEntry> again;
    if (!backpackreplies::readMaterialPage(joined, again) || again.size() != materials.size()) abort();
    for (size_t i = 0; i < again.size(); ++i) {
      if (again[i].id != materials[i].id || again[i].count != materials[i].count) abort();
    }
  } else if (!materials.empty()) {
    abort();
  }

  // The drawing design's start and hasten replies.
  const std::optional<int32_t> designSeconds = backpackreplies::readDesignStart(text);
  if (designSeconds && text.find("data") == std::string::npos) abort();
  if (backpackreplies::readHastenHasNotice(text) && text.find("PA") == std::string::npos) abort();

  // A reply as the HTTP layer hands it on: the whole document, and its "data".
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return 0;
  exerciseBackpack(document);
  if (document.IsObject() && document.HasMember("data")) exerciseBackpack(document["data"]);
  return 0;
}
