/*
 * Turns a battle kind into a logic object, its starting settings and the replay options that name
 * it. makeLogic picks the class from the type, while prepare goes by the class of the object it is
 * handed.
 */
#include "battle/logic/BattleKind.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/TrainingCampBattleLogic.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGPve.h"

E_ROOM_CLASS BattleKind::roomType() const {
  return type == Type::kCampaign ? E_ROOM_CLASS_1 : HeadlessBattleHost::kBattleRoomType;
}

std::unique_ptr<BattleLogic> BattleKind::makeLogic(std::string& error) const {
  switch (type) {
    case Type::kCampaign: {
      const CFGPve* row = CFGPve::getConfig(stage);
      // The only path that writes `error` or returns null.
      if (row == nullptr) {
        error = "campaign stage " + std::to_string(stage) + " is not in the stage table";
        return nullptr;
      }
      auto logic = std::make_unique<CampaignBattleLogic>();
      configureCampaign(*logic, row);
      return logic;
    }
    case Type::kTraining:
      return std::make_unique<TrainingCampBattleLogic>();
    case Type::kNormal:
      break;
  }
  // A type outside the enumerators also ends here.
  return std::make_unique<BattleLogic>();
}

void BattleKind::prepare(BattleLogic& logic, bool headless) const {
  // False leaves the logic's own setting untouched.
  if (novice) logic.setNoviceSpecial(true);
  auto* campaign = dynamic_cast<CampaignBattleLogic*>(&logic);
  if (campaign != nullptr && headless) {
    campaign->setScriptedStartTime(kScriptedCampaignStart);
  }
  if (auto* training = dynamic_cast<TrainingCampBattleLogic*>(&logic)) {
    training->requestSoldierPosition();
    // Without the map row the guide mode stays as it was.
    if (const CFGMap* row = CFGMap::getConfig(kTrainingMapId)) logic.setGuideMode(row->value13);
  }
}

void BattleKind::configureCampaign(CampaignBattleLogic& logic, const CFGPve* row) {
  logic.setPveConfig(row);
  // A null row resets the guide mode to 0.
  logic.setGuideMode(row != nullptr ? row->guideMode : 0);
}

std::string BattleKind::replayOptions() const {
  // Each option brings its own leading space, so the result can be appended directly: novice stage
  // 3 gives " --campaign 3 --novice".
  std::string options;
  if (type == Type::kCampaign) options = " --campaign " + std::to_string(stage);
  if (type == Type::kTraining) options = " --training";
  if (novice) options += " --novice";
  return options;
}
