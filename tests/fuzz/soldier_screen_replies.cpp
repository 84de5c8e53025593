// Arbitrary bytes as the unit and technology screens' replies ("10401" and
// "10501" to "10505"): the owned units, drawings and assemblable units read
// into the store and turned into the collection's card list for every kind
// tab and for the owned-only switch, and the technology records' running
// times stepped by the window's count-down with ticks of many lengths.
// Nothing crashes or overflows, every card is one of the tab's rows, and a
// running time stays within 1 and what the server gave.
#include <rapidjson/document.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGSkillDevelop.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "info/HaveSoldierInfo.h"
#include "info/PlayerInfo.h"
#include "info/TechnologyInfo.h"
#include "support/FuzzFolder.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCards.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

namespace {

using fuzzsupport::memberOr;

std::vector<CFGUnit> g_rows;
std::vector<CFGUnitPack> g_packs;
const std::vector<int32_t> kCampaign = {21001, 21002, 22001, 22002, 23001};

void checkCards(const std::vector<SoldierCell::SoldierCellData>& cards, size_t most) {
  if (cards.size() > most) abort();
  for (const SoldierCell::SoldierCellData& card : cards) {
    bool listed = false;
    for (const CFGUnit& row : g_rows) listed = listed || row.id == card.unitType;
    if (!listed) abort();
    if (card.owned && (card.drawingId != 0 || card.fromCampaign)) abort();
  }
}

void readUnits(const rapidjson::Value& data) {
  HaveSoldierInfo& store = *HaveSoldierInfo::instance(true);
  store.initInfo(data, 0);
  soldiercards::Holdings held;
  for (const HaveSoldierInfo::HaveSoldierItem& item : store.getHaveSoldierList()) held.owned.push_back(item.unitType);
  held.drawings = store.getRawingList();
  held.campaign = kCampaign;
  held.canAssemble = [&store](int32_t type) { return store.isAssemblyByType(type); };
  // Each row at most once owned, once as a drawing and once from the campaign.
  checkCards(soldiercards::fullList(g_rows, g_packs, held), 3 * g_rows.size());
  checkCards(soldiercards::ownedList(g_rows, held.owned), g_rows.size());
}

void stepTimes(const rapidjson::Value& data) {
  TechnologyInfo& technologies = *TechnologyInfo::instance(true);
  technologies.initInfo(data);
  const float ticks[] = {0.0f, 0.5f, 1.0f, 1.02f, 2.5f, 1e9f, -3.0f, std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (const TechnologyInfo::TechnologyItem& item : technologies.getTechnologyList()) {
    for (int32_t time : {item.researchTime, item.upgradeTime}) {
      for (float tick : ticks) {
        const int32_t stepped = TechnologyUI::stepTime(time, tick);
        if (time <= 0 && stepped != time) abort();
        if (time > 0 && (stepped < 1 || stepped > time)) abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  fuzzsupport::useTemporaryWritableFolder();
  PlayerInfo::instance(true)->setPlayerId(1001);
  // Six unit rows of the three kinds and three packs, held in memory.
  for (int32_t id : {21001, 21002, 22001, 22002, 23001, 23002}) {
    CFGUnit row;
    row.id = id;
    row.buildingType = 11003 + (id / 1000) % 10 - 1;
    row.menuOrder = id % 10;
    g_rows.push_back(row);
  }
  for (int32_t i = 0; i < 3; ++i) {
    CFGUnitPack pack;
    pack.unitType = g_rows[static_cast<size_t>(2 * i + 1)].id;
    pack.drawingId = 40001 + i;
    g_packs.push_back(pack);
  }
  CFGSkillDevelop first;
  first.id = 1001;
  CFGSkillDevelop second;
  second.id = 1002;
  CFGSkillDevelop::array = {first, second};
  CFGSkillDevelop::loaded = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return 0;
  for (const rapidjson::Value* value : {static_cast<const rapidjson::Value*>(&document), &memberOr(document, "data")}) {
    readUnits(*value);
    stepTimes(*value);
  }
  return 0;
}
