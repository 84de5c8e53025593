#pragma once
// The campaign's answers shared by the campaign screen tests and the
// hallservers tool that the desktop host's hall tour runs against: the game
// server's progress ("11702") of a player who has cleared stages 1010 and
// 1011 of chapter 1 (both boxes claimed) and stage 2001 of chapter 2, whose
// box waits, so chapter 1 shows 66 % and chapter 2 is the one to play; the
// box claim ("11703"); and the battle data of a campaign battle ("11701",
// "10305").
#include <string>

namespace testsupport {

// The waiting box of the scenario.
constexpr int kCampaignWaitingStage = 2001;

inline std::string campaignProgressJson() {
  return R"({"L":[{"Id":1010,"S":2},{"Id":1011,"S":2},{"Id":2001,"S":1}]})";
}

inline std::string campaignBoxJson() { return R"({"State":1})"; }

// A campaign battle against one computer player on the battle server at `port`.
inline std::string campaignBattleJson(int port) {
  return std::string(R"({"State":1,"Player":[{"TeamId":1,"PlayerId":7000000001,"Color":1,"NickName":"desktop",)") +
         R"("Photo":1,"SkillId":1001},{"TeamId":2,"PlayerId":0,"Color":2,"NickName":"AI","Photo":2,"SkillId":1001}],)" +
         R"("Host":"127.0.0.1","Port":)" + std::to_string(port) + R"(,"MapId":1,"Fog":0})";
}

}  // namespace testsupport
