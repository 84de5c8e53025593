/*
 * A battle server on a loopback socket: one thread polls, reads length-prefixed requests and
 * answers them, while the test thread moves the battle clock with advanceTo(). Frame ends and
 * command echoes pass through broadcastFrame(), which numbers them, keeps them for recovery and
 * for the recording, and sends them to the checked-in clients. Messages with frame id -1 stay
 * outside that sequence. One mutex guards the shared state: public methods and the thread take it,
 * and the private helpers expect it to be held already. A client is expected to send its check
 * request first, since that ties the connection to a player.
 */
#include "LoopbackBattleServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

constexpr int32_t kRecovery = 70020;
constexpr int32_t kInit = 70021;
constexpr int32_t kLoading = 70022;
constexpr int32_t kCheck = 70028;
constexpr int32_t kChat = 70002;
constexpr size_t kChatHeader = 6;
// The 12 bytes of head(), the sender's int64 id and the int16 scope; the request's own header is
// just the int32 id and the scope.
constexpr size_t kChatEchoHeader = 22;
constexpr int32_t kTeamSignal = 70127;
constexpr int32_t kBuild = 70101;
constexpr int32_t kGiveUp = 70035;
constexpr int32_t kLeave = 80035;
constexpr size_t kTeamSignalSize = 24;
constexpr int32_t kFrameEnd = 80800;
constexpr int32_t kBattleReport = 80026;
constexpr int32_t kRecoveryDone = 80020;
constexpr int32_t kReady = 80022;
constexpr int32_t kCheckReply = 80028;
// The battle clock moves in steps of this size, and command echoes are stamped one step ahead of
// it.
constexpr int32_t kThinkMs = 100;
constexpr uint32_t kMaxFrame = 1 << 20;

// A read past the end yields zero instead of failing, so a short request reads as zeros. The
// memcpy allows offsets that are not aligned for T, such as an int64 at 4.
template <class T>
T readAt(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Grows the buffer with zeros when the value does not fit, so a size given too small to head() is
// extended rather than overrun.
template <class T>
void writeAt(std::vector<uint8_t>& bytes, size_t offset, T value) {
  if (bytes.size() < offset + sizeof(T)) bytes.resize(offset + sizeof(T), 0);
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

bool writeAll(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the peer into an error return; without it SIGPIPE would end the test process.
    const ssize_t written = ::send(fd, data, length, MSG_NOSIGNAL);
    if (written <= 0) return false;
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// Commands the server echoes: the request id + 10000, body after the sender.
bool isCommand(int32_t id) { return id == 70700 || (id >= 70101 && id <= 70139); }

// The commands only a tutorial sends: units and a building for any player, pause.
constexpr int32_t kTutorialUnits = 70137;
constexpr int32_t kTutorialBuilding = 70139;
constexpr int32_t kTutorialPause = 70700;
bool isTutorialCommand(int32_t id) { return id == kTutorialUnits || id == kTutorialBuilding || id == kTutorialPause; }

}  // namespace

// The socket listens before the thread exists, so the port is known at once and early connections
// wait in the backlog until start().
LoopbackBattleServer::LoopbackBattleServer(Bytes start, std::vector<int64_t> players)
    : start_(std::move(start)), players_(std::move(players)) {
  listenSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenSocket_ < 0) return;
  const int yes = 1;
  ::setsockopt(listenSocket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname() below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listenSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenSocket_, 16) != 0 ||
      ::getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listenSocket_);
    // With -1 here start() does nothing.
    listenSocket_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
}

LoopbackBattleServer::~LoopbackBattleServer() {
  // The thread must be joined before the sockets are closed, or it could still be polling or
  // reading them.
  stop();
  std::lock_guard<std::mutex> lock(mutex_);
  for (Client& client : clients_) closeClient(client);
  if (listenSocket_ >= 0) ::close(listenSocket_);
}

