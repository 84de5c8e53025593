/*
 * Hands the battle widgets whichever sound player was installed last, or a silent one when none
 * is.
 */
#include "Common/BattleEffectSounds.h"

namespace {
BattleEffectSounds silent;
BattleEffectSounds* installed = nullptr;
}  // namespace

BattleEffectSounds& BattleEffectSounds::current() { return installed ? *installed : silent; }

void BattleEffectSounds::install(BattleEffectSounds* sounds) { installed = sounds; }
