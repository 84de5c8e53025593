#pragma once
// A hall or match server on 127.0.0.1 for tests of the game's socket links.
// Frames are [int32 LE payload length][payload]; a payload begins with its
// int32 message id. Requests are answered from a script kept per message id
// (a fixed list of replies or a function of the request); the server can
// push messages of its own, fall silent (requests are still recorded), hold
// its answers back, drop the connection, refuse connections, or accept and
// close each one at once on demand.
// One connection is served at a time: a new one replaces the old.
//
// One thread serves; every wait is bounded by the client's progress and the
// destructor stops and joins it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgressWait.h"

namespace testsupport {

class LoopbackGameServer {
 public:
  using Responder = std::function<std::vector<std::string>(const std::string& request)>;
  struct Received {
    std::string payload;
    std::chrono::steady_clock::time_point at;
    int connection;  // 1 for the first connection accepted
  };

  LoopbackGameServer();
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  bool listening() const { return listenSocket_ >= 0; }
  uint16_t port() const { return port_; }
  static const char* host() { return "127.0.0.1"; }
  void start();
  void stop();

  // The script: requests of `id` get these replies (replacing the earlier script of the id).
  void answer(int32_t id, std::vector<std::string> replies);
  void answer(int32_t id, Responder responder);
  // The hall's usual answers: 10101 -> 20101 with `loginResult`, 10103 -> 20103.
  void answerAsHall(int32_t loginResult = 1);
  // The hall's chat answers for the signed-in player `name` / `playerId`:
  // 10202 -> each of `worldLines` (20201) newer than the request's time;
  // 10201 -> the line back to the sender as 20201; 10205 -> the line back to
  // the sender as 20205 (the receiver's own connection is not served here);
  // 10206 -> 20206 naming every queried player online. Echoes are timed from
  // `firstTime` on, one second apart.
  void answerAsChat(const std::string& name, int64_t playerId, int32_t serverId, std::vector<std::string> worldLines,
                    int32_t firstTime);
  // The alliance chat's answers for the signed-in member `name` / `playerId`
  // (alliance job `clubJob`): 10203 -> the line back to the sender as 20203,
  // timed from `firstTime` on, one second apart; 10204 -> nothing.
  void answerAsClubChat(const std::string& name, int64_t playerId, int32_t serverId, int32_t clubJob,
                        int32_t firstTime);
  // The match server's usual answers: 30301 -> 40301 (`roomType`, `status`), 30501 -> 40501.
  void answerAsMatch(int32_t roomType, int32_t status);

  // Sends a message on the current connection (dropped when there is none).
  void push(const std::string& payload);
  // Silent: nothing is answered or pushed; requests are still recorded.
  void setSilent(bool silent);
  // Answers go out this long (real time) after their request.
  void setDelay(std::chrono::milliseconds delay);
  // Closes the current connection.
  void dropConnection();
  // While refusing nothing listens on the port, so connects are refused; it
  // returns once the serving thread has closed or reopened the port.
  void setRefusing(bool refusing);
  // While closing, every connection is accepted (and counted), then closed at once.
  void setClosingOnAccept(bool closing);

  std::vector<Received> received() const;
  // The payloads received with message id `id`, in order.
  std::vector<std::string> requestsWithId(int32_t id) const;
  int connectionsAccepted() const { return connections_.load(); }
  bool connected() const;
  // Whether a request of `id` on the current connection gets its script's
  // replies at once: connected, not silent, no delay, and a script for the
  // id (one answered with no replies has none).
  bool answersAtOnce(int32_t id) const;
  // Connections accepted and bytes read and sent so far: it moves on while a
  // client talks with the server.
  int64_t traffic() const { return traffic_.load(); }
  // Waits until `done` holds; false once no client has talked with the server
  // (`traffic`) for `stall` of real time.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds stall = kStallLimit) const;

  // Message builders (little-endian, packed).
  static std::string message(int32_t id, const std::string& body = std::string());
  static std::string int16(int16_t value);
  static std::string int32(int32_t value);
  static std::string int64(int64_t value);
  static int32_t messageIdOf(const std::string& payload);
  // 20101.
  static std::string hallLoginResult(int32_t result);
  // 20201: a world line; `stated` is the length field (the text's length when negative).
  static std::string worldLine(const std::string& name, int64_t playerId, int32_t serverId, int32_t time,
                               const std::string& text, int64_t stated = -1, int32_t head = 3);
  // 20203: an alliance line; `stated` is the length field (the text's length when negative).
  static std::string clubLine(const std::string& name, int64_t playerId, int32_t serverId, int32_t clubJob,
                              int32_t time, const std::string& text, int64_t stated = -1);
  // 20205: a private line.
  static std::string privateLine(const std::string& name, int64_t sender, int32_t senderServer, int64_t receiver,
                                 int32_t time, const std::string& text, int64_t stated = -1);
  // 20301 or 20302, 366 bytes.
  static std::string matchAddress(int32_t id, int16_t status, int32_t waitSeconds, const std::string& host,
                                  uint16_t port, int32_t serverId, const std::string& token);
  // 40301.
  static std::string matchLoginResult(int32_t roomType, int32_t battleServerId, int32_t status);
  // 40330, 54 bytes.
  static std::string readyFail(int16_t result, const std::vector<int64_t>& playerIds);
  // 40331 and 40333: the id and an int16.
  static std::string shortResult(int32_t id, int16_t value);
  // A 131-byte seat of a room (the other fields zero).
  static std::string roomPlayer(int64_t playerId, const std::string& name, int16_t team);
  // A 131-byte seat with every field the client reads.
  struct Seat {
    int64_t playerId = 0;
    std::string name;
    int16_t ready = 0;
    int16_t copiedState = 0;
    bool robot = false;
    int16_t robotLevel = 0;
    int16_t copiedLevel = 0;
    int32_t head = 0;
    int16_t headFrame = 0;
    int32_t sex = 0;
    int32_t militaryRank = 0;
    int16_t team = 0;
  };
  static std::string seat(const Seat& seat);