void LoopbackBattleServer::start() {
  // A second start() while the thread runs is ignored. After stop() the server can start again,
  // with clients, history and clock kept as they were.
  if (listenSocket_ < 0 || thread_.joinable()) return;
  stopRequested_ = false;
  thread_ = std::thread([this] { run(); });
}

void LoopbackBattleServer::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
}

void LoopbackBattleServer::fail(const std::string& what) { failures_.push_back(what); }

void LoopbackBattleServer::run() {
  while (!stopRequested_) {
    // Built anew on each pass, because clients come and go. Closed clients stay in clients_ with
    // fd -1 and are left out here.
    std::vector<pollfd> fds;
    fds.push_back({listenSocket_, POLLIN, 0});
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const Client& client : clients_) {
        if (client.fd >= 0) fds.push_back({client.fd, POLLIN, 0});
      }
    }
    // Polls without the lock, so tests can use the server meanwhile. The 10 ms limit also bounds
    // how long stop() waits for an idle thread.
    if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    if ((fds[0].revents & POLLIN) != 0) acceptClients();
    for (size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      // Looks the client up by descriptor, since the test thread may have closed it while poll()
      // ran; its fd is then -1 and matches nothing.
      for (Client& client : clients_) {
        if (client.fd == fds[i].fd && !readClient(client)) closeClient(client);
      }
    }
  }
}

void LoopbackBattleServer::acceptClients() {
  const int fd = ::accept(listenSocket_, nullptr, nullptr);
  if (fd < 0) return;
  ++traffic_;
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  Client client;
  client.fd = fd;
  clients_.push_back(std::move(client));
}

// Returns false when the caller should close the connection: the peer closed it, the read failed
// or a length was impossible. One recv() per call is enough, as poll() reports remaining bytes
// again on the next pass.
bool LoopbackBattleServer::readClient(Client& client) {
  char buffer[4096];
  const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  traffic_ += got;
  client.inbox.append(buffer, static_cast<size_t>(got));
  // A frame is a 4-byte length, which does not count itself, and then the payload. With length 8
  // the loop waits for 12 bytes in the inbox; a partial frame stays there for the next read, and
  // several complete ones are handled in order.
  while (client.inbox.size() >= 4) {
    uint32_t length = 0;
    std::memcpy(&length, client.inbox.data(), 4);
    // A payload must hold at least the 4-byte id; handle() relies on this when it subtracts 4 from
    // the request size.
    if (length < 4 || length > kMaxFrame) {
      fail("impossible request length " + std::to_string(length));
      return false;
    }
    if (client.inbox.size() < 4 + length) break;
    const Bytes request(client.inbox.begin() + 4, client.inbox.begin() + 4 + length);
    client.inbox.erase(0, 4 + length);
    handle(client, request);
    // A failed send inside handle() has already closed the client, so the rest of its inbox is
    // dropped and the caller has nothing left to close.
    if (client.fd < 0) return true;
  }
  return true;
}

// The 12 bytes common to the messages built here: id at 0, frame id at 4, battle time at 8. The
// rest is zero until the caller fills it in. Frame id -1 marks a message that is not part of the
// numbered sequence.
LoopbackBattleServer::Bytes LoopbackBattleServer::head(int32_t id, int32_t fpsId, int32_t battleTime,
                                                       size_t size) const {
  Bytes bytes(size, 0);
  writeAt<int32_t>(bytes, 0, id);
  writeAt<int32_t>(bytes, 4, fpsId);
  writeAt<int32_t>(bytes, 8, battleTime);
  return bytes;
}

