// The servers a headless run of the game talks to, on 127.0.0.1: one HTTP
// server routed by path playing the main server ("/main": the pre-login notice, the login and the
// device's start-up steps), the game server ("/game": the game-server login,
// the player's steps, the configuration check, the hall data and the battle
// information) and the update server ("/update": nothing to update); the
// hall socket accepting the login and answering heartbeats, with a world chat
// line for the history request and the echoes of the player's world and
// private lines; and the match socket the battle information names, logging
// the player in with no room. A match asked for on the hall socket (10301)
// runs the quick match: the address (20301), the login into the float window
// (40301 state 2) with the room's times (40309), two seconds later the ready
// list of the player and one opponent (40308, countdown 10), and at the
// player's ready (30407) both confirmations (40407); a cancel (30331) before
// the ready list is answered 40331 {1} and ends it. The game server also
// plays the mall of support/MallScenario.h, the events of
// support/EventScenario.h and the campaign of
// support/CampaignScenario.h (its
// progress, box claim and battle data), each campaign call printed as "game
// call: FUNC PARAM" when the servers stop. The campaign's battles ("11701"),
// the training camp's ("10306") and the selection's are played on loopback
// battle servers: each starts its battle once the player has loaded, lets
// three seconds of battle time pass and ends it with a report naming the
// player's team the winner (80026); the new player's tutorial battle
// ("10305") is played on a loopback battle server as a one-player guide
// battle until the client reports its end (TutorialFlow.h); the
// message and game servers also play the friends of support/FriendScenario.h.
// Every address is printed on one line each, then the servers run until the process is stopped (SIGINT or SIGTERM) or
// `--seconds` have passed. `--silent main|game|hall|match` makes one of them
// silent: it takes the connection and the requests and answers none.
// `--selection` plays the unit selection after the ready check (of every
// quick match but the first, which the hall tour leaves with the back key):
// once both are ready the match server pushes the selection list (40312: 30
// seconds, the player on team 1 and the opponent on team 2, three technologies, three
// unit types), echoes the player's swaps (30402 -> 40402), technology
// (30403 -> 40403), confirmation (30405 -> 40405, then the game start 40313
// naming its played battle on map 1), withdrawal (30406 -> 40406) and
// chat lines (30401 -> 40401 from "desktop").
// The message server also answers the chat rows' head menu: a player's
// relation ("1701"), the alliance invitation ("1301") and the friend
// request ("1502"), and the player card of any player ("1702") with its
// battle statistics ("10304") and units ("10404") on the game server. An
// application to the alliance Iron is granted at once: the player leads it,
// its ready box gives three of item 30001, and the leader may give its
// member Vale another job. Once joined, the message server's login names the
// alliance's chat socket, where an exchange posted ("1901") or agreed to
// ("1902") on the message server is broadcast, and Vale's open request is
// replayed (see ClubChatFlow.h).
// The game server keeps the own heads and head frames of
// support/ProfileScenario.h: owned lists, wearing and buying ("10204" to "10208"),
// and its titles and nickname ("10201", "10209" to "10211").
// `--journal FILE` appends one line per request the servers receive, as the
// scripted hall tour waits for them: "game 10903 {"LV":1}" (server, function,
// parameters), "hall 10301 {101}" (the room type asked for), "match 30407".
// `--new-player` signs in an account without a role ("NNC" 0): the game
// server hands out random names ("10203") and accepts the role ("10201").
// The stored result of a battle ("10303") names the bundled recording
// (Resources/replay/BattleMessage.data), served at "/rec/result_1.data".
// `--update` makes the update server offer a table update of 6 MiB
// ("101001"), serve its archive ("101002", one small text file) and, once
// that has been fetched, answer that nothing is left to update. `--update
// refuse` and `--update notjson` make its first check fail instead: refused
// (status flag 2) or answered with a text that is not JSON; the checks after
// it (the client's next start) find nothing to update.
// `--orders FILE` reads the lines a scripted run appends to FILE and has the
// hall socket push them: "push JSON" sends the common push (20102) with that
// JSON, "kick-off N" the sign-out (20104) for reason N. An invitation pushed
// so and accepted asks where the room is (10303): the answer (20303) names the
// match socket, whose next login seats the player in Ann's room (40309).
// A team asked for on the hall socket (10302 {301}) plays the ranked team of
// TeamMatchFlow.h: the login with state `--ranked-login` (3, the default, or
// 1), the player's team, its mate Ann a moment later, the leader's start
// into matching and its cancel; a personal ranked match (10301 {301}) logs in
// with that state alone. The order "login TYPE STATE" answers the next match
// login with that room type and state (the hall's own login after a battle
// opens the personal ranked screen so with "login 301 3"). The robot battle
// (10302 {41}, RobotBattleFlow.h) logs in to the robot screen with the
// player's seat, grants the start (30332 -> 40332 {1}) and, with
// `--selection`, plays the unit selection into the battle; the game server
// lists each map's records ("11601").
// The game server plays the competition season of
// support/CompetitionScenario.h (CompetitionFlows.h): the season, the group
// stage's zones, the finals' rounds, the top-ten lists and the contact
// details, whose values the journal masks; its first stage's room (10302
// {410}) is a team of TeamMatchFlow.h with login state 12, joined by Vale.
//   hallservers [--seconds S] [--silent main|game|hall|match] [--journal FILE] [--orders FILE] [--selection]
//               [--new-player] [--update [refuse|notjson]] [--ranked-login 3|1]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClubChatFlow.h"

#include "battle/logic/BattleKind.h"
#include "battle/logic/BattleStart.h"
#include "battle/map/MapManager.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "foundation/UnitTypeIds.h"
#include "CompetitionFlows.h"
#include "support/AllianceServer.h"
#include "support/CampaignScenario.h"
#include "support/HttpTestServer.h"
#include "support/EventScenario.h"
#include "support/ExchangeScenario.h"
#include "support/FriendScenario.h"
#include "support/HallScenario.h"
#include "support/LoginServers.h"
#include "support/MailScenario.h"
#include "support/MallScenario.h"
#include "support/ProfileScenario.h"
#include "support/LoopbackBattleServer.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"
#include "RobotBattleFlow.h"
#include "TeamMatchFlow.h"
#include "TutorialFlow.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop.store(true); }

// 2026-01-01 00:00:00 UTC, the start of the host's virtual clock.
constexpr long long kServerTime = 1767225600LL;
// The match server's answer to the login: a team-match room type, no room yet.
constexpr int32_t kRoomType = 101;
constexpr int32_t kNoRoomStatus = 4;
// The player the game server's login signs in, and the opponent a quick match finds.
constexpr long long kPlayerId = 7000000001LL;
constexpr long long kOpponentId = 7000000002LL;
// The quick match: the login state of the float window, the matching times,
// and how long the search lasts before the ready list.
constexpr int32_t kMatchingStatus = 2;
// The login state that opens the room list, and the custom rooms' type.
constexpr int32_t kRoomListStatus = 6;
constexpr int32_t kCustomRoomType = 201;
constexpr int32_t kReadyCheckCountdown = 10;
constexpr int32_t kEstimateSeconds = 20;
constexpr auto kSearchTime = std::chrono::seconds(2);

