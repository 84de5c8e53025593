/*
 * Builds the rows of the robot battle's record list and turns the server's JSON reply into the
 * data they show. `readRecords` walks the reply and has `robotsText` shorten each record's beaten
 * levels to one line of text. The screen then makes a row with `showUI` and hands it one record
 * through `setCellData`, which finds the labels by tag.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleRankCellUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "foundation/TimeUtils.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kFirstRow{255, 255, 255};
constexpr engine::Color3B kOtherRows{135, 151, 180};
constexpr int kLevels = 3;

}  // namespace

engine::Node* HallSingleBattleRankCellUILoader::createNode() const {
  auto* cell = new HallSingleBattleRankCellUI();
  if (!cell->init()) {
    // The new cell is still owned here, so a failed init has to give it back; after success the
    // autorelease pool takes over that reference.
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

HallSingleBattleRankCellUI* HallSingleBattleRankCellUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallSingleBattleRankCellUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallSingleBattleRankCellUILoader(), size));
}

engine::Label* HallSingleBattleRankCellUI::label(int tag) const {
  // Null when the tag is absent or belongs to something other than a label, which is why
  // `setCellData` checks each result.
  return dynamic_cast<engine::Label*>(getChildByTag(tag));
}

void HallSingleBattleRankCellUI::setCellData(const HallBattleRankInfo& info, short index) {
  engine::FontDefinition style = createStrokeByArgs(26, index == 0 ? kFirstRow : kOtherRows, false, kBlack, false);
  for (int tag : {kNameTag, kRobotsTag, kTimeTag}) {
    if (engine::Label* shown = label(tag)) setLabelStyle(shown, style, false, kBlack, 1);
  }
  if (engine::Label* name = label(kNameTag)) name->setString(info.name);
  if (engine::Label* robots = label(kRobotsTag)) robots->setString(info.robots);
  if (engine::Label* time = label(kTimeTag)) time->setString(TimeUtils::Util_getHourMinSec(info.time, true, false));
  playerId_ = info.playerId;
}

namespace singlebattlerecords {

std::string robotsText(const std::vector<int>& levels) {
  // Slot 0 stays unused so that a level is its own index.
  int counts[kLevels + 1] = {};
  for (int level : levels) {
    if (level >= 1 && level <= kLevels) ++counts[level];
  }
  std::string out;
  // Levels {1, 3, 3, 7} count as one 1 and two 3s, and the 7 is dropped. The text is then "2" with
  // the robotAI2 text, followed by "1" with the robotAI0 text.
  for (int level = kLevels; level >= 1; --level) {
    if (counts[level] == 0) continue;
    char key[48];
    std::snprintf(key, sizeof key, "HallSingleBattleUI_robotAI%d", level - 1);
    out += std::to_string(counts[level]) + LanguageManager::instance(true)->getLanguage(key);
  }
  return out;
}

std::vector<HallSingleBattleRankCellUI::HallBattleRankInfo> readRecords(const std::string& reply) {
  std::vector<HallSingleBattleRankCellUI::HallBattleRankInfo> rows;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return rows;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  const rapidjson::Value* list = data ? jsonArrayMember(*data, "L") : nullptr;
  if (!list) return rows;
  for (const rapidjson::Value& element : list->GetArray()) {
    if (!element.IsObject()) continue;
    HallSingleBattleRankCellUI::HallBattleRankInfo row;
    row.playerId = JsonSafeGetUtil<long long>::get(element, "PId");
    row.name = kNicknameBound.member(element, "NN");
    row.time = JsonSafeGetUtil<int>::get(element, "UT");
    std::vector<int> levels;
    if (const rapidjson::Value* beaten = jsonArrayMember(element, "D")) {
      for (const rapidjson::Value& level : beaten->GetArray()) {
        // Non-integers are dropped here because `GetInt` requires an integer; `robotsText` filters
        // the range.
        if (level.IsInt()) levels.push_back(level.GetInt());
      }
    }
    row.robots = robotsText(levels);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace singlebattlerecords
