#pragma once
// The training camp's rules and its game-server exchange, apart from the
// screens: which unit types the camp offers and which pairs can fight, the
// counts the sliders stand for, the remembered slider values, the body of
// the training battle request "10306" and the reading of its reply.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

class CFGUnit;

namespace trainingcamp {

constexpr const char* kBattleRequest = "10306";
constexpr const char* kHistoryKey = "HallTrainingCampUI_history";
constexpr int kMaxUnitCount = 100;

// Copies of the unit rows the camp offers, in table order: ids 20002 to
// 29998 with the training-camp flag, without the engineer and the spy.
std::vector<CFGUnit> campUnitRows();
// Whether two unit types can hit each other (`a` 0: any type; a null `b`, or
// a mind controller against a mind controller: no). A first type without a
// unit row cannot fight (logged).
bool checkAttackEachOther(UnitType a, const CFGUnit* b);
// The population value of the type, 1 without a row.
int sliderStep(UnitType type);
// The largest multiple of `step` not above the slider value (0 to 100).
int countOf(int sliderValue, int step);
// The remembered own and enemy slider values of "%d,%d" (missing parts: 0).
std::pair<int, int> readHistory(const std::string& text);
std::string historyText(int ownValue, int enemyValue);
// {"UT":own,"EUT":enemy,"UN":ownCount,"EUN":enemyCount}.
std::string battleBody(UnitType own, UnitType enemy, int ownCount, int enemyCount);

// What a "10306" reply says.
struct BattleReply {
  bool hasData = false;  // "data" is an object
  int state = 0;
  bool hasPlayers = false;  // "Player" is an array: `rows` holds the ten loading rows
  std::vector<LoadingUI::LoadingUIItemNodeInfo> rows;
  engine::Vec2 birthTile;  // the own entry's, (0, 0) without one
  std::string host;
  int port = 0;
  int mapId = 0;
  bool fog = false;
};
// Team 1 fills rows 0 to 4 and the others 5 to 9 in reply order (a side's
// surplus overwrites its last row); `selfId` picks the own birth tile.
BattleReply readBattleReply(const std::string& reply, int64_t selfId);

}  // namespace trainingcamp
