#pragma once
// Which logic a battle runs. A recording does not say: the scene knows it
// from its kind, and a headless driver (`ironvale battle`, `ironvale
// replay`, the hash check) is told, so a battle and its replay build the
// same logic and prepare it alike.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/RoomTypes.h"

class BattleLogic;
class CampaignBattleLogic;
class CFGPve;

struct BattleKind {
  enum class Type { kNormal, kCampaign, kTraining };

  // The training camp's map ("Training Grounds"), whose row sets the guide mode.
  static constexpr int32_t kTrainingMapId = 2001;
  // Where no tutorial lets a campaign battle begin (a stage without battle
  // tutorials in the campaign scene, a headless run and its replay): the
  // battle time at which it begins.
  static constexpr int32_t kScriptedCampaignStart = 1000;

  Type type = Type::kNormal;
  int32_t stage = 0;    // the campaign stage (its stage table row)
  bool novice = false;  // the tutorial's novice mode, fixed at the start

  static BattleKind campaign(int32_t stage, bool novice = false) { return {Type::kCampaign, stage, novice}; }
  static BattleKind training() { return {Type::kTraining, 0, false}; }

  // The room type buildings read: 1 in the campaign, else a normal battle's.
  E_ROOM_CLASS roomType() const;
  // The logic of this kind, its stage row set; null with `error` when the
  // stage has no row.
  std::unique_ptr<BattleLogic> makeLogic(std::string& error) const;
  // What the kind needs before the battle plays: the novice mode fixed when
  // chosen, the training camp's guide mode (its map's row) and its armies set
  // out at the first think tick; for a driver without a scene (`headless`)
  // also the campaign's scripted beginning (the campaign scene sets it itself
  // when its stage has no battle tutorial).
  void prepare(BattleLogic& logic, bool headless) const;
  // The stage row (not owned; null: none) and the guide mode it names, as
  // the campaign scene and every headless driver set them on the logic.
  static void configureCampaign(CampaignBattleLogic& logic, const CFGPve* row);
  // The options of `ironvale replay` that rebuild this kind ("" for a normal battle).
  std::string replayOptions() const;
};