void LoopbackBattleServer::handle(Client& client, const Bytes& request) {
  const int32_t id = readAt<int32_t>(request, 0);
  if (id == kCheck) {
    // From here on this connection's requests are filed under the player it names, and broadcasts
    // include it; they skip clients with a negative player id.
    client.playerId = readAt<int64_t>(request, 4);
    connections_[client.playerId] += 1;
    Bytes reply = head(kCheckReply, -1, battleTime_, 24);
    writeAt<int32_t>(reply, 20, checkResult_);
    sendTo(client, reply);
    return;
  }
  if (id == kLoading) {
    loading_[client.playerId].push_back(readAt<int16_t>(request, 4));
    // Ready needs a latest report of 100 from each expected player. With no expected players it
    // stays false, whatever is reported.
    bool everyoneLoaded = !players_.empty();
    for (const int64_t player : players_) {
      const auto found = loading_.find(player);
      everyoneLoaded = everyoneLoaded && found != loading_.end() && !found->second.empty() &&
                       found->second.back() == 100;
    }
    // Reports that come after the ready message are still kept for loadingOf(), but get no answer.
    if (readySent_) return;
    readySent_ = everyoneLoaded;
    // Every player's latest state (0 before the first report): the loading
    // screens follow each other's progress, and the message whose states are
    // all 100 is the ready message.
    std::vector<int64_t> listed = players_;
    // Players who report without being expected are listed after the expected ones; the ready
    // decision does not wait for them.
    for (const auto& [player, states] : loading_) {
      if (std::find(listed.begin(), listed.end(), player) == listed.end()) listed.push_back(player);
    }
    // Each entry takes 10 bytes, an int64 player and an int16 state, from offset 21. Two players
    // give 41 bytes, with entries at 21 and 31.
    Bytes states = head(kReady, -1, battleTime_, 21 + 10 * listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      const auto found = loading_.find(listed[i]);
      const int16_t state = found != loading_.end() && !found->second.empty() ? found->second.back() : 0;
      writeAt<int64_t>(states, 21 + i * 10, listed[i]);
      // An unexpected player may still be below 100 when the expected ones are done; sending 100
      // for all keeps the ready message recognisable.
      writeAt<int16_t>(states, 29 + i * 10, everyoneLoaded ? int16_t{100} : state);
    }
    for (Client& each : clients_) {
      if (each.fd >= 0 && each.playerId >= 0) sendTo(each, states);
    }
    return;
  }
  if (id == kInit) {
    // The start message goes to the front of the recording once, even if frames were recorded
    // before it. A player who reconnects and asks again gets it without a second copy being
    // recorded.
    if (!startRecorded_) {
      startRecorded_ = true;
      recorded_.insert(recorded_.begin(), start_);
    }
    sendTo(client, start_);
    return;
  }
  if (id == kRecovery) {
    recoveries_[client.playerId] += 1;
    // The last frame the client has. With last = 3 and nextFpsId_ = 6 it is sent frames 4 and 5,
    // then the done message. Frame n is at history_[n - 1], so ids below 1 are skipped.
    const int32_t last = readAt<int32_t>(request, 4);
    for (int32_t fps = last + 1; fps < nextFpsId_; ++fps) {
      // Uses sendTo() and not sendFrameTo(), so the drops and holds set by a test do not affect
      // recovery.
      if (fps >= 1) sendTo(client, history_[static_cast<size_t>(fps - 1)]);
    }
    sendTo(client, head(kRecoveryDone, -1, battleTime_, 12));
    return;
  }
  // Check, loading, init and recovery requests have returned by now, so requestsOf() shows only
  // what follows, including ids the server does not answer.
  requests_[client.playerId].push_back(request);
  if (id == kGiveUp) {
    // The player who gives up is told to leave (no frame: not recorded).
    Bytes leave = head(kLeave, -1, battleTime_, 20);
    writeAt<int64_t>(leave, 12, client.playerId);
    sendTo(client, leave);
    return;
  }
  if (id == kChat) {
    echoChat(client, request);
    return;
  }
  // Must come before the isCommand() test: 70127 lies in the command range and would otherwise be
  // echoed with its body unchanged.
  if (id == kTeamSignal) {
    echoTeamSignal(client, request);
    return;
  }
  if (!isCommand(id)) return;
  if (isTutorialCommand(id)) {
    if (!echoTutorialCommand(request)) ++tutorialDropped_;
    return;
  }
  if (id == kBuild) {
    // {int16 type, float x, float y, int32 harvester}: the echo carries the
    // type, a new building id the logic chooses (0) and the tile.
    if (request.size() < 18) return;
    ++commandsEchoed_;
    broadcastFrame(buildingEcho(id, client.playerId, request));
    return;
  }
  // Stamped with the next frame end's time: strictly later than every frame
  // already sent, so no client can have passed it.
  Bytes echo = head(id + 10000, nextFpsId_, battleTime_ + kThinkMs, 20 + (request.size() - 4));
  writeAt<int64_t>(echo, 12, client.playerId);
  // The body without its id moves from offset 4 to 20. A 14-byte request 70105 becomes a 30-byte
  // echo 80105.
  std::memcpy(echo.data() + 20, request.data() + 4, request.size() - 4);
  ++commandsEchoed_;
  broadcastFrame(std::move(echo));
}

