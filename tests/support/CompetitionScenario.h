#pragma once
// The competition season of the loopback game server, as the screen tests and
// tools/hallservers answer it. The season ("40101") first shows the player in
// the group stage with one win of three and start allowed; every later look
// shows the player through to the finals and asked for contact details. The
// group stage ("40103") has two zones: zone 1 (also the current one, asked
// for as zone 0) with five entrants, a played battle and one to come; zone 2
// with twelve entrants and three played battles, the first one recorded
// (battle kRecordedBattle, which the recorded list then shows). The finals
// ("40105") have two rounds, the second the last with a recorded battle; the
// two top-ten lists ("40104", "40106") hold three and twelve players. The
// contact details ("40102") are accepted with an empty reply; the server
// keeps nothing of them. The player's team gathers in the first stage's
// competition room (410, match login state 12), which the server's player
// Vale joins.
// Header only: the tools that build without the tests use it too.
#include <cstdint>
#include <string>

#include "support/GameServerResponder.h"
#include "support/ProfileScenario.h"

namespace testsupport::contest {

constexpr int kZones = 2;
constexpr int kRounds = 2;
// The group stage's current zone and the finals' current round.
constexpr int kCurrentZone = 1;
constexpr int kCurrentRound = 1;
// The recorded battle of zone 2, first of its rows.
constexpr int kRecordedBattle = 21;
// The first stage's competition room, its match login state, and the
// server's player who joins the team.
constexpr int16_t kRoomType = 410;
constexpr int32_t kLoginState = 12;
constexpr int32_t kRoomId = 41;
constexpr long long kMateId = 7000000005LL;
constexpr const char* kMateName = "Vale";
constexpr int32_t kMateRank = 2003;

// "40101" on the first look: season 1, zone 1 of nine with four played; the
// player in the first stage, two battles played, one win, none pending.
constexpr const char* kSeasonGathering =
    R"({"S":1,"ZONE":{"N":4,"M":9,"ZID":1},"MY":{"S":1,"BN":2,"ROUND":3,"WN":1,"TOP":1,"BS":0,"Rank":1}})";
// "40101" on every later look: the player has won the stage and is asked for
// contact details (own state 3), none given yet.
constexpr const char* kSeasonQualified =
    R"({"S":1,"ZONE":{"N":5,"M":9,"ZID":1},"MY":{"S":3,"BN":4,"ROUND":4,"WN":3,"TOP":2,"BS":0,"Rank":1}})";

// A battle row: ids, score ("" for a battle to come, which then shows `time`),
// the winner side, whether it was recorded, and the two teams' nicknames.
inline std::string battleRow(int id, const std::string& score, int winner, bool recorded, const std::string& time,
                             const std::string& sideA, const std::string& sideB) {
  const auto team = [](const std::string& name) {
    return R"([{"NN":")" + name + R"( 1"},{"NN":")" + name + R"( 2"},{"NN":")" + name + R"( 3"}])";
  };
  std::string row = R"({"SId":)" + std::to_string(id) + R"(,"W":)" + std::to_string(winner) + R"(,"L":)" +
                    std::to_string(recorded ? 1 : 0) + R"(,"T":")" + time + R"(","A":)" + team(sideA) +
                    R"(,"B":)" + team(sideB);
  if (!score.empty()) row += R"(,"P":")" + score + "\"";
  return row + "}";
}

inline std::string entrantList(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) {
    list += (i > 1 ? "," : "") + std::string(R"({"NN":"Team )") + std::to_string(i) + "\"}";
  }
  return "[" + list + "]";
}

// The zone the server answers for a requested one: 0 (or anything outside
// the stage) is the current zone.
inline int zoneShown(int asked) { return asked >= 1 && asked <= kZones ? asked : kCurrentZone; }
inline int roundShown(int asked) { return asked >= 1 && asked <= kRounds ? asked : kCurrentRound; }

// "40103" for zone 1 or 2.
inline std::string groupZone(int zone) {
  const std::string head = R"({"MaxZId":)" + std::to_string(kZones) + R"(,"NowZId":)" + std::to_string(zone);
  if (zone == 2) {
    return head + R"(,"PL":)" + entrantList(12) + R"(,"BL":[)" +
           battleRow(kRecordedBattle, "2:1", 1, true, "19:00", "Iron", "Vale") + "," +
           battleRow(22, "0:2", 2, false, "19:30", "Ash", "Moor") + "," +
           battleRow(23, "2:0", 1, false, "20:00", "Frost", "Dusk") + "]}";
  }
  return head + R"(,"PL":)" + entrantList(5) + R"(,"BL":[)" +
         battleRow(11, "2:0", 1, false, "18:00", "desktop", "Ann") + "," +
         battleRow(12, "", 0, false, "21:00", "desktop", "Vale") + "]}";
}

// "40105" for round 1 or 2 (the last).
inline std::string finalsRound(int round) {
  const std::string head = R"({"MaxRId":)" + std::to_string(kRounds) + R"(,"NowRId":)" + std::to_string(round);
  if (round == 2) return head + R"(,"Last":1,"BL":[)" + battleRow(32, "1:2", 2, true, "20:00", "Iron", "Moor") + "]}";
  return head + R"(,"BL":[)" + battleRow(30, "2:0", 1, false, "18:00", "Iron", "Ash") + "," +
         battleRow(31, "0:2", 2, false, "19:00", "Frost", "Moor") + "]}";
}

// A top-ten list of `count` players, best first.
inline std::string topList(const char* prefix, int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) {
    list += (i > 1 ? "," : "") + std::string(R"({"NN":")") + prefix + " " + std::to_string(i) + R"(","P":)" +
            std::to_string(100 - i * 5) + "}";
  }
  return R"({"L":[)" + list + "]}";
}

// The integer member `name` of a request's PARAM text; 0 when it has none.
inline int paramNumber(const std::string& param, const char* name) {
  int32_t value = 0;
  return profile::paramInt(param, name, value) ? value : 0;
}

inline std::string wholeReply(const std::string& data) { return R"({"status":{"flag":0},"data":)" + data + "}"; }

// Every competition request of the game server answered.
inline void answerSeason(GameServerResponder& game) {
  game.answerBodies("40101", {wholeReply(kSeasonGathering), wholeReply(kSeasonQualified)});
  game.answerWith("40103", [](const std::string& param) {
    return wholeReply(groupZone(zoneShown(paramNumber(param, "ZId"))));
  });
  game.answerWith("40105", [](const std::string& param) {
    return wholeReply(finalsRound(roundShown(paramNumber(param, "RId"))));
  });
  game.answer("40104", topList("Vanguard", 3));
  game.answer("40106", topList("Reserve", 12));
  game.answer("40102", "{}");
}

}  // namespace testsupport::contest
