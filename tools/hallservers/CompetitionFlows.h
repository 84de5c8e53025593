#pragma once
// The competition season of the hall servers: the game server answers the
// season, the group stage, the finals, the two top-ten lists and the contact
// details from support/CompetitionScenario.h, and the team match flow plays
// the first stage's competition room (410): its match login (state 12), the
// player's seat, the server's player joining, the start and the cancel. The
// contact details are the player's personal data: the journal names their
// members, never their values.
#include <string>

namespace testsupport {
class LoginServers;
}
namespace hallservers {
class TeamMatchFlow;
}

namespace competitionflows {

// The game server's competition requests answered.
void answerSeason(testsupport::LoginServers& http);
// The competition room added to the team match flow (before its install()).
void addTeam(hallservers::TeamMatchFlow& teams);

// The PARAM text of a game-server call as the journal writes it: for the
// contact details ("40102") every non-empty value is masked as "***" (the
// members keep their names and order), any other call's text as it came.
std::string journalParam(const std::string& func, const std::string& param);

}  // namespace competitionflows