  // --- The match socket's replies and pushes, whole ---
  // 40306.
  static std::string teamMatchState(int32_t status, int32_t estimate, int32_t waited);
  // 40308: the countdown and the seats as given.
  static std::string readyList(int32_t countdown, const std::vector<std::string>& seats);
  // 40309 with every header field: 57 the waited time, 61 the estimate.
  struct RoomHeader {
    int32_t roomId = 0;
    int16_t roomType = 0;
    int16_t teamState = 0;
    int64_t ownerId = 0;
    int32_t mapId = 0;
    bool open = false;
    std::string name;
    uint16_t spectators = 0;
    int32_t waited = 0;
    int32_t estimate = 0;
  };
  static std::string roomState(const RoomHeader& header, const std::vector<std::string>& seats);
  // 40315.
  static std::string startReply(int32_t status);
  // One 48-byte room of the room list.
  static std::string roomRecord(uint32_t roomId, const std::string& name, bool fog, bool watching, uint32_t mapId,
                                bool open, bool password, int16_t players, int16_t seats, int16_t state);
  // 40317: the rooms as given.
  static std::string roomList(const std::vector<std::string>& rooms);
  // 40318.
  static std::string openState(bool open);
  // 40322: the entering player's seat.
  static std::string playerEntered(const std::string& seat);
  // 40323.
  static std::string playerLeft(int64_t leaverId, int64_t newOwnerId, bool disbanded);
  // 40326.
  static std::string sideChanged(int64_t playerId, int16_t side);
  // 40328.
  static std::string robotLevelChanged(int64_t playerId, int16_t level);
  // 40401.
  static std::string chatLine(const std::string& nickname, const std::string& text);
  // 40402.
  static std::string unitSwapped(int64_t playerId, int32_t unitIn, int32_t unitOut);
  // 40403.
  static std::string techChosen(int64_t playerId, int32_t techId);
  // 40405 to 40408: the id and the player concerned.
  static std::string playerMessage(int32_t id, int64_t playerId);
  // 20304, 368 bytes.
  static std::string roomsAddress(int16_t status, const std::string& host, int32_t port, const std::string& token);
  // 20303, 368 bytes: the go-room reply (the wait seconds count for status 11).
  static std::string goRoomReply(int16_t status, int32_t waitSeconds, const std::string& host, int32_t port,
                                 const std::string& token);

  // The exact size of a request of the match socket (30xxx) or of the hall's
  // match-server requests (10301, 10302, 10304); 0 for another id.
  static size_t requestSize(int32_t id);
  // The requests received whose size is not their id's exact size.
  std::vector<std::string> misSizedRequests() const;
  // 40309: the fixed fields, 8 unread bytes, then the seats as given.
  static std::string roomUpdate(int32_t value, int16_t roomClass, int16_t state, int64_t ownerId, int32_t value2,
                                bool flag, const std::string& name, uint16_t number,
                                const std::vector<std::string>& players);
  // A 122-byte player slot of the selection list (the other fields zero).
  static std::string selectPlayer(int64_t playerId, const std::string& nickname, int16_t color, int32_t skillId,
                                  int32_t head, int16_t team);
  // The same slot with its confirm state and its group's unit types (at most ten).
  static std::string selectPlayer(int64_t playerId, const std::string& nickname, int16_t color, int32_t skillId,
                                  int32_t head, int16_t team, const std::vector<int32_t>& units,
                                  int16_t confirmState = 0);
  // 40312: six slots (missing ones empty), five skill entries, the units.
  static std::string selectList(int32_t value, const std::vector<std::string>& players,
                                const std::vector<uint16_t>& skills, const std::vector<int32_t>& units);
  // 40313, 169 bytes.
  static std::string gameStart(int32_t result, const std::string& host, uint16_t port, int32_t mapId, bool fog);

 private:
  struct Outgoing {
    std::string frame;
    std::chrono::steady_clock::time_point due;
  };
  void run();
  bool listen();
  void closeConnection();
  void readConnection();
  void handle(const std::string& payload);
  void flush();

  std::atomic<int> listenSocket_{-1};
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<int> connections_{0};
  std::atomic<int64_t> traffic_{0};

  mutable std::mutex mutex_;
  int connection_ = -1;
  std::string inbox_;
  std::map<int32_t, Responder> script_;
  std::vector<Outgoing> outgoing_;
  std::vector<Received> received_;
  bool silent_ = false;
  bool dropRequested_ = false;
  bool refusing_ = false;
  bool closingOnAccept_ = false;
  std::chrono::milliseconds delay_{0};
};

}  // namespace testsupport