// A building's echo (80101, 80139): the player at 12, the type at 20, a unit
// id the logic chooses (0) at 22, the tile at 26 and 30; the request has the
// type at 4 and the tile at 6 and 10.
LoopbackBattleServer::Bytes LoopbackBattleServer::buildingEcho(int32_t id, int64_t player, const Bytes& request) const {
  // The owner is passed in because its source differs: handle() gives the connection's player, the
  // tutorial command the one named in the request.
  Bytes echo = head(id + 10000, nextFpsId_, battleTime_ + kThinkMs, 34);
  writeAt<int64_t>(echo, 12, player);
  writeAt<int16_t>(echo, 20, readAt<int16_t>(request, 4));
  writeAt<int32_t>(echo, 22, 0);
  writeAt<float>(echo, 26, readAt<float>(request, 6));
  writeAt<float>(echo, 30, readAt<float>(request, 10));
  return echo;
}

// Echoes only in a guide battle with exactly one expected player. False means nothing was sent,
// and handle() counts the command as dropped.
bool LoopbackBattleServer::echoTutorialCommand(const Bytes& request) {
  if (!guideBattle_ || players_.size() != 1) return false;
  const int32_t id = readAt<int32_t>(request, 0);
  if (id == kTutorialPause) {
    Bytes echo = head(id + 10000, nextFpsId_, battleTime_ + kThinkMs, 20);
    ++commandsEchoed_;
    broadcastFrame(std::move(echo));
    return true;
  }
  if (id == kTutorialBuilding) {
    // {int16 type, float x, float y, int32 0, int64 player} -> player at 12,
    // type at 20, a unit id the logic chooses (0) at 22, the tile at 26.
    if (request.size() < 26) return false;
    ++commandsEchoed_;
    broadcastFrame(buildingEcho(id, readAt<int64_t>(request, 18), request));
    return true;
  }
  // 70137: {int64 player, n x (int16 type, float x, float y)} -> the player
  // at 12, then n x (int32 unit id 0, int16 type, float x, float y).
  if (request.size() < 12) return false;
  // A trailing partial record is ignored by the integer division. A 32-byte request holds 2 units,
  // read at 12 and 22; the echo has 48 bytes, with units at 20 and 34.
  const size_t count = (request.size() - 12) / 10;
  Bytes echo = head(id + 10000, nextFpsId_, battleTime_ + kThinkMs, 20 + 14 * count);
  writeAt<int64_t>(echo, 12, readAt<int64_t>(request, 4));
  for (size_t i = 0; i < count; ++i) {
    const size_t from = 12 + 10 * i;
    const size_t to = 20 + 14 * i;
    writeAt<int32_t>(echo, to, 0);
    writeAt<int16_t>(echo, to + 4, readAt<int16_t>(request, from));
    writeAt<float>(echo, to + 6, readAt<float>(request, from + 2));
    writeAt<float>(echo, to + 10, readAt<float>(request, from + 6));
  }
  ++commandsEchoed_;
  broadcastFrame(std::move(echo));
  return true;
}

