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
// progress, box claim and battle data, the battle socket taking the
// connection silently), each campaign call printed as "game call: FUNC PARAM"
// when the servers stop. Every address is printed on one line each, then
// the servers run until the process is stopped (SIGINT or SIGTERM) or
// `--seconds` have passed. `--silent main|game|hall|match` makes one of them
// silent: it takes the connection and the requests and answers none.
// `--selection` plays the unit selection after the ready check: once both
// are ready the match server pushes the selection list (40312: 30 seconds,
// the player on team 1 and the opponent on team 2, three technologies, three
// unit types), echoes the player's swaps (30402 -> 40402), technology
// (30403 -> 40403), confirmation (30405 -> 40405, then the game start 40313
// naming the battle listener and map 1001), withdrawal (30406 -> 40406) and
// chat lines (30401 -> 40401 from "desktop").
// `--journal FILE` appends one line per request the servers receive, as the
// scripted hall tour waits for them: "game 10903 {"LV":1}" (server, function,
// parameters), "hall 10301 {101}" (the room type asked for), "match 30407".
// `--new-player` signs in an account without a role ("NNC" 0): the game
// server hands out random names ("10203") and accepts the role ("10201").
// `--update` makes the update server offer a table update of 6 MiB
// ("101001"), serve its archive ("101002", one small text file) and, once
// that has been fetched, answer that nothing is left to update.
//   hallservers [--seconds S] [--silent main|game|hall|match] [--journal FILE] [--selection] [--new-player] [--update]
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/UnitTypeIds.h"
#include "support/CampaignScenario.h"
#include "support/EventScenario.h"
#include "support/HallScenario.h"
#include "support/LoginServers.h"
#include "support/MallScenario.h"
#include "support/LoopbackGameServer.h"
#include "support/ZipWriter.h"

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

// The unit selection after the ready check (--selection).
constexpr int32_t kSelectionSeconds = 30;
constexpr int32_t kSelectionMap = 1001;
constexpr int32_t kOwnTechnology = 1001;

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

std::string readySeat(long long playerId, const char* name, int16_t team) {
  testsupport::LoopbackGameServer::Seat seat;
  seat.playerId = playerId;
  seat.name = name;
  seat.team = team;
  seat.head = 1;
  return testsupport::LoopbackGameServer::seat(seat);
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
      std::fprintf(file_, "%s %s%s%s\n", call.server.c_str(), call.func.c_str(), call.param.empty() ? "" : " ",
                   call.param.c_str());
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
      // A match asked for ends with its room type.
      if (id == 10301 && payload.size() >= 6) {
        int16_t roomType = 0;
        std::memcpy(&roomType, payload.data() + payload.size() - 2, sizeof roomType);
        line += " {" + std::to_string(roomType) + "}";
      }
      std::fprintf(file_, "%s\n", line.c_str());
    }
  }

  std::FILE* file_;
  size_t httpDone_ = 0;
  size_t hallDone_ = 0;
  size_t matchDone_ = 0;
};

