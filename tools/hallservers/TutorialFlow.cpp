/*
 * Runs the tutorial battle on its own loopback battle server. The constructor hands the person's
 * seat to the player and starts the server; each tick then advances the battle time or, when the
 * client's end report has arrived, ends the battle with the winner it names. Login counts tell a
 * finished battle from a new one, so after the end nothing moves until the player connects again.
 */
#include "TutorialFlow.h"

#include <cstring>
#include <vector>

#include "battle/logic/BattleRequests.h"
#include "battle/robot/RobotStartLayout.h"
#include "support/CampaignScenario.h"
#include "support/LoopbackBattleServer.h"

namespace {

// Battle time per tick of the servers' loop (every 20 ms).
constexpr int32_t kStepMs = 100;
// Where the winner team stands in the client's report (70026).
constexpr size_t kReportWinnerAt = 8;

int32_t idOf(const std::vector<uint8_t>& request) {
  int32_t id = 0;
  if (request.size() >= sizeof id) std::memcpy(&id, request.data(), sizeof id);
  return id;
}

}  // namespace

TutorialFlow::TutorialFlow(BattleStartMessage start, int64_t playerId) : playerId_(playerId) {
  for (BattleStartPlayer& seat : start.players) {
    if (seat.playerId != robotstart::kPersonId) continue;
    seat.playerId = playerId;
    team_ = seat.team;
  }
  // Units follow their seat to the new id, or they would belong to a player who is not in the
  // battle.
  for (BattleStartUnit& unit : start.units) {
    if (unit.ownerId == robotstart::kPersonId) unit.ownerId = playerId;
  }
  // The server gets the encoded start, so the id changes above must come first.
  server_ = std::make_unique<testsupport::LoopbackBattleServer>(start.encode(), std::vector<int64_t>{playerId});
  server_->setTeam(playerId, team_);
  server_->setGuideBattle(true);
  server_->start();
}

// Defined here because unique_ptr needs the complete server type to delete it.
TutorialFlow::~TutorialFlow() = default;

bool TutorialFlow::listening() const { return server_->listening(); }

uint16_t TutorialFlow::port() const { return server_->port(); }

std::string TutorialFlow::battleJson() const { return testsupport::tutorialBattleJson(server_->port()); }

void TutorialFlow::tick() {
  if (!server_->readySent()) return;
  const int logins = server_->connectionsOf(playerId_);
  // Both counts begin at 0, so this also waits for the first login.
  if (logins == ended_) return;
  if (logins != playing_) playing_ = logins;
  // The client's own end of the battle: its report names the winner team.
  const std::vector<std::vector<uint8_t>> requests = server_->requestsOf(playerId_);
  for (; requestsSeen_ < requests.size(); ++requestsSeen_) {
    const std::vector<uint8_t>& request = requests[requestsSeen_];
    // A report needs at least 10 bytes: the winner's two start at offset 8.
    if (idOf(request) != kReqBattleReport || request.size() < kReportWinnerAt + sizeof(int16_t)) continue;
    testsupport::LoopbackBattleServer::BattleReport report;
    std::memcpy(&report.winTeam, request.data() + kReportWinnerAt, sizeof report.winTeam);
    report.battleSeconds = server_->battleTime() / 1000;
    testsupport::LoopbackBattleServer::ReportRecord own;
    own.playerId = playerId_;
    report.players.push_back(own);
    server_->endBattle(report);
    ended_ = logins;
    // Requests left over from this battle are skipped, so they cannot end the next one.
    requestsSeen_ = requests.size();
    return;
  }
  server_->advanceTo(server_->battleTime() + kStepMs);
}

void TutorialFlow::stop() { server_->stop(); }
