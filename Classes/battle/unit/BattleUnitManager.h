#pragma once
// The battle's unit factory and the holder of the local player's selection.
// It creates every unit from its type id through the configuration tables,
// keeps the selected units (each retained while selected, in selection
// order), answers the unit queries of the scene, the screens, the tutorials
// and the robots, and drops dead units from the selection when they die. A
// process-wide singleton; the battle sets its logic.
//
// Selection is the local player's view: it never feeds battle logic.
#include <cstdint>
#include <vector>

#include "battle/unit/UnitTypes.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "foundation/Singleton.h"

class BattleLogic;
class BattlePlayer;
class LogicUnit;
class Soldier;
class Unit;
namespace engine {
class CustomEvent;
class EventListenerCustom;
}  // namespace engine

constexpr const char* kEventBattleUnitSelected = "event_battle_unit_selected";

class BattleUnitManager : public Singleton<BattleUnitManager> {
 public:
  // Seconds the guide line shows after a selection.
  static constexpr float kGuideLineSeconds = 3.0f;
  // Soldiers and buildings can be touched this far outside their picture.
  static constexpr float kTouchMargin = 50.0f;

  BattleUnitManager();
  virtual ~BattleUnitManager();

  // A new unit of the type, initialised and autoreleased; null (with a log
  // line) for a type that names no unit kind or has no table row. The caller
  // sets owner, id and position and hands it to the battle.
  Unit* createUnit(UnitType type);
  // A unit of the type that is only shown, never handed to a battle (the
  // placement preview's building): as `createUnit`, but a type without a
  // table row is made too, a picture without footprint.
  Unit* createPicture(UnitType type);

  void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }

  // Unit queries over the battle's unit list. The lists answered are the
  // manager's own, refilled by the next call of the same query: a caller that
  // keeps one across such a call copies it.
  Unit* getUnitById(int id) const;
  Unit* getUnitByPlayer(long long playerId, UnitType type) const;
  int getUnitIdByPlayer(long long playerId, UnitType type) const;
  Unit* getBuildingPreference(long long playerId) const;
  const std::vector<Soldier*>& getSoldier() const;
  const std::vector<Unit*>& getOwnUnits() const;
  BattlePlayer* getMyPlayer() const;

  // Selection.
  const std::vector<Unit*>& getSelectedUnits() const { return selectedUnits_; }
  const std::vector<Unit*>& getSelSoldier() const;
  void setSelectUnits(const std::vector<Unit*>& units, int feedback);
  void setSelectUnit(Unit* unit);
  void unSelectAllUnits();
  void unSelectAllBuilding();
  void unselectUnit(Unit* unit);
  void onUnitDie(engine::CustomEvent* event);

  // Touch picking and rectangle queries (points in world coordinates).
  Unit* getSelectUnitByPos(const engine::Vec2& touch) const;
  bool isUnitInWindows(const Unit* unit) const;
  void getRectTeamByType(const engine::Rect& rect, UnitType type, std::vector<Unit*>& out) const;
  void getRectTeamByType(const engine::Rect& rect, std::vector<Unit*>& out) const;
  const std::vector<Unit*>& getRectTeam(const engine::Rect& rect, const std::vector<Unit*>& units) const;
  void getTeamById(int16_t group, std::vector<Unit*>& out) const;
  const std::vector<Unit*>& getTeamById(int16_t group, bool operableOnly) const;

  float getGuideLineTime() const { return guideLineTime_; }
  void setGuideLineTime(float seconds) { guideLineTime_ = seconds; }

 private:
  const std::vector<LogicUnit*>& listed() const;
  bool isOwnedBySelf(const Unit* unit) const;

  float guideLineTime_ = 0.0f;
  BattleLogic* battleLogic_ = nullptr;
  std::vector<Unit*> selectedUnits_;  // each retained
  engine::EventListenerCustom* dieListener_ = nullptr;
  unsigned long long dieRegistration_ = 0;
  // The answers of the list queries, reused by every call.
  mutable std::vector<Soldier*> soldierList_;
  mutable std::vector<Unit*> ownList_;
  mutable std::vector<Unit*> selectedSoldierList_;
  mutable std::vector<Unit*> onScreenList_;
  mutable std::vector<Unit*> teamList_;
};
