#pragma once
// The campaign's answers shared by the campaign screen tests and the
// hallservers tool that the desktop host's hall tour runs against: the game
// server's progress ("11702") of a player who has cleared stages 1010 and
// 1011 of chapter 1 (both boxes claimed) and stage 2001 of chapter 2, whose
// box waits, so chapter 1 shows 66 % and chapter 2 is the one to play; the
// box claim ("11703"); the battle data of a campaign battle ("11701"); and
// that of the new player's tutorial battle ("10305"), whose map id is the
// tutorial stage's id.
#include <string>

namespace testsupport {

// The waiting box of the scenario.
constexpr int kCampaignWaitingStage = 2001;

inline std::string campaignProgressJson() {
  return R"({"L":[{"Id":1010,"S":2},{"Id":1011,"S":2},{"Id":2001,"S":1}]})";
}

inline std::string campaignBoxJson() { return R"({"State":1})"; }

// A battle on map `mapId` against one computer player on the battle server at `port`.
inline std::string computerBattleJson(int port, int mapId) {
  return std::string(R"({"State":1,"Player":[{"TeamId":1,"PlayerId":7000000001,"Color":1,"NickName":"desktop",)") +
         R"("Photo":1,"SkillId":1001},{"TeamId":2,"PlayerId":0,"Color":2,"NickName":"AI","Photo":2,"SkillId":1001}],)" +
         R"("Host":"127.0.0.1","Port":)" + std::to_string(port) + R"(,"MapId":)" + std::to_string(mapId) +
         R"(,"Fog":0})";
}

// A campaign battle (on map 1).
inline std::string campaignBattleJson(int port) { return computerBattleJson(port, 1); }

// The tutorial battle's stage (and map): its tutorial is guide 3 of the
// packaged tutorial table, the building hints beside it guide 4.
constexpr int kTutorialStage = 1000;

// The tutorial battle, on the tutorial stage's map.
inline std::string tutorialBattleJson(int port) { return computerBattleJson(port, kTutorialStage); }

}  // namespace testsupport
