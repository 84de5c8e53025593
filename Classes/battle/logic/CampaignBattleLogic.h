#pragma once
// The battle of a campaign stage: its stage row names the unit types the own
// player brings (each with a zero upgrade) and what each side must lose for
// the battle to end. It begins at once (no start delay); the harvesters and
// refinery rally points of a normal start wait for `battleStart`, which the
// campaign's tutorial calls when it lets the battle begin.
#include <cstdint>

#include "battle/logic/BattleLogic.h"

class CFGPve;

class CampaignBattleLogic : public BattleLogic {
 public:
  // Win and lose types the end test knows; any other never ends the battle.
  static constexpr int32_t kFirstEndType = 1;
  static constexpr int32_t kLastEndType = 5;

  CampaignBattleLogic();

  // The stage row (not owned), set by the campaign scene before the start.
  virtual const CFGPve* getPveConfig() const { return pveConfig_; }
  virtual void setPveConfig(const CFGPve* config) { pveConfig_ = config; }
  virtual bool getIsBattleStart() const { return isBattleStart_; }
  virtual void setIsBattleStart(bool on) { isBattleStart_ = on; }

  // At the start gate: fixes the judged player and gives it the stage's unit
  // types as its upgrade list. A text that is not a JSON array of integers
  // leaves the list as the start message built it, with a log line.
  void onStart() override;
  // The battle may begin: the normal start actions run at the next think
  // tick, inside the logic frame, whenever this is called. Once per battle.
  void battleStart();
  // Won when the enemy has nothing left of what the win type names, else lost
  // when the own side has nothing left of what the lose type names.
  bool isBattlEnd() override;
  // Where no tutorial lets the battle begin (a headless run and its replay):
  // the battle time at whose think tick `battleStart` takes effect by itself;
  // 0, the default, waits for the call.
  // The tutorial's two end rules, logic state in the state hash: without the
  // win check only the own side's defeat ends the battle; without ending
  // nothing does. Both are on at the start.
  bool getWinCheckOn() const { return winCheckOn_; }
  void setWinCheckOn(bool on) { winCheckOn_ = on; }
  bool getEndAllowed() const { return endAllowed_; }
  void setEndAllowed(bool allowed) { endAllowed_ = allowed; }
  void setScriptedStartTime(int32_t time) { scriptedStartTime_ = time; }
  int32_t getScriptedStartTime() const { return scriptedStartTime_; }

  void onThinkTick() override;
  void hashKindState(StateHasher& hasher) const override;

  // Whether a unit keeps the battle going under an end type: for the enemy
  // under the win type (`lose` false), for the own side under the lose type.
  static bool keepsBattleGoing(const LogicUnit& unit, int32_t endType, bool lose);

 private:
  bool anyLeft(int32_t endType, bool lose, int32_t ownTeam) const;

  const CFGPve* pveConfig_ = nullptr;
  bool isBattleStart_ = false;
  bool startPending_ = false;
  int32_t scriptedStartTime_ = 0;
  bool winCheckOn_ = true;
  bool endAllowed_ = true;
};
