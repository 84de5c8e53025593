/*
 * Builds the tip through the shared factory and enters with the inherited rise.
 */
#include "Common/component/NormalTip.h"

NormalTip* NormalTip::create(_MessageInfo* info) { return createTip<NormalTip>(info); }

void NormalTip::runTipAction() { runRise(); }
