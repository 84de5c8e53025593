/*
 * Turns points into a CFGPhase row through rankRow, and the row into a level, a bound or a badge
 * name. The text colour skips the table: it takes thousands straight from its argument and shares
 * only the grouping by three with the badges.
 */
#include "foundation/MilitaryRankUtils.h"

#include <cmath>
#include <cstdint>

#include "foundation/CFGPhase.h"

namespace {

// The row of the highest level that the points reached, or null.
const CFGPhase* rankRow(unsigned int points) {
  // Rows come highest level first, so the first one whose beginning is reached is the answer; in
  // ascending order this loop would stop at the lowest.
  CFGPhase::load(false);
  for (const CFGPhase& row : CFGPhase::byLevelDescending()) {
    if (static_cast<unsigned int>(row.beginPoints) <= points) return &row;
  }
  return nullptr;
}

}  // namespace

int militaryRankGroup(int levelInThousand) {
  // Division in float keeps the fraction for ceil: 4 / 3 = 1.33 gives 2, 6 / 3 gives 2, 7 / 3
  // gives 3.
  return static_cast<int>(std::ceil(static_cast<float>(levelInThousand) / 3.0f));
}

int getMilitaryRankLvByMilitary(unsigned int points) {
  const CFGPhase* row = rankRow(points);
  return row != nullptr ? row->id : -1;
}

int getMilitaryUpgradeValue(unsigned int points) {
  const CFGPhase* row = rankRow(points);
  return row != nullptr ? row->upgradePoints : -1;
}

int getMilitaryUpgradeMinValue(unsigned int points) {
  const CFGPhase* row = rankRow(points);
  return row != nullptr ? row->beginPoints : -1;
}

std::string getMilitaryRankSpriteNameByLv(unsigned int points, bool small) {
  // The remainder keeps its sign, so -1 for no level stays -1 and is caught below.
  const int level = getMilitaryRankLvByMilitary(points) % 1000;
  const std::string size = small ? "small" : "big";
  if (level < kMilitaryFirstGroupedLevel) {
    // No level (-1) and level 0 show the first badge.
    return "armyRank_icon_" + size + "_1_" + std::to_string(level < 1 ? 1 : level) + ".png";
  }
  if (level <= kMilitaryLastGroupedLevel) {
    return "armyRank_icon_" + size + "_" + std::to_string(militaryRankGroup(level)) + ".png";
  }
  return std::string();
}

engine::Color3B getMilitaryRankTextColorByLv(int value) {
  const int16_t thousands = static_cast<int16_t>(value / 1000);
  if (thousands < kMilitaryFirstGroupedLevel) return engine::Color3B(39, 211, 21);
  if (thousands <= kMilitaryLastGroupedLevel) {
    const int group = militaryRankGroup(thousands);
    // Group 4 ends with level 12 and group 8 with level 24, which puts the colour changes at 13000
    // and 25000.
    if (group <= 4) return engine::Color3B(155, 209, 255);
    if (group <= 8) return engine::Color3B(210, 172, 255);
    return engine::Color3B(255, 198, 1);
  }
  return engine::Color3B(0, 0, 0);
}