void LoopbackBattleServer::echoChat(const Client& sender, const Bytes& request) {
  if (request.size() < kChatHeader) {
    fail("chat request shorter than its header");
    return;
  }
  // Scope 0 reaches every checked-in client, any other value the sender's team. Chat has frame id
  // -1, so it enters neither the history nor the recording and recovery does not repeat it.
  const int16_t scope = readAt<int16_t>(request, 4);
  // The sender's id and team are the server's, never what the request says.
  Bytes echo = head(kChat + 10000, -1, battleTime_, kChatEchoHeader + (request.size() - kChatHeader));
  writeAt<int64_t>(echo, 12, sender.playerId);
  writeAt<int16_t>(echo, 20, scope);
  std::memcpy(echo.data() + kChatEchoHeader, request.data() + kChatHeader, request.size() - kChatHeader);
  const auto senderTeam = teams_.find(sender.playerId);
  for (Client& each : clients_) {
    if (each.fd < 0 || each.playerId < 0) continue;
    const auto team = teams_.find(each.playerId);
    // The sender always gets the echo. Without a known team, a team message reaches the sender's
    // own connections alone.
    const bool sameTeam = each.playerId == sender.playerId ||
                          (senderTeam != teams_.end() && team != teams_.end() && team->second == senderTeam->second);
    if (scope == 0 || sameTeam) sendTo(each, echo);
  }
}

void LoopbackBattleServer::echoTeamSignal(const Client& sender, const Bytes& request) {
  if (request.size() < kTeamSignalSize) {
    fail("team signal shorter than 24 bytes");
    return;
  }
  // The sender's id and team are the connection's (a player of no known team
  // signals to team 0), never what the request says: no client can signal as
  // another player or team. The kind and the tile are the request's. Stamped
  // and recorded as a command, so the rally's wait moves at the same battle
  // time on every client and in the replay.
  const auto team = teams_.find(sender.playerId);
  Bytes echo = head(kTeamSignal + 10000, nextFpsId_, battleTime_ + kThinkMs, 32);
  writeAt<int64_t>(echo, 12, sender.playerId);
  writeAt<int16_t>(echo, 20, readAt<int16_t>(request, 12));
  writeAt<int16_t>(echo, 22, team != teams_.end() ? team->second : int16_t{0});
  // Copies the tile as raw bytes 16 to 23; the size check above guarantees they are there.
  std::memcpy(echo.data() + 24, request.data() + 16, 8);
  ++commandsEchoed_;
  broadcastFrame(std::move(echo));
}

void LoopbackBattleServer::setTeam(int64_t playerId, int16_t team) {
  std::lock_guard<std::mutex> lock(mutex_);
  teams_[playerId] = team;
}

// The frame must have been built with the current nextFpsId_, which is advanced only here; that
// keeps ids in step with positions in history_. Frames are stored even when no client is
// connected.
void LoopbackBattleServer::broadcastFrame(Bytes frame) {
  ++nextFpsId_;
  history_.push_back(frame);
  recorded_.push_back(frame);
  for (Client& client : clients_) {
    if (client.fd >= 0 && client.playerId >= 0) sendFrameTo(client, frame);
  }
}

void LoopbackBattleServer::sendFrameTo(Client& client, const Bytes& frame) {
  const int32_t fpsId = readAt<int32_t>(frame, 4);
  const auto drops = dropped_.find(client.playerId);
  // Erasing the id makes a drop happen once. It is tested before holding, so a dropped frame does
  // not turn up when the hold ends; the client can get it back through recovery.
  if (drops != dropped_.end() && drops->second.erase(fpsId) > 0) return;
  if (client.holding) {
    client.held.push_back(frame);
    return;
  }
  sendTo(client, frame);
}

