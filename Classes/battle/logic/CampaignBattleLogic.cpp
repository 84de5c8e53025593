/*
 * Runs a campaign battle from its stage row, splitting the start in two. The start gate only fixes
 * the judged player and swaps in the stage's unit types, while the base class's start actions wait
 * for a flag that a later think tick consumes. The end test then scans the unit list for a living
 * unit that still matters under the row's win or lose type. The start and end switches also go
 * into the state hash, because they decide how the battle proceeds.
 */
#include "battle/logic/CampaignBattleLogic.h"

#include <string>

#include <rapidjson/document.h>

#include "battle/logic/LogicUnit.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGPve.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kTag = "CampaignBattleLogic";
// An array of integers is one level deep: anything deeper is refused unread.
constexpr int kUnitListDepth = 2;

// The unit types of a stage's text, or false when it is not a JSON array of
// integers (the reason in `error`).
bool readUnitTypes(const std::string& text, std::vector<int32_t>& types, std::string& error) {
  rapidjson::Document document;
  engine::JsonReadOptions options;
  options.maxDepth = kUnitListDepth;
  if (!engine::JsonReader::parse(text, document, &error, options)) return false;
  if (!document.IsArray()) {
    error = "not an array";
    return false;
  }
  // Entries are appended as they are read, so [4,"x"] returns false with 4 already in `types`; the
  // caller uses the list only on true.
  for (const rapidjson::Value& entry : document.GetArray()) {
    if (!entry.IsInt()) {
      error = "an entry is not an integer";
      return false;
    }
    types.push_back(entry.GetInt());
  }
  return true;
}

// A placed building counts only once its construction has begun; from then on it counts even while
// unfinished.
bool standingBuilding(const LogicUnit& unit) {
  return unit.getUnitClass() == kUnitClassBuilding && !unit.isBeforeBuildStart();
}

}  // namespace

CampaignBattleLogic::CampaignBattleLogic() { setStartDelay(0); }

// Does not call the base start, which onThinkTick runs later.
void CampaignBattleLogic::onStart() {
  fixJudgedPlayer();
  BattlePlayer* judged = getJudgedPlayer();
  if (pveConfig_ == nullptr || pveConfig_->unitTypes.empty() || judged == nullptr) return;
  std::vector<int32_t> types;
  std::string error;
  if (!readUnitTypes(pveConfig_->unitTypes, types, error)) {
    IV_LOGW(kTag, "stage %d: unit types \"%s\" kept from the start message: %s", pveConfig_->id,
            pveConfig_->unitTypes.c_str(), error.c_str());
    return;
  }
  std::vector<BattlePlayer::UnitUpgrade>& upgrades = judged->getUpgrades();
  // Cleared only after the whole text has parsed, so a bad text leaves the earlier list intact.
  // Repeated types stay repeated.
  upgrades.clear();
  for (const int32_t type : types) {
    BattlePlayer::UnitUpgrade entry;
    entry.type = type;
    upgrades.push_back(entry);
  }
}

void CampaignBattleLogic::battleStart() {
  if (isBattleStart_) return;
  isBattleStart_ = true;
  startPending_ = true;
}

void CampaignBattleLogic::onThinkTick() {
  // Once the time is reached this holds at every later tick; the isBattleStart_ latch in
  // battleStart keeps the start from running again.
  if (scriptedStartTime_ > 0 && getBattleTime() >= scriptedStartTime_) battleStart();
  if (!startPending_) return;
  startPending_ = false;
  BattleLogic::onStart();
}

// The same type can name different units per side: type 4 asks for a living spy on the enemy side,
// but a living engineer on the own side.
bool CampaignBattleLogic::keepsBattleGoing(const LogicUnit& unit, int32_t endType, bool lose) {
  if (unit.getHp() <= 0) return false;
  switch (endType) {
    case 1:
      return standingBuilding(unit);
    case 2:
      return unit.getUnitClass() == kUnitClassSoldier;
    case 3:
      return standingBuilding(unit) && unit.getUnitType() == unittype::kMineralFactory;
    case 4:
      return unit.getUnitType() == (lose ? unittype::kEngineer : unittype::kSpy);
    case 5:
      return lose ? unit.getUnitType() == unittype::kSpy
                  : unit.getUnitClass() == kUnitClassSoldier || standingBuilding(unit);
    default:
      return true;
  }
}

bool CampaignBattleLogic::anyLeft(int32_t endType, bool lose, int32_t ownTeam) const {
  for (const LogicUnit* unit : getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr) continue;
    // Enemies need a team above 0, so units of team 0 or below never hold up a win.
    const bool sideOf = lose ? owner->getTeam() == ownTeam : owner->getTeam() != ownTeam && owner->getTeam() > 0;
    if (sideOf && keepsBattleGoing(*unit, endType, lose)) return true;
  }
  return false;
}

bool CampaignBattleLogic::isBattlEnd() {
  // A battle the tutorial has ended already does not end a second time.
  if (pveConfig_ == nullptr || !endAllowed_ || isEnded()) return false;
  BattlePlayer* judged = getJudgedPlayer();
  if (judged == nullptr) return false;
  const int32_t ownTeam = judged->getTeam();
  const auto known = [](int32_t type) { return type >= kFirstEndType && type <= kLastEndType; };
  // An unknown type must be skipped here: with no enemy units anyLeft is false for any type, and a
  // win type of 0 would end the battle. The win is tested first, so if both sides run out together
  // the own team wins.
  if (winCheckOn_ && known(pveConfig_->winType) && !anyLeft(pveConfig_->winType, false, ownTeam)) {
    announceEnd(ownTeam);
    return true;
  }
  if (known(pveConfig_->loseType) && !anyLeft(pveConfig_->loseType, true, ownTeam)) {
    const std::vector<int64_t> others = getPlayerIdList(judged->getPlayerId(), ownTeam, false);
    const BattlePlayer* winner = others.empty() ? nullptr : getPlayer(others.front());
    // Team 0 is announced when no other player is found.
    announceEnd(winner != nullptr ? winner->getTeam() : 0);
    return true;
  }
  return false;
}

void CampaignBattleLogic::hashKindState(StateHasher& hasher) const {
  // A missing row hashes as zeros, keeping the number of hashed values constant.
  hasher.add(isBattleStart_, startPending_, scriptedStartTime_, pveConfig_ != nullptr ? pveConfig_->id : 0,
             pveConfig_ != nullptr ? pveConfig_->winType : 0, pveConfig_ != nullptr ? pveConfig_->loseType : 0,
             winCheckOn_, endAllowed_);
}