// One quick match at a time, between the hall's request and the ready list or the cancel.
struct QuickMatch {
  std::mutex mutex;
  bool asked = false;  // 10301 came; the next login enters matching
  bool roomsAsked = false;  // 10304 came; the next login opens the room list
  bool searching = false;
  std::chrono::steady_clock::time_point loggedInAt;
};

// The custom room the player creates: its id and map, the server's second
// player Q who joins it, and whether the player still sits in it (the match
// login then brings the room back).
constexpr int32_t kCustomRoomId = 601;
constexpr int32_t kCustomRoomMap = 2;
constexpr long long kRoomGuestId = 7000000003LL;
struct CustomRoom {
  std::mutex mutex;
  bool kept = false;
  // An invitation was accepted: the next match login seats the player in the inviter's room.
  bool invited = false;
  std::string name;
  int robots = 0;
  std::vector<std::string> robotSeats;  // the robots added, in seat order
};

// The unit selection after the ready check (--selection).
constexpr int32_t kSelectionSeconds = 30;
constexpr int32_t kSelectionMap = 1;
constexpr int32_t kOwnTechnology = 1001;
// The campaign's battle map and the training camp's armies.
constexpr int32_t kCampaignMap = 1;
constexpr int kTrainingCount = 6;
constexpr int kTrainingGap = 3;

template <class T>
T readAt(const std::string& payload, size_t at) {
  T value{};
  if (payload.size() >= at + sizeof value) std::memcpy(&value, payload.data() + at, sizeof value);
  return value;
}

std::string selectionList() {
  using Server = testsupport::LoopbackGameServer;
  return Server::selectList(kSelectionSeconds,
                            {Server::selectPlayer(kPlayerId, "desktop", 1, kOwnTechnology, 1, 1, {unittype::kAmericanSoldier}),
                             Server::selectPlayer(kOpponentId, "Ann", 2, 1002, 1, 2, {unittype::kTeslaTrooper})},
                            {1001, 1002, 1003},
                            {unittype::kAmericanSoldier, unittype::kTeslaTrooper, unittype::kGrizzlyTank});
}

// The match server's answers in the selection phase; 40313 names `battlePort`.
void answerSelection(testsupport::LoopbackGameServer& match, uint16_t battlePort) {
  using Server = testsupport::LoopbackGameServer;
  match.answer(30402, [](const std::string& request) {
    return std::vector<std::string>{
        Server::unitSwapped(kPlayerId, readAt<int32_t>(request, 4), readAt<int32_t>(request, 8))};
  });
  match.answer(30403, [](const std::string& request) {
    return std::vector<std::string>{Server::techChosen(kPlayerId, readAt<int16_t>(request, 4))};
  });
  match.answer(30405, [battlePort](const std::string&) {
    return std::vector<std::string>{Server::playerMessage(40405, kPlayerId),
                                    Server::gameStart(1, Server::host(), battlePort, kSelectionMap, false)};
  });
  match.answer(30406, std::vector<std::string>{Server::playerMessage(40406, kPlayerId)});
  match.answer(30401, [](const std::string& request) {
    std::string text = request.size() > 14 ? request.substr(14, 200) : std::string();
    text = text.substr(0, text.find('\0'));
    return std::vector<std::string>{Server::chatLine("desktop", text)};
  });
}

// The battles played to their end (the training camp's and the campaign's):
// the loopback battle server starts the battle the start message composes,
// lets a few seconds of battle time pass once the player has loaded, and
// ends it with the report (80026) that names the player's team the winner.
class PlayedBattle {
 public:
  static constexpr int32_t kBattleMs = 3000;
  static constexpr int32_t kStepMs = 100;
  static constexpr int16_t kPlayerTeam = 1;

  // The player's seat of `start` is the person's of the robots' start.
  explicit PlayedBattle(BattleStartMessage start) {
    for (BattleStartPlayer& seat : start.players) {
      if (seat.playerId == robotstart::kPersonId) seat.playerId = kPlayerId;
    }
    for (BattleStartUnit& unit : start.units) {
      if (unit.ownerId == robotstart::kPersonId) unit.ownerId = kPlayerId;
    }
    server_ = std::make_unique<testsupport::LoopbackBattleServer>(start.encode(), std::vector<int64_t>{kPlayerId});
    server_->setTeam(kPlayerId, kPlayerTeam);
    server_->start();
  }
  uint16_t port() const { return server_->port(); }
  bool listening() const { return server_->listening(); }
  // The stream every watcher received, as a recording ("BattleMessage.data").
  std::vector<uint8_t> recording() const { return server_->recording(); }
  void stop() { server_->stop(); }

  // Called every tick of the servers' loop: the battle time moves once the
  // battle has started, and the report ends it; a later login plays again.
  void tick() {
    if (!server_->readySent()) return;
    const int logins = server_->connectionsOf(kPlayerId);
    if (logins == ended_) return;
    if (logins != playing_) {
      playing_ = logins;
      endsAt_ = server_->battleTime() + kBattleMs;
    }
    if (server_->battleTime() < endsAt_) {
      server_->advanceTo(server_->battleTime() + kStepMs);
      return;
    }
    ended_ = logins;
    testsupport::LoopbackBattleServer::BattleReport report;
    report.winTeam = kPlayerTeam;
    report.battleSeconds = kBattleMs / 1000;
    testsupport::LoopbackBattleServer::ReportRecord own;
    own.playerId = kPlayerId;
    report.players.push_back(own);
    server_->endBattle(report);
  }

 private:
  std::unique_ptr<testsupport::LoopbackBattleServer> server_;
  int32_t endsAt_ = 0;
  int playing_ = 0;
  int ended_ = 0;
};

