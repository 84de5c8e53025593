/*
 * Holds one program-wide pointer each for the screens and the guides; both start at a do-nothing
 * default and return to it on a null install, so get() needs no null check.
 */
#include "battle/scene/BattleScreens.h"

namespace {

BattleScreens noScreens;
BattleGuides noGuides;
BattleScreens* installedScreens = &noScreens;
BattleGuides* installedGuides = &noGuides;

}  // namespace

BattleScreens& BattleScreens::get() { return *installedScreens; }

void BattleScreens::install(BattleScreens* screens) { installedScreens = screens != nullptr ? screens : &noScreens; }

BattleGuides& BattleGuides::get() { return *installedGuides; }

void BattleGuides::install(BattleGuides* guides) { installedGuides = guides != nullptr ? guides : &noGuides; }