bool isServerName(const std::string& name) {
  return name == "main" || name == "game" || name == "hall" || name == "match";
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600.0;
  std::string silent;
  std::string journalPath;
  bool selection = false;
  bool newPlayer = false;
  bool update = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--new-player") {
      newPlayer = true;
    } else if (name == "--update") {
      update = true;
    } else if (name == "--seconds" && i + 1 < argc) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (name == "--silent" && i + 1 < argc && isServerName(argv[i + 1])) {
      silent = argv[++i];
    } else if (name == "--journal" && i + 1 < argc) {
      journalPath = argv[++i];
    } else if (name == "--selection") {
      selection = true;
    } else {
      std::fprintf(stderr, "usage: hallservers [--seconds S] [--silent main|game|hall|match] [--journal FILE] "
                           "[--selection] [--new-player] [--update]\n");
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
  hall.answer(10301, [&](const std::string&) {
    std::lock_guard<std::mutex> lock(quick.mutex);
    quick.asked = true;
    return std::vector<std::string>{
        Server::matchAddress(20301, 1, 0, Server::host(), match.port(), 1, "mt-desktop")};
  });
  match.answer(30301, [&](const std::string&) {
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
    std::lock_guard<std::mutex> lock(quick.mutex);
    quick.searching = false;
    return std::vector<std::string>{Server::shortResult(40331, 1)};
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
  match.answer(30325, std::vector<std::string>{Server::shortResult(40325, 1)});
  std::vector<std::string> bothReady{Server::playerMessage(40407, kPlayerId), Server::playerMessage(40407, kOpponentId)};
  if (selection) bothReady.push_back(selectionList());
  match.answer(30407, bothReady);
  if (!hall.listening() || !match.listening()) {
    std::fprintf(stderr, "hallservers: the sockets could not listen\n");
    return 1;
  }
  // The campaign battles' server: it takes the connection and says nothing
  // (the battle itself is the campaign scene's).
  testsupport::LoopbackGameServer battle;
  battle.setSilent(true);
  battle.start();
  if (selection) answerSelection(match, battle.port());
  testsupport::LoginServers http;
  if (silent == "main" || silent == "game") http.setSilent(silent);
  if (!http.start()) {
    std::fprintf(stderr, "hallservers: the HTTP servers could not listen\n");
    return 1;
  }
  http.scriptLogin("127.0.0.1", hall.port(), kServerTime);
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
  http.game().answer("10002", testsupport::hallDataJson(kServerTime));
  // A renewed hall login (the settings window closed with a changed
  // do-not-disturb switch) hands a new hall key: the hall socket logs in again.
  http.game().answer("10003", R"({"SPK":"hall-key-renewed"})");
  // The do-not-disturb switches: the first on.
  http.game().answer("20302", R"({"OF":{"1":1,"2":0,"3":0,"4":0,"5":0,"6":0}})");
  http.game().answer("10004", std::string(R"({"Match":{"host":"127.0.0.1","port":)") + std::to_string(match.port()) +
                                  R"(,"id":1,"key":"mk-desktop"}})");
  // The backpack's luck draws and the mall's battle supply boxes.
  http.game().answer("20101", R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},{"I":2,"T":1,"N":90,"M":10,"EN":""},)"
                              R"({"I":3,"T":3,"N":1000,"M":1,"EN":"3"},{"I":4,"T":3,"N":9000,"M":10,"EN":""}]})");
  http.game().answer("20102", R"({"I":1,"EN":"2","L":[{"I":30001,"N":1}]})");
  http.game().answerBody("20103", R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":2}]}})");
  // The mall: the first gold offer (10 diamonds for 1,000 gold) leaves the signed-in player 0 diamonds and 1,030 gold.
  testsupport::mall::answerMall(http.game(), 0, 20, 1030);
  // The campaign: the progress, the box claim and the battles.
  http.game().answer("11702", testsupport::campaignProgressJson());
  http.game().answer("11703", testsupport::campaignBoxJson());
  http.game().answer("11701", testsupport::campaignBattleJson(battle.port()));
  http.game().answer("10305", testsupport::campaignBattleJson(battle.port()));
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
  // After a battle: the stored result of a replayed battle, a report and a friend request.
  http.game().answer("10303", R"({"R":1,"RID":1,"RCT":1767225600,"T":1,"L":300,"List":[)"
                              R"({"PID":"1001","SID":1,"P":1,"PF":1,"E":"Commander","T":1,"C":1,"F":500,"M":1},)"
                              R"({"PID":"2001","SID":1,"P":2,"PF":1,"E":"Rival","T":2,"C":2,"F":300}]})");
  http.game().answer("10309", "{}");
  http.message().answerBody("1502", R"({"status":{"flag":0,"content":"Friend request sent"}})");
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
    http.game().answer("40108", R"({"MaxZId":2,"MaxRId":1,"NowZId":1,"T":3,"L":[{"N":"Group final","MapId":2,)"
                                R"("Fog":0,"WIN":"1","Url":")" + http.url("rec/final.data") +
                                    R"(","RID":7,"BT":300,"R":25,"A":[{"PId":1,"NN":"Iron"}],"B":[{"PId":2,"NN":"Vale"}]}]})");
    http.game().answer("40109", R"({"State":2})");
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

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!g_stop.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    journal.write(http, hall, match);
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
  battle.stop();
  match.stop();
  hall.stop();
  return 0;
}