void LoopbackBattleServer::sendTo(Client& client, const Bytes& payload) {
  if (client.fd < 0) return;
  Bytes framed(4 + payload.size());
  writeAt<uint32_t>(framed, 0, static_cast<uint32_t>(payload.size()));
  std::memcpy(framed.data() + 4, payload.data(), payload.size());
  // A failed write closes just this client, so a broadcast goes on to the others.
  if (!writeAll(client.fd, framed.data(), framed.size())) {
    closeClient(client);
    return;
  }
  ++traffic_;
  const int32_t fpsId = readAt<int32_t>(payload, 4);
  if (fpsId >= 1 && client.playerId >= 0) {
    int32_t& last = lastSent_[client.playerId];
    // Keeps the highest id, so older frames resent by recovery do not lower it.
    if (fpsId > last) last = fpsId;
  }
}

void LoopbackBattleServer::closeClient(Client& client) {
  if (client.fd >= 0) ::close(client.fd);
  // The entry stays in clients_; fd -1 marks it closed, which makes a second close harmless and
  // lets the send loops skip it.
  client.fd = -1;
}

// Clients are appended as they connect, so the last match is the newest. The pointer is to be used
// only while the lock is held.
LoopbackBattleServer::Client* LoopbackBattleServer::clientOf(int64_t playerId) {
  Client* found = nullptr;
  for (Client& client : clients_) {
    if (client.fd >= 0 && client.playerId == playerId) found = &client;  // the newest connection
  }
  return found;
}

void LoopbackBattleServer::setCheckResult(int32_t result) {
  std::lock_guard<std::mutex> lock(mutex_);
  checkResult_ = result;
}

void LoopbackBattleServer::advanceTo(int32_t battleTime) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Sends one frame end per full step: from 0, advanceTo(250) sends those for 100 and 200 and
  // leaves the clock at 200. A command echoed then is stamped 300, the time of the next frame end.
  // An earlier or equal time does nothing.
  while (battleTime_ + kThinkMs <= battleTime) {
    battleTime_ += kThinkMs;
    broadcastFrame(head(kFrameEnd, nextFpsId_, battleTime_, 12));
  }
}

LoopbackBattleServer::Bytes LoopbackBattleServer::packReport(const BattleReport& report) const {
  // A 36-byte header and 38 bytes per player: two players give 112 bytes, with records at 36 and
  // 74. Offsets not written below, such as 16 and 24 within a record, stay zero.
  Bytes bytes = head(kBattleReport, -1, battleTime_, 36 + 38 * report.players.size());
  writeAt<int16_t>(bytes, 20, report.winTeam);
  writeAt<int32_t>(bytes, 22, report.battleSeconds);
  writeAt<int16_t>(bytes, 26, report.roomType);
  writeAt<int32_t>(bytes, 28, report.roomId);
  writeAt<int32_t>(bytes, 32, report.roomCreateTime);
  for (size_t k = 0; k < report.players.size(); ++k) {
    const ReportRecord& player = report.players[k];
    const size_t at = 36 + 38 * k;
    writeAt<int64_t>(bytes, at, player.playerId);
    writeAt<int32_t>(bytes, at + 8, player.obtainedGold);
    writeAt<int16_t>(bytes, at + 12, player.killCount);
    writeAt<int16_t>(bytes, at + 14, player.lossCount);
    writeAt<int32_t>(bytes, at + 18, player.score);
    writeAt<int16_t>(bytes, at + 22, player.valueH);
    writeAt<int32_t>(bytes, at + 26, player.buildKillValue);
    writeAt<int32_t>(bytes, at + 30, player.killValue);
    writeAt<int32_t>(bytes, at + 34, player.beKilledValue);
  }
  return bytes;
}

