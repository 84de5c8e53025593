#pragma once
// A player's military points placed on the rank levels of CFGPhase: the level,
// its bounds, its badge and its text colour. A level is the highest one whose
// beginning (compared as unsigned) the points have reached; -1 when none has
// been reached or the table is empty. The lookups load the table on first use
// and never reorder it.
#include <string>

#include "engine/base/Color3B.h"

int getMilitaryRankLvByMilitary(unsigned int points);
// Where the next level is reached (column 2 of the level's row), or -1.
int getMilitaryUpgradeValue(unsigned int points);
// Where the level begins (column 1 of its row), or -1.
int getMilitaryUpgradeMinValue(unsigned int points);

// The badge frame of the points' level in "panel/armyrank_icon.plist" (the
// caller loads the sheet), small or big: levels up to 3 (also none) have
// their own badge, levels 4 to 34 one badge per three levels, others none ("").
// Levels count within their thousand (1034 shows as 34).
std::string getMilitaryRankSpriteNameByLv(unsigned int points, bool small);

// The text colour of a rank from a points figure: green up to 3999, light
// blue to 12999, violet to 24999, gold to 34999, black beyond.
engine::Color3B getMilitaryRankTextColorByLv(int value);

// Levels within their thousand up to 3 are named and pictured one by one;
// from 4 to 34 three levels share a group.
constexpr int kMilitaryFirstGroupedLevel = 4;
constexpr int kMilitaryLastGroupedLevel = 34;
// The group of a level from 4 to 34: 4 to 6 give 2, ..., 34 gives 12.
int militaryRankGroup(int levelInThousand);
