// Arbitrary text as the game server's campaign progress ("11702") over a
// stage list, and as a stage's reward list from the stage table: the readers
// never fail on it, a progress reply changes only the states of the stages,
// and the unit rewards are those rewards of the list that are units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CampaignStageInfo> stages(3);
  for (size_t i = 0; i < stages.size(); ++i) {
    stages[i].stageId = 1010 + static_cast<int>(i);
    stages[i].nextStageId = 1011 + static_cast<int>(i);
  }
  campaign::readProgress(text, stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].stageId != 1010 + static_cast<int>(i) || stages[i].isCurrent) std::abort();
  }
  size_t units = 0;
  for (const campaign::Reward& reward : campaign::rewardsOf(text)) {
    if (reward.type == 4) std::abort();
    units += reward.type == campaign::kUnitReward ? 1 : 0;
  }
  if (campaign::unitRewardsOf(text).size() != units) std::abort();
  return 0;
}