void LoopbackBattleServer::endBattle(const BattleReport& report) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Bytes packed = packReport(report);
  // The report bypasses holds and is added to neither the history nor the recording.
  for (Client& client : clients_) {
    if (client.fd >= 0 && client.playerId >= 0) sendTo(client, packed);
  }
}

void LoopbackBattleServer::setGuideBattle(bool guide) {
  std::lock_guard<std::mutex> lock(mutex_);
  guideBattle_ = guide;
}

int LoopbackBattleServer::tutorialCommandsDropped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tutorialDropped_;
}

int32_t LoopbackBattleServer::battleTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return battleTime_;
}

int32_t LoopbackBattleServer::lastFpsId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return nextFpsId_ - 1;
}

void LoopbackBattleServer::dropFrames(int64_t playerId, const std::set<int32_t>& fpsIds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids add up over several calls and count for frames broadcast later, not for those already
  // sent.
  dropped_[playerId].insert(fpsIds.begin(), fpsIds.end());
}

void LoopbackBattleServer::holdFrames(int64_t playerId, bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  Client* client = clientOf(playerId);
  if (client == nullptr) return;
  client->holding = hold;
  if (hold) return;
  std::vector<Bytes> held;
  // Held frames go out in their original order, under the same lock, so no newer frame can
  // overtake them. They belong to the connection: if it was closed meanwhile, a new one does not
  // inherit them.
  held.swap(client->held);
  for (const Bytes& frame : held) sendTo(*client, frame);
}

void LoopbackBattleServer::disconnect(int64_t playerId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Client* client = clientOf(playerId);
  if (client != nullptr) closeClient(*client);
}

bool LoopbackBattleServer::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds stall) const {
  // Progress is measured by traffic(): connections accepted, bytes received and messages sent. The
  // lock is not held here, as traffic() takes it and done may call the other getters.
  return waitWithProgress(done, [this] { return traffic(); }, stall, nullptr, std::chrono::milliseconds(2));
}

int64_t LoopbackBattleServer::traffic() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return traffic_;
}

int LoopbackBattleServer::connectionsOf(int64_t playerId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = connections_.find(playerId);
  return found != connections_.end() ? found->second : 0;
}

int LoopbackBattleServer::recoveryRequestsOf(int64_t playerId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = recoveries_.find(playerId);
  return found != recoveries_.end() ? found->second : 0;
}

int32_t LoopbackBattleServer::lastFpsIdSentTo(int64_t playerId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = lastSent_.find(playerId);
  return found != lastSent_.end() ? found->second : 0;
}

std::vector<int16_t> LoopbackBattleServer::loadingOf(int64_t playerId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = loading_.find(playerId);
  return found != loading_.end() ? found->second : std::vector<int16_t>();
}

int LoopbackBattleServer::commandsEchoed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commandsEchoed_;
}

bool LoopbackBattleServer::readySent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readySent_;
}

std::vector<LoopbackBattleServer::Bytes> LoopbackBattleServer::requestsOf(int64_t playerId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = requests_.find(playerId);
  return found != requests_.end() ? found->second : std::vector<Bytes>();
}

std::vector<std::string> LoopbackBattleServer::failures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failures_;
}

LoopbackBattleServer::Bytes LoopbackBattleServer::recording() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Bytes out;
  // Uses the framing of the socket: a 4-byte length, then the message, so a 12-byte frame end
  // takes 16 bytes.
  for (const Bytes& message : recorded_) {
    const size_t at = out.size();
    out.resize(at + 4 + message.size());
    const uint32_t length = static_cast<uint32_t>(message.size());
    std::memcpy(out.data() + at, &length, 4);
    std::memcpy(out.data() + at + 4, message.data(), message.size());
  }
  return out;
}

bool LoopbackBattleServer::saveRecording(const std::string& path) const {
  const Bytes bytes = recording();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose() comes first so that the file is closed even after a short write; its result also
  // reveals data that could not be flushed.
  return std::fclose(file) == 0 && written;
}

}  // namespace testsupport
