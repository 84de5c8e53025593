#pragma once
// What the competition screens read of the game server's replies: the season
// and the player's own run ("40101"), a zone of the group stage ("40103") or
// a round of the finals ("40105"), and the two top-ten lists ("40104",
// "40106"). Only the members present are taken; a reply without a "data"
// object reports `hasData` false and the screen keeps what it shows.
#include <cstdint>
#include <string>
#include <vector>

namespace competition {

// One battle row of the group stage or the finals.
struct RaceCourseInfo {
  std::string teamANames[3];
  std::string teamBNames[3];
  int16_t winSide = 0;          // 0 none shown, 1 side A, 2 side B
  std::string battleTime;       // shown while there is no score
  int16_t competitionType = 1;  // 3 group row, 4 finals row, 1 filler
  int32_t matchId = 0;
  std::string score;            // empty while the battle is not played
  int32_t zoneId = 0;           // 0 in finals rows
  bool hasVideo = false;
  bool isLastRound = false;

  // A filler row: every name `noBody`.
  static RaceCourseInfo blank(const std::string& noBody);
};

constexpr int16_t kGroupRow = 3;
constexpr int16_t kFinalsRow = 4;
constexpr int16_t kFillerRow = 1;

struct SeasonReply {
  bool hasData = false;
  int16_t seasonState = 0;
  bool hasZone = false;
  int16_t zoneN = 0, zoneM = 0, zoneId = 0;
  bool hasMy = false;
  int16_t myState = 0, myBattles = 0, myRound = 0, myWins = 0, myTop = 0, myRank = 0;
  bool canStart = true;  // "BS" 0
  bool hasContact = false;
  std::string qq, weChat, phone;
  bool hasRanking = false;
  std::vector<std::string> first, second;  // at most three names each
};

// "40101".
SeasonReply readSeason(const std::string& reply);
// The competition room of the player's state: 410 in the first stage, 420 in the second, else 0.
int16_t roomTypeOf(int16_t myState);

struct RacePage {
  bool hasData = false;
  bool hasEntrants = false;
  std::vector<std::string> entrants;  // at most twelve "NN"
  int32_t maxId = 0;
  int32_t nowId = 0;
  bool last = false;                  // finals: "Last" above 0
  std::vector<RaceCourseInfo> rows;
};

// "40103" (`finals` false: "MaxZId"/"NowZId", rows of type 3 in the zone
// now shown) or "40105" (`finals` true: "MaxRId"/"NowRId", rows of type 4,
// zone 0, marked last by "Last"). Names absent or empty stay `noBody`.
RacePage readRacePage(const std::string& reply, bool finals, const std::string& noBody);

// The twelve entrant places of a group zone: the names in order; when fewer
// than eleven came (or no list), the next place shows `selecting`.
std::vector<std::string> entrantPlaces(const RacePage& page, const std::string& selecting);

struct WaitingRow {
  std::string name;
  std::string score;
};
constexpr int kWaitingRows = 10;
// "40104" / "40106": exactly ten rows; the first ten of "L" ("NN", "P" as a
// decimal, "0" when missing), the rest `noBody` in both columns.
std::vector<WaitingRow> readWaitingList(const std::string& reply, const std::string& noBody);

}  // namespace competition
