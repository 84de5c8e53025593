#pragma once
// The two pages of the social window's alliance tab: the member's screen
// (`BattleUnionUI`, while the player belongs to an alliance) and the join
// screen (`BattleUnionJoinUI`, without one).
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