// The start of a played battle on `mapId`: the campaign's person against a
// robot, the training camp's two groups, a match's player against a robot in
// the opponent's seat, or two robots (a battle the player watches); false
// with `error`.
enum class PlayedKind { kCampaign, kTraining, kMatch, kRobots };
bool composePlayedStart(int32_t mapId, PlayedKind kind, BattleStartMessage& start, std::string& error) {
  const CFGMap* row = CFGMap::getConfig(mapId);
  if (row == nullptr) {
    error = "map " + std::to_string(mapId) + " is not in the map table";
    return false;
  }
  MapManager map;
  map.init(row->mapDataId);
  if (map.getTilesPerSide() <= 0) {
    error = "the data of map " + std::to_string(mapId) + " could not be loaded";
    return false;
  }
  start.roomId = mapId;
  start.battleNumber = 1;
  if (kind == PlayedKind::kTraining) {
    return robotstart::composeTraining(map, kTrainingCount, static_cast<int16_t>(unittype::kAmericanSoldier),
                                       static_cast<int16_t>(unittype::kTeslaTrooper), kTrainingGap, start, error);
  }
  RobotStartLayout layout;
  if (!layout.load(row->mapDataId, error)) return false;
  if (kind == PlayedKind::kCampaign) return robotstart::composeCampaign(map, layout, 1, start, error);
  if (!robotstart::compose(map, layout, 2, 1, start, error)) return false;
  if (kind == PlayedKind::kRobots) return true;
  // The player takes the first seat with its base, the robot plays the opponent.
  const int64_t seat = start.players.front().playerId;
  for (BattleStartUnit& unit : start.units) {
    if (unit.ownerId == seat) unit.ownerId = robotstart::kPersonId;
  }
  BattleStartPlayer& player = start.players.front();
  player.playerId = robotstart::kPersonId;
  player.robotFlag = 0;
  player.robotGroup = 0;
  player.robotLevel = 0;
  player.name = "desktop";
  return true;
}

std::string readySeat(long long playerId, const char* name, int16_t team) {
  testsupport::LoopbackGameServer::Seat seat;
  seat.playerId = playerId;
  seat.name = name;
  seat.team = team;
  seat.head = 1;
  return testsupport::LoopbackGameServer::seat(seat);
}

// The custom room as 40309 brings it: the player owns it; `withGuest` seats Q.
std::string customRoomState(const CustomRoom& room, bool withGuest) {
  using Server = testsupport::LoopbackGameServer;
  std::vector<std::string> seats{readySeat(kPlayerId, "desktop", 1)};
  if (withGuest) seats.push_back(readySeat(kRoomGuestId, "Q", 2));
  if (withGuest) seats.insert(seats.end(), room.robotSeats.begin(), room.robotSeats.end());
  return Server::roomUpdate(kCustomRoomId, static_cast<int16_t>(kCustomRoomType), 1, kPlayerId, kCustomRoomMap, true,
                            room.name, 0, seats);
}

// The match login of a player who kept the room: no screen of its own, then the room again.
std::vector<std::string> customRoomBack(const CustomRoom& room) {
  using Server = testsupport::LoopbackGameServer;
  return {Server::matchLoginResult(kCustomRoomType, 1, kNoRoomStatus), customRoomState(room, true)};
}

// Appends the requests received since the last call to the journal file.
class RequestJournal {
 public:
  explicit RequestJournal(const std::string& path) : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "a")) {}
  ~RequestJournal() {
    if (file_) std::fclose(file_);
  }
  RequestJournal(const RequestJournal&) = delete;
  RequestJournal& operator=(const RequestJournal&) = delete;
  bool failed(const std::string& path) const { return !path.empty() && !file_; }

  void write(const testsupport::LoginServers& http, const testsupport::LoopbackGameServer& hall,
             const testsupport::LoopbackGameServer& match) {
    if (!file_) return;
    const std::vector<testsupport::LoginServers::Call> calls = http.calls();
    for (; httpDone_ < calls.size(); ++httpDone_) {
      const auto& call = calls[httpDone_];
      if (call.server.empty()) continue;
      const std::string param = competitionflows::journalParam(call.func, call.param);
      std::fprintf(file_, "%s %s%s%s\n", call.server.c_str(), call.func.c_str(), param.empty() ? "" : " ",
                   param.c_str());
    }
    writeSocket("hall", hall, hallDone_);
    writeSocket("match", match, matchDone_);
    std::fflush(file_);
  }

 private:
  void writeSocket(const char* name, const testsupport::LoopbackGameServer& server, size_t& done) {
    const std::vector<testsupport::LoopbackGameServer::Received> received = server.received();
    for (; done < received.size(); ++done) {
      const std::string& payload = received[done].payload;
      const int32_t id = testsupport::LoopbackGameServer::messageIdOf(payload);
      std::string line = std::string(name) + " " + std::to_string(id);
      // A match or a team asked for ends with its room type.
      if ((id == 10301 || id == 10302) && payload.size() >= 6) {
        int16_t roomType = 0;
        std::memcpy(&roomType, payload.data() + payload.size() - 2, sizeof roomType);
        line += " {" + std::to_string(roomType) + "}";
      }
      // A world line sent ends with its text.
      if (id == 10201) line += " {" + payload.substr(4) + "}";
      std::fprintf(file_, "%s\n", line.c_str());
    }
  }

  std::FILE* file_;
  size_t httpDone_ = 0;
  size_t hallDone_ = 0;
  size_t matchDone_ = 0;
};

// The room an accepted invitation leads to: Ann's, with the player seated on the other side.
constexpr int32_t kInvitedRoomId = 601;
constexpr int64_t kInviterId = 7000000002LL;

std::vector<std::string> invitedRoom() {
  using Server = testsupport::LoopbackGameServer;
  return {Server::matchLoginResult(kCustomRoomType, 1, kNoRoomStatus),
          Server::roomUpdate(kInvitedRoomId, static_cast<int16_t>(kCustomRoomType), 1, kInviterId, kCustomRoomMap,
                             true, "Ann's room", 0, {readySeat(kInviterId, "Ann", 1), readySeat(kPlayerId, "desktop", 2)})};
}

// The orders a scripted run appends to its file, read as whole lines as they
// come; a line still being written waits for its end.
class OrdersFile {
 public:
  // `other` takes the lines that are no hall push (true: understood).
  OrdersFile(std::string path, std::function<bool(const std::string&)> other)
      : path_(std::move(path)), other_(std::move(other)) {}

  // The frames of the lines added since the last call; an order not
  // understood is reported and skipped.
  std::vector<std::string> newFrames() {
    std::vector<std::string> frames;
    if (path_.empty()) return frames;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return frames;
    in.seekg(static_cast<std::streamoff>(done_));
    const std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end = added.find('\n'); end != std::string::npos; end = added.find('\n', start)) {
      const std::string line = added.substr(start, end - start);
      start = end + 1;
      if (std::string frame = frameOf(line); !frame.empty()) {
        frames.push_back(std::move(frame));
      } else if (!line.empty() && !(other_ && other_(line))) {
        std::fprintf(stderr, "hallservers: the order \"%s\" is not understood\n", line.c_str());
      }
    }
    done_ += start;
    return frames;
  }

 private:
  static std::string frameOf(const std::string& line) {
    using Server = testsupport::LoopbackGameServer;
    static const std::string kPush = "push ";
    static const std::string kKickOff = "kick-off ";
    if (line.compare(0, kPush.size(), kPush) == 0 && line.size() > kPush.size()) {
      return Server::message(kCommonPushId, line.substr(kPush.size()));
    }
    if (line.compare(0, kKickOff.size(), kKickOff) == 0) {
      char* end = nullptr;
      const long reason = std::strtol(line.c_str() + kKickOff.size(), &end, 10);
      if (end != line.c_str() + kKickOff.size() && *end == '\0') {
        return Server::message(kKickOffId, Server::int32(static_cast<int32_t>(reason)));
      }
    }
    return std::string();
  }

  static constexpr int32_t kCommonPushId = 20102;
  static constexpr int32_t kKickOffId = 20104;
  std::string path_;
  std::function<bool(const std::string&)> other_;
  size_t done_ = 0;
};

