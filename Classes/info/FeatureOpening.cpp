/*
 * Looks the feature up in the opening table and compares the player's rank level or growth level
 * with the row's threshold, the row's kind choosing which.
 */
#include "info/FeatureOpening.h"

#include "foundation/CFGOpen.h"
#include "foundation/MilitaryRankUtils.h"
#include "info/PlayerInfo.h"

namespace {
constexpr short kOpensAtRankLevel = 1;
constexpr short kOpensAtGrowthLevel = 2;
}  // namespace

bool isOpenByOpenCSV(int featureId) {
  const CFGOpen* opening = CFGOpen::getConfig(featureId);
  if (opening == nullptr) return false;
  const PlayerInfo& player = *PlayerInfo::instance(true);
  switch (opening->kind) {
    // Even threshold 0 stays closed to a player without a rank level, as -1 is below 0.
    case kOpensAtRankLevel:
      // A player with no rank level has level -1.
      return getMilitaryRankLvByMilitary(static_cast<unsigned int>(player.getMilitaryRank())) >= opening->threshold;
    case kOpensAtGrowthLevel:
      return player.getGrowUpLv() >= opening->threshold;
    default:
      return false;
  }
}
