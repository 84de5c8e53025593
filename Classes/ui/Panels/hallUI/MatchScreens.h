#pragma once
// The hall screens the match server's replies open, as far as the controller
// and the hall scene use them: each is a full-screen view made in code under
// its view id, shown by `showUI` (not pushed, but for the spectator's
// selection view) and pushed by the caller. The room and selection screens
// keep the data they are given; their contents come with the room, matching,
// selection and competition screens. The hall main view, the ready check and
// the competition screen live in their own folders and are included here for
// the callers.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Panels/hallUI/BattlePrepare/PrepareUI.h"
#include "ui/Panels/hallUI/CodeMadeScreen.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/PersonalMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/MatchLobbyData.h"
#include "info/MatchRoomPlayer.h"
#include "info/ResMatchSelectList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupObUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