bool isServerName(const std::string& name) {
  return name == "main" || name == "game" || name == "hall" || name == "match";
}

bool isUpdateFailure(const std::string& name) { return name == "refuse" || name == "notjson"; }

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600.0;
  std::string silent;
  std::string journalPath;
  std::string ordersPath;
  bool selection = false;
  bool newPlayer = false;
  bool update = false;
  // How the first update check fails ("refuse", "notjson"); "" for none.
  std::string updateFailure;
  int32_t rankedLogin = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--new-player") {
      newPlayer = true;
    } else if (name == "--update" && i + 1 < argc && isUpdateFailure(argv[i + 1])) {
      updateFailure = argv[++i];
    } else if (name == "--update") {
      update = true;
    } else if (name == "--seconds" && i + 1 < argc) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (name == "--silent" && i + 1 < argc && isServerName(argv[i + 1])) {
      silent = argv[++i];
    } else if (name == "--journal" && i + 1 < argc) {
      journalPath = argv[++i];
    } else if (name == "--orders" && i + 1 < argc) {
      ordersPath = argv[++i];
    } else if (name == "--selection") {
      selection = true;
    } else if (name == "--ranked-login" && i + 1 < argc &&
               (argv[i + 1] == std::string("3") || argv[i + 1] == std::string("1"))) {
      rankedLogin = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: hallservers [--seconds S] [--silent main|game|hall|match] [--journal FILE] "
                           "[--orders FILE] [--selection] [--new-player] [--update [refuse|notjson]] "
                           "[--ranked-login 3|1]\n");
      return 2;
    }
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  testsupport::LoopbackGameServer hall;
  hall.answerAsHall(1);
  hall.answerAsChat("desktop", kPlayerId, 1,
                    {testsupport::LoopbackGameServer::worldLine("Ann", 7000000002LL, 1, kServerTime, "hello")},
                    kServerTime + 1);
  hall.setSilent(silent == "hall");
  hall.start();
  using Server = testsupport::LoopbackGameServer;
  testsupport::LoopbackGameServer match;
  match.answerAsMatch(kRoomType, kNoRoomStatus);
  match.setSilent(silent == "match");
  match.start();
  QuickMatch quick;
  hallservers::TeamMatchFlow teams(hall, match, {kPlayerId, "desktop", 2003});
  teams.add(hallservers::rankedTeam(rankedLogin, {kOpponentId, "Ann", 2003}));
  teams.addMatchLogin(301, rankedLogin);
  competitionflows::addTeam(teams);
  teams.install();
  hall.answer(10301, [&](const std::string& request) {
    std::lock_guard<std::mutex> lock(quick.mutex);
    quick.asked = !teams.askMatch(request);
    return std::vector<std::string>{
        Server::matchAddress(20301, 1, 0, Server::host(), match.port(), 1, "mt-desktop")};
  });
  CustomRoom custom;
  match.answer(30301, [&](const std::string&) {
    if (std::vector<std::string> replies; teams.login(replies)) return replies;
    {
      std::lock_guard<std::mutex> room(custom.mutex);
      if (custom.invited) {
        custom.invited = false;
        return invitedRoom();
      }
      if (custom.kept) return customRoomBack(custom);
    }
    std::lock_guard<std::mutex> lock(quick.mutex);
    if (quick.roomsAsked) {
      quick.roomsAsked = false;
      return std::vector<std::string>{Server::matchLoginResult(kCustomRoomType, 1, kRoomListStatus)};
    }
    if (!quick.asked) return std::vector<std::string>{Server::matchLoginResult(kRoomType, 1, kNoRoomStatus)};
    quick.asked = false;
    quick.searching = true;
    quick.loggedInAt = std::chrono::steady_clock::now();
    Server::RoomHeader times;
    times.roomType = static_cast<int16_t>(kRoomType);
    times.estimate = kEstimateSeconds;
    return std::vector<std::string>{Server::matchLoginResult(kRoomType, 1, kMatchingStatus),
                                    Server::roomState(times, {})};
  });
  match.answer(30331, [&](const std::string&) {
    teams.cancel();
    std::lock_guard<std::mutex> lock(quick.mutex);
    quick.searching = false;
    return std::vector<std::string>{Server::shortResult(40331, 1)};
  });
  // An accepted invitation: the inviter's room is on this match socket.
  hall.answer(10303, [&](const std::string&) {
    std::lock_guard<std::mutex> lock(custom.mutex);
    custom.invited = true;
    return std::vector<std::string>{Server::goRoomReply(1, 0, Server::host(), match.port(), "gt-desktop")};
  });
  // The custom rooms: the rooms' match server (10304), the list of the
  // server's rooms (30317) and a created room granted (30325).
  hall.answer(10304, [&](const std::string&) {
    std::lock_guard<std::mutex> lock(quick.mutex);
    quick.roomsAsked = true;
    return std::vector<std::string>{Server::roomsAddress(1, Server::host(), match.port(), "rt-desktop")};
  });
  match.answer(30317, std::vector<std::string>{Server::roomList(
                          {Server::roomRecord(501, "Ann's room", false, true, 1, true, false, 1, 2, 1),
                           Server::roomRecord(502, "Locked", true, false, 2, true, true, 2, 4, 1),
                           Server::roomRecord(503, "In battle", false, true, 2, true, false, 4, 4, 2)})});
  // Flow A of the custom rooms: the created room with the player in it, Q
  // entering and getting ready; a robot added takes the next seat; leaving is
  // granted and ends the room.
  match.answer(30325, [&](const std::string& request) {
    std::lock_guard<std::mutex> lock(custom.mutex);
    std::string name = request.size() > 4 ? request.substr(4, 30) : std::string();
    custom.name = name.substr(0, name.find('\0'));
    custom.kept = true;
    custom.robots = 0;
    custom.robotSeats.clear();
    return std::vector<std::string>{Server::shortResult(40325, 1), customRoomState(custom, false),
                                    Server::playerEntered(readySeat(kRoomGuestId, "Q", 2)),
                                    Server::playerMessage(40407, kRoomGuestId)};
  });
  match.answer(30327, [&](const std::string& request) {
    std::lock_guard<std::mutex> lock(custom.mutex);
    testsupport::LoopbackGameServer::Seat robot;
    robot.playerId = 8000000000LL + ++custom.robots;
    robot.robot = true;
    robot.robotLevel = readAt<int16_t>(request, 4);
    robot.team = static_cast<int16_t>(1 + custom.robots % 2);
    custom.robotSeats.push_back(Server::seat(robot));
    return std::vector<std::string>{Server::playerEntered(custom.robotSeats.back())};
  });
  // The owner's seat controls: a removed player or robot leaves, a side or a
  // robot level changes as asked.
  match.answer(30316, [](const std::string& request) {
    return std::vector<std::string>{Server::playerLeft(readAt<int64_t>(request, 4), 0, false)};
  });
  match.answer(30318, [](const std::string& request) {
    return std::vector<std::string>{Server::openState(readAt<uint8_t>(request, 4) != 0)};
  });
  match.answer(30326, [](const std::string& request) {
    return std::vector<std::string>{Server::sideChanged(readAt<int64_t>(request, 4), readAt<int16_t>(request, 12))};
  });
  match.answer(30328, [](const std::string& request) {
    return std::vector<std::string>{
        Server::robotLevelChanged(readAt<int64_t>(request, 4), readAt<int16_t>(request, 12))};
  });
  match.answer(30321, [&](const std::string&) {
    std::lock_guard<std::mutex> lock(custom.mutex);
    custom.kept = false;
    return std::vector<std::string>{Server::shortResult(40321, 1)};
  });
  // The owner starts the custom room: granted, and with --selection the unit
  // selection follows; the room is over for the next match login.
  std::vector<std::string> roomStarted{Server::startReply(1)};
  if (selection) roomStarted.push_back(selectionList());
  match.answer(30315, [&custom, roomStarted](const std::string&) {
    std::lock_guard<std::mutex> lock(custom.mutex);
    custom.kept = false;
    return roomStarted;
  });
  // The first ready check is left with the back key in the hall tour: the
  // selection follows the ready of every later one.
  int readies = 0;
  match.answer(30407, [&readies, selection](const std::string&) {
    std::vector<std::string> bothReady{Server::playerMessage(40407, kPlayerId),
                                       Server::playerMessage(40407, kOpponentId)};
    if (selection && ++readies > 1) bothReady.push_back(selectionList());
    return bothReady;
  });
  if (!hall.listening() || !match.listening()) {
    std::fprintf(stderr, "hallservers: the sockets could not listen\n");
    return 1;
  }
  // The training camp's and the campaign's battles, played to their report.
  engine::FileUtils::getInstance().setSearchPaths({testsupport::buildResources(), IRONVALE_SOURCE_RESOURCES});
  BattleStartMessage trainingStart;
  BattleStartMessage campaignStart;
  BattleStartMessage matchStart;
  BattleStartMessage watchedStart;
  BattleStartMessage tutorialStart;
  std::string startError;
  CFGMap::load(false);
  if (!ReplayBattleServices::loadBattleTables() ||
      !composePlayedStart(BattleKind::kTrainingMapId, PlayedKind::kTraining, trainingStart, startError) ||
      !composePlayedStart(kCampaignMap, PlayedKind::kCampaign, campaignStart, startError) ||
      !composePlayedStart(kSelectionMap, PlayedKind::kMatch, matchStart, startError) ||
      !composePlayedStart(kSelectionMap, PlayedKind::kRobots, watchedStart, startError) ||
      !composePlayedStart(testsupport::kTutorialStage, PlayedKind::kCampaign, tutorialStart, startError)) {
    std::fprintf(stderr, "hallservers: the played battles cannot start: %s\n",
                 startError.empty() ? "the battle tables were not found" : startError.c_str());
    return 1;
  }
  PlayedBattle training(trainingStart);
  PlayedBattle campaign(campaignStart);
  PlayedBattle matched(matchStart);
  PlayedBattle watched(watchedStart);
  TutorialFlow tutorial(tutorialStart, kPlayerId);
  if (!training.listening() || !campaign.listening() || !matched.listening() || !watched.listening() ||
      !tutorial.listening()) {
    std::fprintf(stderr, "hallservers: the battle sockets could not listen\n");
    return 1;
  }
  if (selection) answerSelection(match, matched.port());
  testsupport::HttpTestServer recordings;
  recordings.setResponder([&watched](const testsupport::HttpTestServer::Request& request) {
    testsupport::HttpTestServer::Reply reply;
    if (request.path != "/rec/final.data") {
      reply.status = 404;
      return reply;
    }
    const std::vector<uint8_t> bytes = watched.recording();
    reply.body.assign(bytes.begin(), bytes.end());
    reply.contentType = "application/octet-stream";
    return reply;
  });
  if (!recordings.start()) {
    std::fprintf(stderr, "hallservers: the recordings' server could not listen\n");
    return 1;
  }
  testsupport::LoginServers http;
  if (silent == "main" || silent == "game") http.setSilent(silent);
  if (!http.start()) {
    std::fprintf(stderr, "hallservers: the HTTP servers could not listen\n");
    return 1;
  }
  http.scriptLogin("127.0.0.1", hall.port(), kServerTime);
  // The ranked screens' ranks ("11306"): the current and this week's highest.
  http.game().answer("11306", R"({"PP":2003,"TPP":2003})");
  // The robot battle on the first map offering it, into the selection when it is played.
  const std::vector<int32_t> robotMaps = CFGMap::mapIdsOffering(41);
  hallservers::playRobotBattles(teams, match, http.game(), robotMaps.empty() ? kSelectionMap : robotMaps.front(),
                                selection ? std::vector<std::string>{selectionList()} : std::vector<std::string>{});
  // A notice board before the login: a normal notice, closed by its button.
  http.main().answer("10003", R"({"DemoSign":1,"PNT":{"TT":"Ironvale","CT":"<p>Welcome back, commander.</p>",)"
                              R"("BT":"OK","IE":0,"LK":""}})");
  if (newPlayer) {
    // An account without a role: its name and head come from role creation.
    std::string login = http.gameLoginData("127.0.0.1", hall.port(), kServerTime);
    const std::string roleCount = R"("NNC":1)";
    login.replace(login.find(roleCount), roleCount.size(), R"("NNC":0)");
    http.game().answer("10001", login);
    http.game().answer("10203", R"({"L":["Ashfall","Brightmoor","Coldharbour","Duskwatch","Emberly","Frostvale",)"
                                R"("Greywind","Hollowmere"]})");
    http.game().answer("10201", R"({"SPK":"spk-new-role"})");
  }
  if (update) {
    // Above 5 MiB, so the update screen asks before it downloads.
    http.update().answer("101001", R"({"CVer":[1],"CS":6291456})");
    http.update().answerBody("101002", testsupport::zipBytes({{"UpdateNotes_1.txt", "Ironvale tables, version 1\n"}}));
    http.update().answerAfterCall("101001", "101002", "{}");
  }
  if (!updateFailure.empty()) {
    const std::string failed = updateFailure == "refuse"
                                   ? R"({"status":{"flag":2,"content":"The update service is closed for maintenance"}})"
                                   : "<html><body>502 Bad Gateway</body></html>";
    http.update().answerBodies("101001", {failed, R"({"status":{"flag":0},"data":{}})"});
  }
  http.game().answer("10002", testsupport::hallDataJson(kServerTime));
  // A renewed hall login (the settings window closed with a changed
  // do-not-disturb switch, an alliance joined) hands a new hall key, and the
  // hall socket logs in again: answered by the alliance chat below.
  // The do-not-disturb switches: the first on.
  http.game().answer("20302", R"({"OF":{"1":1,"2":0,"3":0,"4":0,"5":0,"6":0}})");
  http.game().answer("10004", std::string(R"({"Match":{"host":"127.0.0.1","port":)") + std::to_string(match.port()) +
                                  R"(,"id":1,"key":"mk-desktop"}})");
  // The backpack's luck draws and the mall's battle supply boxes.
  http.game().answer("20101", R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},{"I":2,"T":1,"N":90,"M":10,"EN":""},)"
                              R"({"I":3,"T":3,"N":1000,"M":1,"EN":"3"},{"I":4,"T":3,"N":9000,"M":10,"EN":""}]})");
  http.game().answer("20102", R"({"I":1,"EN":"2","L":[{"I":30001,"N":1}]})");
  // The backpack's materials: three drawings and two main parts, by kind ("IT");
  // a sale and a purchase go through. The drawings are the soldier items the
  // alliance's exchanges hold for the player too.
  const std::map<int32_t, int32_t> drawings{{40001, 3}, {40002, 1}};
  http.game().answerWith("10601", [drawings](const std::string& param) {
    if (param.find("\"IT\":2,") != std::string::npos) {
      const auto all = static_cast<int32_t>(drawings.size());
      return R"({"status":{"flag":0},"data":)" + testsupport::exchange::itemsPage(drawings, 1, all) + "}";
    }
    if (param.find("\"IT\":3,") != std::string::npos) {
      return std::string(R"({"status":{"flag":0},"data":{"L":[{"ID":30001,"N":2}]}})");
    }
    return std::string(R"({"status":{"flag":0},"data":{"L":[]}})");
  });
  http.game().answer("10604", "{}");
  http.game().answer("10906", "{}");
  http.game().answerBody("20103", R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":2}]}})");
  // The backpack's drawing designs: the player holds the Tesla Trooper's drawing
  // and researches nothing; a research takes an hour, hastening finishes it
  // with no notice due, a cancel and the hall's end-of-research check go through.
  http.game().answer("20003", R"({"U":[],"D":[40001]})");
  http.game().answer("20004", R"({"T":3600})");
  http.game().answer("20005", "{}");
  http.game().answer("20006", R"({"PA":[]})");
  http.game().answer("20007", "{}");
  // The mall: the first gold offer (10 diamonds for 1,000 gold) leaves the signed-in player 0 diamonds and 1,030 gold.
  testsupport::mall::answerMall(http.game(), 0, 20, 1030);
  // The campaign: the progress, the box claim and the battles.
  http.game().answer("11702", testsupport::campaignProgressJson());
  http.game().answer("11703", testsupport::campaignBoxJson());
  http.game().answer("11701", testsupport::campaignBattleJson(campaign.port()));
  // The training camp's battle ("10306"): the player on team 1 at the middle
  // of the map, the camp's other side on team 2.
  http.game().answer("10306", R"({"State":1,"Player":[{"TeamId":1,"PlayerId":7000000001,"Color":1,)"
                              R"("NickName":"desktop","Photo":1,"SkillId":1001,"BirthX":64,"BirthY":64},)"
                              R"({"TeamId":2,"PlayerId":0,"Color":2,"NickName":"AI","Photo":2,"SkillId":1001}],)"
                              R"("Host":"127.0.0.1","Port":)" + std::to_string(training.port()) +
                                  R"(,"MapId":)" + std::to_string(BattleKind::kTrainingMapId) + R"(,"Fog":0})");
  http.game().answer("10305", tutorial.battleJson());
  // The grow-up window's achievements: one claim, after which nothing is left.
  http.game().answer("20501", testsupport::achievementListJson());
  http.game().answerAfterCall("20501", "20502", testsupport::achievementListAfterClaimJson());
  http.game().answer("20502", "{}");
  // Its daily tasks (one claimable task, one chest) and its growth line.
  http.game().answer("11001", testsupport::dailyTaskListJson());
  http.game().answer("11002", "{}");
  http.game().answer("11003", testsupport::dailyChestJson());
  http.game().answer("11501", testsupport::growthLineJson());
  http.game().answer("11502", "{}");
  // The events: three running events, the first with a reward ready to receive.
  testsupport::events::answerEvents(http.game());
  // The mail centre: three notices, a mail box and a message box that keep their rows' states.
  static testsupport::mail::Boxes mailBoxes;
  mailBoxes.answer(http.game());
  // After a battle: the stored result of a replayed battle, a report and a
  // friend request. The stored result's recording (the bundled one, a battle
  // of 125.6 s on map 1) is served for its replay button.
  {
    std::ifstream bundled(IRONVALE_SOURCE_RESOURCES "/replay/BattleMessage.data", std::ios::binary);
    const std::string recording((std::istreambuf_iterator<char>(bundled)), std::istreambuf_iterator<char>());
    std::string replay;
    if (recording.empty()) {
      std::fprintf(stderr, "hallservers: the bundled recording was not found; the stored result offers none\n");
    } else {
      http.serveFile("rec/result_1.data", recording);
      replay = R"("VL":")" + http.url("rec/result_1.data") + R"(","FOG":0,"MID":1,)";
    }
    http.game().answer("10303", R"({"R":1,"RID":1,"RCT":1767225600,"T":1,"L":126,)" + replay +
                                    R"("List":[{"PID":"1001","SID":1,"P":1,"PF":1,"E":"Commander","T":1,"C":1,)"
                                    R"("F":500,"M":1},{"PID":"2001","SID":1,"P":2,"PF":1,"E":"Rival","T":2,"C":2,)"
                                    R"("F":300}]})");
  }
  http.game().answer("10309", "{}");
  // The battle history of any player: 43 records an hour apart, newest
  // first, in pages of 20, 20 and 3 after the end time "E" of the last row
  // (0: from the newest), then none.
  http.game().answerWith("10301", [](const std::string& param) {
    constexpr int kRecords = 43;
    constexpr int kPage = 20;
    constexpr long long kNewestEnd = 1767225600;
    const size_t at = param.find("\"E\":");
    const long long after = at == std::string::npos ? -1 : std::strtoll(param.c_str() + at + 4, nullptr, 10);
    int first = after == 0 ? 0 : after > 0 ? static_cast<int>((kNewestEnd - after) / 3600) + 1 : kRecords;
    if (first < 0 || first > kRecords) first = kRecords;
    std::string list;
    for (int i = first; i < std::min(first + kPage, kRecords); ++i) {
      list += std::string(i > first ? "," : "") + R"({"I":)" + std::to_string(5000000001LL + i) + R"(,"R":)" +
              std::to_string(1 + i % 3) + R"(,"T":101,"M":)" + std::to_string(i == 0) + R"(,"N":)" +
              std::to_string(120 - (i % 10) * 10) + R"(,"E":)" + std::to_string(kNewestEnd - i * 3600LL) +
              R"(,"L":[[)" + std::to_string(unittype::kAmericanSoldier) + ",3],[" +
              std::to_string(unittype::kTeslaTrooper) + R"(,2]],"S":1})";
    }
    return R"({"status":1,"data":{"List":[)" + list + "]}}";
  });
  http.message().answerBody("1502", R"({"status":{"flag":0,"content":"Friend request sent"}})");
  // The friends page: Ann's application and a friend, the friend operations and the player's items.
  testsupport::friends::answerFriends(http.message(), http.game());
  // The competition videos (pages of 10, 10 and 3 live battles; the recorded
  // stage data with one battle) and the leaderboards (pages of players and
  // alliances on the message server, each list ended by an empty page).
  {
    std::vector<std::string> live;
    for (int page = 0, first = 1; page < 3; ++page) {
      std::string rows;
      for (int i = 0, count = page < 2 ? 10 : 3; i < count; ++i, ++first) {
        rows += std::string(i ? "," : "") + R"({"N":"Match )" + std::to_string(first) + R"(","SId":)" +
                std::to_string(first) + R"(,"A":[{"PId":1,"NN":"Iron"}],"B":[{"PId":2,"NN":"Vale"}]})";
      }
      live.push_back(R"({"status":{"flag":0},"data":{"L":[)" + rows + "]}}");
    }
    http.game().answerBodies("40107", live);
    // The recorded battle is the live one watched before: its recording is
    // served by GET once that battle has been played.
    http.game().answer("40108", R"({"MaxZId":2,"MaxRId":1,"NowZId":1,"T":3,"L":[{"N":"Group final","MapId":)" +
                                    std::to_string(kSelectionMap) + R"(,"Fog":0,"WIN":"1","Url":")" +
                                    recordings.url("/rec/final.data") + R"(","RID":7,"BT":)" +
                                    std::to_string(PlayedBattle::kBattleMs / 1000) +
                                    R"(,"R":25,"A":[{"PId":1,"NN":"Iron"}],"B":[{"PId":2,"NN":"Vale"}]}]})");
    // The first watch is refused, the next ones join a battle of two robots.
    http.game().answerBodies("40109", {R"({"status":{"flag":0},"data":{"State":2}})",
                                       R"({"status":{"flag":0},"data":{"State":1,"Host":"127.0.0.1","Port":)" +
                                           std::to_string(watched.port()) + R"(,"MapId":)" +
                                           std::to_string(kSelectionMap) + R"(,"Fog":0}})"});
    const auto board = [](const std::string& row, int count) {
      std::string rows;
      for (int i = 1; i <= count; ++i) {
        std::string filled = row;
        for (size_t at = filled.find("#"); at != std::string::npos; at = filled.find("#")) {
          filled.replace(at, 1, std::to_string(i));
        }
        rows += (i > 1 ? "," : "") + filled;
      }
      return R"({"status":{"flag":1},"data":[)" + rows + "]}";
    };
    const std::string end = R"({"status":{"flag":1},"data":[]})";
    http.message().answerBodies(
        "2101", {board(R"({"PID":"700000000#","SID":1,"SX":1,"PT":1,"PF":1,"NN":"Commander #","CID":#,)"
                       R"("CNN":"Iron","PE":1500,"RK":#,"CP":0})",
                       10),
                 end});
    http.message().answerBodies(
        "2102", {board(R"({"CID":#,"CNN":"Alliance #","CPT":1,"PID":"700000000#","NN":"Leader #","AVGPE":1200,)"
                       R"("CNUM":20,"RK":#,"CP":0})",
                       10),
                 end});
  }
  // The chat rows' head menu: the relation of any player asked for (whatever
  // the players and flags of the request), the alliance invitation and the
  // friend request, each answered with the sentence the client shows.
  http.message().answer("1701", R"({"L":[{"PID":"7000000002","SID":1,"F":0,"C":1}]})");
  http.message().answerBody("1301", R"({"status":{"flag":1,"content":"Invitation sent"},"data":{}})");
  http.message().answerBody("1502", R"({"status":{"flag":1,"content":"Friend request sent"},"data":{}})");
  // The player card of whoever is asked for: a friend in no alliance who can
  // be invited, with two common units; their battle statistics and units.
  http.message().answer("1702", R"({"IFO":{"PID":"7000000002","SID":1,"LV":12,"PE":1500,"SE":1,"NN":"Desktop friend",)"
                                R"("PTO":3,"PF":1,"TD":0,"TS":"","RN":1,"IVC":1,"FM":0},)"
                                R"("CLUB":{"CID":0,"GID":0,"NN":"","PTO":1},"SIFO":[)" +
                                    std::to_string(unittype::kGrizzlyTank) + "," + std::to_string(unittype::kFlakTank) +
                                    "]}");
  // Finding, joining and founding an alliance, for a player in none: two
  // alliances (the second inviting the player) with a founding price of 300
  // diamonds, a preview of the warehouse, an application the server grants at
  // once, the invitation's answers, a founding and a rename it accepts.
  http.message().answerBody(
      "1102", R"({"status":{"flag":1},"data":{"LS":[{"CID":5,"CNN":"Iron","CPT":2,"CNUM":17,"CJS":1,"CJP":0,)"
              R"("CCT":0,"JID":0,"AID":0,"AVGP":1200},{"CID":6,"CNN":"Vale","CPT":3,"CNUM":9,"CJS":1,"CJP":0,)"
              R"("CCT":0,"JID":3,"AID":0,"AVGP":1500}],"CFG":{"CN":{"Min":4,"Max":12},"CC":{"1":300},"JP":0},)"
              R"("IT":[{"IID":30001,"IN":4,"AI":10}]}})");
  http.message().answer("1403", R"({"IT":[{"IID":30002,"IN":2,"AI":5}]})");
  http.message().answerBody("1201", R"({"status":{"flag":1},"data":{"F":0,"CID":5}})");
  http.message().answerBody("1302", R"({"status":{"flag":1},"data":{"CID":6}})");
  http.message().answerBody("1303", R"({"status":{"flag":1},"data":{}})");
  http.message().answerBody("1101", R"({"status":{"flag":1},"data":{"CID":9}})");
  http.message().answerBody("1105", R"({"status":{"flag":1},"data":{}})");
  // The alliance the application joins: the player leads it and Vale is a
  // member (job 4), its warehouse holds the previewed item, its box is ready,
  // and opening it gives three of item 30001.
  testsupport::alliance::State joined;
  joined.ownId = std::to_string(kPlayerId);
  joined.allianceId = 5;
  joined.name = "Iron";
  joined.members = {{joined.ownId, 1, 60, "desktop"}, {"7000000005", 4, 40, "Vale"}};
  joined.warehouse = {{30002, 2, 5}};
  joined.boxGathered = 250;
  joined.boxRewards = {{30001, 3, 10}};
  testsupport::alliance::AllianceServer alliance(joined);
  alliance.install(http.message());
  // Its alliance chat socket, named by the message server's login once the
  // application is granted, with the members' soldier-item exchanges.
  hallservers::ClubChatFlow clubChat(joined, drawings, 1, static_cast<int32_t>(kServerTime));
  if (!clubChat.start()) {
    std::fprintf(stderr, "hallservers: the alliance chat socket could not listen\n");
    return 1;
  }
  clubChat.install(http);
  http.game().answer("10304", R"({"T":42,"W":25,"L":{"10":[30,18,4],"30":[12,7,2]}})");
  // The own card's heads and frames: head 1 and frame 1 owned, the rest at
  // the packaged catalogue's prices; purchases spend the server's purse.
  {
    testsupport::profile::Holdings holdings;
    holdings.headPrices = {{3, {1, 300}}, {4, {3, 20000}}, {101, {1, 600}}};
    holdings.framePrices = {{2, {1, 200}}, {3, {3, 5000}}};
    holdings.diamonds = 1000;
    holdings.gold = 30000;
    testsupport::profile::answerHeads(http.game(), std::move(holdings));
    // Its titles: the first rank title, one system title and one of its own.
    testsupport::profile::answerTitlesAndName(http.game(), {{1001, "", 0}, {205, "", 0}, {1, "Ironclad", 1}});
  }
  http.game().answer("10404", R"({"L":[")" + std::to_string(unittype::kGrizzlyTank) + R"(",")" +
                                  std::to_string(unittype::kFlakTank) + R"("]})");
  // The unit screens: the grizzly owned and the flak tank held as a drawing
  // with every material; the assembly gives the flak tank with a skin in use
  // whose first attribute is still to refit. The technologies: nothing owned,
  // a research of 3 s once asked, and the bomb owned at level 1 once sped up.
  const std::string grizzly = R"({"UT":)" + std::to_string(unittype::kGrizzlyTank) + R"(,"LT":1,"USK":0,"SK":[]})";
  const std::string flakTank = std::to_string(unittype::kFlakTank);
  http.game().answer("10401", R"({"L":[)" + grizzly + R"(],"DI":[{"I":40003}],"PA":[)" + flakTank + "]}");
  http.game().answer("20001", R"({"L":[{"I":40003,"N":5},{"I":30001,"N":9},{"I":30002,"N":9},{"I":30003,"N":9},)"
                              R"({"I":40010,"N":9}]})");
  const std::string assembled = R"({"L":[)" + grizzly + R"(,{"UT":)" + flakTank + R"(,"LT":1,"USK":1,"SK":[)"
                                R"({"I":1,"CF":1,"AT":[{"I":1,"S":0,"A":150,"IT1":30001,"IN1":2},)"
                                R"({"I":2,"S":1,"A":7,"IT1":30002,"IN1":1}]}]}],"PA":[]})";
  http.game().answer("20002", assembled);
  http.game().answerAfterCall("10401", "20002", assembled);
  http.game().answer("10603", R"({"LS":[{"IId":30001,"IN":9},{"IId":30002,"IN":9}]})");
  http.game().answer("10405", "{}");
  http.game().answer("10406", "{}");
  http.game().answer("10501", R"({"L":[]})");
  const std::string researching = R"({"D":[{"SI":1001,"LT":3}]})";
  http.game().answer("10502", researching);
  http.game().answerAfterCall("10501", "10502", researching);
  http.game().answerAfterCall("10501", "10503", R"({"L":[{"SI":1001,"LV":1}]})");
  for (const char* func : {"10503", "10504", "10505"}) http.game().answer(func, "{}");
  competitionflows::answerSeason(http);
  RequestJournal journal(journalPath);
  if (journal.failed(journalPath)) {
    std::fprintf(stderr, "hallservers: the journal %s could not be opened\n", journalPath.c_str());
    return 1;
  }
  std::printf("main server: %s\n", http.url("main").c_str());
  std::printf("game server: %s\n", http.url("game").c_str());
  std::printf("hall socket: 127.0.0.1:%u\n", static_cast<unsigned>(hall.port()));
  std::printf("match socket: 127.0.0.1:%u\n", static_cast<unsigned>(match.port()));
  std::fflush(stdout);

  OrdersFile orders(ordersPath, [&teams](const std::string& line) { return teams.order(line); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!g_stop.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    journal.write(http, hall, match);
    for (const std::string& frame : orders.newFrames()) hall.push(frame);
    teams.tick();
    training.tick();
    campaign.tick();
    matched.tick();
    watched.tick();
    tutorial.tick();
    std::lock_guard<std::mutex> lock(quick.mutex);
    if (quick.searching && std::chrono::steady_clock::now() - quick.loggedInAt >= kSearchTime) {
      quick.searching = false;
      match.push(Server::readyList(kReadyCheckCountdown, {readySeat(kPlayerId, "desktop", 1),
                                                         readySeat(kOpponentId, "Ann", 2)}));
    }
  }
  for (const char* func : {"11702", "11703", "11701"}) {
    for (const auto& call : http.game().callsOf(func)) {
      std::printf("game call: %s%s%s\n", func, call.param.empty() ? "" : " ", call.param.c_str());
    }
  }
  std::printf("served %zu HTTP requests, %zu hall and %zu match messages\n", http.calls().size(),
              hall.received().size(), match.received().size());
  http.stop();
  recordings.stop();
  training.stop();
  campaign.stop();
  matched.stop();
  watched.stop();
  tutorial.stop();
  match.stop();
  hall.stop();
  clubChat.stop();
  return 0;
}
