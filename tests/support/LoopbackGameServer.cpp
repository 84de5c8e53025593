/*
 * Serves scripted answers to one TCP client at a time on the loopback interface. A frame is a
 * 4-byte length followed by a payload that begins with a 4-byte message id. One thread accepts,
 * cuts frames out of the byte stream, records each payload, looks its id up in a script and queues
 * the replies, which it sends once their delay has passed. Other threads change the script and the
 * fault switches under the mutex, and the loop picks the switches up on its next pass. The static
 * builders further down pack payloads field by field for such scripts or for pushing directly.
 */
#include "support/LoopbackGameServer.h"

#include <atomic>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {
// Bounds one poll. Nothing wakes the thread when an answer is queued or a switch is set, so this
// is also roughly how late an idle loop notices either, and how finely a delay can be kept.
constexpr int kSliceMilliseconds = 5;
constexpr uint32_t kLargestFrame = 1u << 20;

// Copies the value as it lies in memory, so the field's width is the width of `T` and its byte
// order is the machine's. Passing an int where an int16_t belongs would shift every field after
// it.
template <class T>
std::string bytesOf(T value) {
  std::string out(sizeof value, '\0');
  std::memcpy(&out[0], &value, sizeof value);
  return out;
}
}  // namespace

LoopbackGameServer::LoopbackGameServer() { listen(); }

// The thread polls and accepts on the listening socket, so it must be joined before that socket is
// closed.
LoopbackGameServer::~LoopbackGameServer() {
  stop();
  if (listenSocket_ >= 0) ::close(listenSocket_);
}

// While `port_` is 0 the system picks a free port, which `getsockname` reads back. Later calls
// bind that same port again, so clients can return to the address they know after a spell of
// refusing. On failure `listenSocket_` is left as it was and the loop tries again on its next
// pass.
bool LoopbackGameServer::listen() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const int yes = 1;
  // Lets the port be bound again while earlier connections on it still linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return false;
  }
  port_ = ntohs(address.sin_port);
  listenSocket_ = fd;
  return true;
}

void LoopbackGameServer::start() {
  // A second call while a thread is held does nothing, and without a listening socket there is
  // nothing to serve.
  if (thread_.joinable() || listenSocket_ < 0) return;
  stopRequested_ = false;
  thread_ = std::thread([this] { run(); });
}

// Joins before closing the connection, since the thread uses that descriptor outside the lock. The
// listening socket stays open, so `start` can serve again on the same port.
void LoopbackGameServer::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
  closeConnection();
}

void LoopbackGameServer::answer(int32_t id, std::vector<std::string> replies) {
  if (replies.empty()) {
    // No reply: as an id without a script, so `answersAtOnce` says so.
    std::lock_guard<std::mutex> lock(mutex_);
    script_.erase(id);
    return;
  }
  // The replies are copied into the responder, so each request with this id gets the same list.
  answer(id, [replies](const std::string&) { return replies; });
}

// Replaces the whole earlier script of the id. The responder later runs on the serving thread
// without the mutex held, so it may call `push` or `answer` itself.
void LoopbackGameServer::answer(int32_t id, Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[id] = std::move(responder);
}

void LoopbackGameServer::answerAsHall(int32_t loginResult) {
  answer(10101, {hallLoginResult(loginResult)});
  answer(10103, {message(20103)});
}

namespace {

// A text in a zero-filled field of `width` bytes (cut to the field).
std::string field(const std::string& text, size_t width) {
  // A text as long as the field or longer leaves no zero at the end: 50 bytes in a 50-byte field
  // fill it, while "Ann" is followed by 47 zeros.
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

// Reads 0 when the payload ends before offset + 4, so a short request counts as stating zero.
int32_t int32At(const std::string& payload, size_t offset) {
  int32_t value = 0;
  if (payload.size() >= offset + sizeof value) std::memcpy(&value, payload.data() + offset, sizeof value);
  return value;
}

}  // namespace

std::string LoopbackGameServer::worldLine(const std::string& name, int64_t playerId, int32_t serverId, int32_t time,
                                          const std::string& text, int64_t stated, int32_t head) {
  // A `stated` of 0 or more goes out as the length in place of the real one: "hello" with 500
  // gives a length of 500 followed by five bytes. The outer frame length is still taken from the
  // real payload.
  const int32_t length = static_cast<int32_t>(stated < 0 ? static_cast<int64_t>(text.size()) : stated);
  // The time lands at offset 184: 4 (id) + 50 + 8 + 4 + 2 + 4 + 4 + 4 + 4 + 100. `answerAsChat`
  // reads it back there, so a change of any field before it must be carried over.
  return message(20201, field(name, 50) + int64(playerId) + int32(serverId) + int16(1) + int32(head) + int32(4) +
                            int32(1200) + int32(0) + field("", 100) + int32(time) + int32(length) + text);
}

std::string LoopbackGameServer::privateLine(const std::string& name, int64_t sender, int32_t senderServer,
                                            int64_t receiver, int32_t time, const std::string& text, int64_t stated) {
  const int32_t length = static_cast<int32_t>(stated < 0 ? static_cast<int64_t>(text.size()) : stated);
  // The 118 zero bytes put the time at offset 192, the length at 196 and the text at 200.
  return message(20205, field(name, 50) + int64(sender) + int32(senderServer) + int64(receiver) +
                            std::string(118, '\0') + int32(time) + int32(length) + text);
}

void LoopbackGameServer::answerAsChat(const std::string& name, int64_t playerId, int32_t serverId,
                                      std::vector<std::string> worldLines, int32_t firstTime) {
  // World and private echoes share this counter, so their times rise in the order they were
  // answered: with 1000 as the first, a world line gets 1000 and a private line after it 1001. The
  // shared pointer keeps it alive for as long as a responder holds it.
  auto clock = std::make_shared<std::atomic<int32_t>>(firstTime);
  // Returns only the lines later than the time in the request: of lines at 100 and 200, a request
  // stating 100 gets the second. `worldLines` must be whole payloads from `worldLine`. Lines
  // echoed through 10201 are not added to them.
  answer(10202, [worldLines](const std::string& request) {
    const int32_t since = int32At(request, 4);
    std::vector<std::string> missed;
    for (const std::string& line : worldLines) {
      if (int32At(line, 184) > since) missed.push_back(line);
    }
    return missed;
  });
  // `substr(4)` cannot throw here: a payload under four bytes reads as id 0 and so never reaches
  // this script. A request with nothing after the id echoes an empty text.
  answer(10201, [=](const std::string& request) {
    return std::vector<std::string>{worldLine(name, playerId, serverId, (*clock)++, request.substr(4))};
  });
  // The request holds the receiver's id in bytes 4 to 11 and the text from 12 on. A shorter one is
  // answered with receiver 0 and an empty text.
  answer(10205, [=](const std::string& request) {
    int64_t receiver = 0;
    if (request.size() >= 12) std::memcpy(&receiver, request.data() + 4, sizeof receiver);
    return std::vector<std::string>{
        privateLine(name, playerId, serverId, receiver, (*clock)++, request.size() > 12 ? request.substr(12) : "")};
  });
  answer(10206, [](const std::string& request) {
    return std::vector<std::string>{message(20206, request.size() > 4 ? request.substr(4) : std::string())};
  });
}

std::string LoopbackGameServer::clubLine(const std::string& name, int64_t playerId, int32_t serverId, int32_t clubJob,
                                         int32_t time, const std::string& text, int64_t stated) {
  const int32_t length = static_cast<int32_t>(stated < 0 ? static_cast<int64_t>(text.size()) : stated);
  // `clubJob` sits at offset 184, where a world line has its time, which moves the time here to
  // 188 and the text to 196.
  return message(20203, field(name, 50) + int64(playerId) + int32(serverId) + int16(1) + int32(3) + int32(4) +
                            int32(1200) + int32(0) + field("", 100) + int32(clubJob) + int32(time) + int32(length) +
                            text);
}

void LoopbackGameServer::answerAsClubChat(const std::string& name, int64_t playerId, int32_t serverId,
                                          int32_t clubJob, int32_t firstTime) {
  // This counter is separate from the one in `answerAsChat`, so club times can repeat those of
  // world and private lines.
  auto clock = std::make_shared<std::atomic<int32_t>>(firstTime);
  answer(10203, [=](const std::string& request) {
    return std::vector<std::string>{clubLine(name, playerId, serverId, clubJob, (*clock)++, request.substr(4))};
  });
  // An empty list removes any script for 10204, so such requests are recorded but not answered.
  // The type is spelled out because a bare `{}` would fit both overloads of `answer`.
  answer(10204, std::vector<std::string>{});
}

void LoopbackGameServer::answerAsMatch(int32_t roomType, int32_t status) {
  answer(30301, {matchLoginResult(roomType, 1, status)});
  answer(30501, {message(40501)});
}

// The payload is dropped, not kept for later, when the server is silent or has no client. The due
// time is fixed here, so changing the delay afterwards does not move what is already queued.
void LoopbackGameServer::push(const std::string& payload) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (silent_ || connection_ < 0) return;
  outgoing_.push_back({int32(static_cast<int32_t>(payload.size())) + payload,
                       std::chrono::steady_clock::now() + delay_});
}

// Silence also discards answers still waiting for their delay. Requests that arrive meanwhile are
// recorded, and they are not answered once silence ends.
void LoopbackGameServer::setSilent(bool silent) {
  std::lock_guard<std::mutex> lock(mutex_);
  silent_ = silent;
  if (silent) outgoing_.clear();
}

// Lowering the delay does not let new answers overtake old ones: after one queued at 100 ms,
// another queued at 0 ms still goes out behind it.
void LoopbackGameServer::setDelay(std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_ = delay;
}

// Only leaves a request. The serving thread closes the socket at the start of its next pass, so
// `connected` may still be true right after this returns.
void LoopbackGameServer::dropConnection() {
  std::lock_guard<std::mutex> lock(mutex_);
  dropRequested_ = true;
}

// Shuts or reopens the listening port; an established connection is kept. With the thread running,
// it waits until the port has changed over, so it must be called from another thread: a responder
// calling it would be waiting for its own thread.
void LoopbackGameServer::setRefusing(bool refusing) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    refusing_ = refusing;
  }
  // The serving thread's turn at the port is one event with nothing to watch before it.
  if (thread_.joinable()) {
    waitWithProgress([this, refusing] { return (listenSocket_.load() < 0) == refusing; }, nothingToWatch(),
                     kLoneEventLimit, nullptr, std::chrono::milliseconds(2));
  }
}

// While set, a new connection is accepted, counted and closed at once, so a client sees its
// connect succeed and then end. `connected` stays false.
void LoopbackGameServer::setClosingOnAccept(bool closing) {
  std::lock_guard<std::mutex> lock(mutex_);
  closingOnAccept_ = closing;
}

// Hands out a copy, so callers can walk it without the lock while the thread goes on recording.
std::vector<LoopbackGameServer::Received> LoopbackGameServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<std::string> LoopbackGameServer::requestsWithId(int32_t id) const {
  std::vector<std::string> out;
  for (const Received& entry : received()) {
    if (messageIdOf(entry.payload) == id) out.push_back(entry.payload);
  }
  return out;
}

bool LoopbackGameServer::connected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connection_ >= 0;
}

// Tells whether a request sent now would find a connection, a script and no delay. A script counts
// even if its responder may return no replies, as the one for 10202 can.
bool LoopbackGameServer::answersAtOnce(int32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connection_ >= 0 && !silent_ && delay_.count() == 0 && script_.count(id) != 0;
}

// Gives up when `traffic` has stood still for `stall`, not after a fixed total time. `done` is
// called without the mutex held, so it may use the locking observers such as `received`.
bool LoopbackGameServer::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds stall) const {
  return waitWithProgress(done, [this] { return traffic(); }, stall, nullptr, std::chrono::milliseconds(2));
}

// Clears both buffers with the socket, so half a frame or a queued answer of the old client cannot
// leak into the next connection. Takes the mutex itself and must not be called with it held.
void LoopbackGameServer::closeConnection() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (connection_ >= 0) ::close(connection_);
  connection_ = -1;
  inbox_.clear();
  outgoing_.clear();
}

void LoopbackGameServer::run() {
  while (!stopRequested_) {
    bool drop = false;
    bool refusing = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      drop = dropRequested_;
      dropRequested_ = false;
      refusing = refusing_;
    }
    // Done before polling, so the descriptor polled below is never one that was just dropped.
    if (drop) closeConnection();
    // The port is opened and closed only in the loop while it runs, so the socket cannot vanish
    // under `poll` or `accept4`.
    if (refusing && listenSocket_ >= 0) {
      ::close(listenSocket_);
      listenSocket_ = -1;
    } else if (!refusing && listenSocket_ < 0) {
      listen();
    }
    int connection;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connection = connection_;
    }
    // `poll` skips entries with a negative descriptor, so neither a shut port nor a missing client
    // needs a case of its own.
    pollfd entries[2] = {{listenSocket_.load(), POLLIN, 0}, {connection, POLLIN, 0}};
    if (::poll(entries, 2, kSliceMilliseconds) < 0 && errno != EINTR) break;
    // Accepting comes first and excludes reading in the same pass: it may close the socket that
    // `connection` still names, and `entries[1]` would then speak of a dead descriptor.
    if (listenSocket_ >= 0 && (entries[0].revents & POLLIN)) {
      const int accepted = ::accept4(listenSocket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (accepted >= 0) {
        const int yes = 1;
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // A new client replaces the old one. This has to come before the lock below, because
        // `closeConnection` takes the same mutex.
        closeConnection();
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.fetch_add(1);
        traffic_.fetch_add(1);
        if (closingOnAccept_) {
          ::close(accepted);
        } else {
          connection_ = accepted;
        }
      }
    } else if (connection >= 0 && (entries[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      readConnection();
    }
    flush();
  }
}

void LoopbackGameServer::readConnection() {
  char buffer[4096];
  int connection;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connection = connection_;
  }
  const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
  // Zero bytes mean the peer closed its side. EAGAIN and EINTR only mean there is nothing to read
  // now, and the connection stays.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
    closeConnection();
    return;
  }
  if (got < 0) return;
  traffic_.fetch_add(got);
  std::vector<std::string> frames;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.append(buffer, static_cast<size_t>(got));
    // One read can hold several frames or part of one. With 20 bytes buffered and a first length
    // of 12, 16 are taken and the last 4 wait as the next frame's length.
    while (inbox_.size() >= 4) {
      uint32_t length;
      std::memcpy(&length, inbox_.data(), 4);
      // Has to precede the sums below: `4 + length` is computed in 32 bits, and a length of
      // 0xFFFFFFFF would wrap to 3 and pass as a complete frame.
      if (length > kLargestFrame) {
        inbox_.clear();
        break;
      }
      if (inbox_.size() < 4 + length) break;
      frames.push_back(inbox_.substr(4, length));
      inbox_.erase(0, 4 + length);
    }
  }
  // Handled after the lock is released, since `handle` takes the mutex again.
  for (const std::string& payload : frames) handle(payload);
}

void LoopbackGameServer::handle(const std::string& payload) {
  Responder responder;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the silence and script checks, so requests that get no answer can still be
    // observed. The last value is the count of connections accepted so far, 1 for the first
    // client.
    received_.push_back({payload, std::chrono::steady_clock::now(), connections_.load()});
    if (silent_) return;
    const auto found = script_.find(messageIdOf(payload));
    if (found == script_.end()) return;
    // Copied so that it can run without the lock. `push` locks the mutex for each reply, and
    // another thread may replace the script meanwhile.
    responder = found->second;
  }
  for (const std::string& reply : responder(payload)) push(reply);
}

// Takes the due frames out under the lock and sends them without it, so a slow client does not
// block threads that queue or observe. The descriptor stays valid because only this thread closes
// it, or `stop` after the join.
void LoopbackGameServer::flush() {
  std::vector<std::string> due;
  int connection;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connection = connection_;
    const auto now = std::chrono::steady_clock::now();
    auto it = outgoing_.begin();
    // In order: a held answer holds back those queued after it.
    while (it != outgoing_.end() && it->due <= now) {
      due.push_back(it->frame);
      ++it;
    }
    outgoing_.erase(outgoing_.begin(), it);
  }
  for (const std::string& bytes : due) {
    size_t sent = 0;
    // `send` may take only part of a frame, so the rest is sent from where it stopped. Checking
    // the stop flag keeps a client that does not read from holding up `stop`.
    while (sent < bytes.size() && !stopRequested_) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error result; otherwise SIGPIPE could
      // end the whole test process.
      const ssize_t result = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (result > 0) {
        sent += static_cast<size_t>(result);
        traffic_.fetch_add(result);
      } else if (result < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd entry{connection, POLLOUT, 0};
        ::poll(&entry, 1, kSliceMilliseconds);
      } else {
        // The remaining due frames are discarded along with this one.
        return;
      }
    }
  }
}

std::string LoopbackGameServer::message(int32_t id, const std::string& body) { return bytesOf(id) + body; }
std::string LoopbackGameServer::int16(int16_t value) { return bytesOf(value); }
std::string LoopbackGameServer::int32(int32_t value) { return bytesOf(value); }
std::string LoopbackGameServer::int64(int64_t value) { return bytesOf(value); }

// Returns 0 for a payload too short to hold an id.
int32_t LoopbackGameServer::messageIdOf(const std::string& payload) {
  int32_t id = 0;
  if (payload.size() >= 4) std::memcpy(&id, payload.data(), 4);
  return id;
}

std::string LoopbackGameServer::hallLoginResult(int32_t result) { return message(20101, int32(result)); }

std::string LoopbackGameServer::matchAddress(int32_t id, int16_t status, int32_t waitSeconds,
                                             const std::string& host, uint16_t port, int32_t serverId,
                                             const std::string& token) {
  std::string hostField(150, '\0');
  std::string tokenField(200, '\0');
  // Replaces as many bytes as it inserts, so the field keeps its 150 bytes: a 9-byte host leaves
  // 141 zeros behind it.
  hostField.replace(0, std::min<size_t>(host.size(), 150), host.substr(0, 150));
  tokenField.replace(0, std::min<size_t>(token.size(), 200), token.substr(0, 200));
  return message(id, int16(status) + int32(waitSeconds) + hostField + bytesOf(port) + int32(serverId) + tokenField);
}

std::string LoopbackGameServer::matchLoginResult(int32_t roomType, int32_t battleServerId, int32_t status) {
  return message(40301, int32(roomType) + int32(battleServerId) + int32(status));
}

std::string LoopbackGameServer::readyFail(int16_t result, const std::vector<int64_t>& playerIds) {
  std::string body = int16(result);
  // There are six ids in each message: missing ones are sent as 0 and those past the sixth are
  // left out.
  for (size_t i = 0; i < 6; ++i) body += int64(i < playerIds.size() ? playerIds[i] : 0);
  return message(40330, body);
}

std::string LoopbackGameServer::shortResult(int32_t id, int16_t value) { return message(id, int16(value)); }

// The name ends at byte 62 and zeros fill up to 129, where the team goes, for 131 bytes in all.
// `seat` builds a record of the same size with the bytes between filled in.
std::string LoopbackGameServer::roomPlayer(int64_t playerId, const std::string& name, int16_t team) {
  std::string record = int64(playerId) + std::string(4, '\0') + field(name, 50);
  record.resize(129, '\0');
  return record + int16(team);
}

std::string LoopbackGameServer::roomUpdate(int32_t value, int16_t roomClass, int16_t state, int64_t ownerId,
                                           int32_t value2, bool flag, const std::string& name, uint16_t number,
                                           const std::vector<std::string>& players) {
  std::string body = int32(value) + int16(roomClass) + int16(state) + int64(ownerId) + int32(value2) +
                     std::string(1, flag ? '\1' : '\0') + field(name, 30) + bytesOf(number) + std::string(8, '\0');
  for (const std::string& player : players) body += player;
  return message(40309, body);
}

// The fields take 114 bytes and are padded to 120 before the team. The resulting 122 bytes are the
// slot size `selectList` counts on.
std::string LoopbackGameServer::selectPlayer(int64_t playerId, const std::string& nickname, int16_t color,
                                             int32_t skillId, int32_t head, int16_t team) {
  std::string record = int64(playerId) + std::string(4, '\0') + field(nickname, 50) + int16(0) + int16(color) +
                       int32(skillId) + std::string(40, '\0') + int32(head);
  record.resize(120, '\0');
  return record + int16(team);
}

std::string LoopbackGameServer::selectPlayer(int64_t playerId, const std::string& nickname, int16_t color,
                                             int32_t skillId, int32_t head, int16_t team,
                                             const std::vector<int32_t>& units, int16_t confirmState) {
  std::string group;
  // Ten units of 4 bytes fill the 40 bytes that the shorter overload leaves zero, so both give
  // records of the same layout.
  for (size_t i = 0; i < 10; ++i) group += int32(i < units.size() ? units[i] : 0);
  std::string record = int64(playerId) + std::string(4, '\0') + field(nickname, 50) + int16(confirmState) +
                       int16(color) + int32(skillId) + group + int32(head);
  record.resize(120, '\0');
  return record + int16(team);
}

std::string LoopbackGameServer::selectList(int32_t value, const std::vector<std::string>& players,
                                           const std::vector<uint16_t>& skills, const std::vector<int32_t>& units) {
  std::string body = int32(value) + int16(0);
  // Empty slots are sent as 122 zeros, so the skills start at offset 742 and the units at 762
  // however many players there are. Only the unit list varies in length.
  for (size_t i = 0; i < 6; ++i) body += i < players.size() ? players[i] : std::string(122, '\0');
  for (size_t i = 0; i < 5; ++i) body += bytesOf(static_cast<uint16_t>(i < skills.size() ? skills[i] : 0)) + int16(0);
  for (const int32_t unit : units) body += int32(unit);
  return message(40312, body);
}

std::string LoopbackGameServer::gameStart(int32_t result, const std::string& host, uint16_t port, int32_t mapId,
                                          bool fog) {
  return message(40313, int32(result) + int32(0) + field(host, 150) + bytesOf(port) + int32(mapId) +
                            std::string(1, fog ? '\1' : '\0'));
}

}  // namespace testsupport

namespace testsupport {

std::string LoopbackGameServer::seat(const Seat& seat) {
  std::string record = int64(seat.playerId) + std::string(4, '\0') + field(seat.name, 50) + int16(seat.ready) +
                       int16(seat.copiedState) + std::string(44, '\0') + std::string(1, seat.robot ? '\1' : '\0') +
                       int16(seat.robotLevel) + int16(seat.copiedLevel) + int32(seat.head) + int16(seat.headFrame) +
                       int32(seat.sex) + int32(seat.militaryRank) + int16(seat.team);
  return record;
}

std::string LoopbackGameServer::teamMatchState(int32_t status, int32_t estimate, int32_t waited) {
  return message(40306, int32(status) + int32(estimate) + int32(waited));
}

std::string LoopbackGameServer::readyList(int32_t countdown, const std::vector<std::string>& seats) {
  std::string body = int32(countdown);
  for (const std::string& one : seats) body += one;
  return message(40308, body);
}

// After the room's own fields the seats follow with no count, so a reader has to work their number
// out from the payload's size. Each should come from `seat`, 131 bytes long.
std::string LoopbackGameServer::roomState(const RoomHeader& header, const std::vector<std::string>& seats) {
  std::string body = int32(header.roomId) + int16(header.roomType) + int16(header.teamState) + int64(header.ownerId) +
                     int32(header.mapId) + std::string(1, header.open ? '\1' : '\0') + field(header.name, 30) +
                     bytesOf(header.spectators) + int32(header.waited) + int32(header.estimate);
  for (const std::string& one : seats) body += one;
  return message(40309, body);
}

std::string LoopbackGameServer::startReply(int32_t status) { return message(40315, int32(status)); }

// A record without a message id, 48 bytes long: 4 + 30 + 1 + 1 + 4 + 1 + 1 + 2 + 2 + 2. `roomList`
// joins such records without a count.
std::string LoopbackGameServer::roomRecord(uint32_t roomId, const std::string& name, bool fog, bool watching,
                                           uint32_t mapId, bool open, bool password, int16_t players, int16_t seats,
                                           int16_t state) {
  auto flag = [](bool on) { return std::string(1, on ? '\1' : '\0'); };
  return bytesOf(roomId) + field(name, 30) + flag(fog) + flag(watching) + bytesOf(mapId) + flag(open) + flag(password) +
         int16(players) + int16(seats) + int16(state);
}

std::string LoopbackGameServer::roomList(const std::vector<std::string>& rooms) {
  std::string body;
  for (const std::string& room : rooms) body += room;
  return message(40317, body);
}

std::string LoopbackGameServer::openState(bool open) { return message(40318, std::string(1, open ? '\1' : '\0')); }

std::string LoopbackGameServer::playerEntered(const std::string& seat) { return message(40322, seat); }

std::string LoopbackGameServer::playerLeft(int64_t leaverId, int64_t newOwnerId, bool disbanded) {
  return message(40323, int64(leaverId) + int64(newOwnerId) + std::string(1, disbanded ? '\1' : '\0'));
}

std::string LoopbackGameServer::sideChanged(int64_t playerId, int16_t side) {
  return message(40326, std::string(8, '\0') + int64(playerId) + int16(side));
}

std::string LoopbackGameServer::robotLevelChanged(int64_t playerId, int16_t level) {
  return message(40328, int64(playerId) + int16(level));
}

std::string LoopbackGameServer::chatLine(const std::string& nickname, const std::string& text) {
  return message(40401, std::string(10, '\0') + field(nickname, 50) + field(text, 200));
}

std::string LoopbackGameServer::unitSwapped(int64_t playerId, int32_t unitIn, int32_t unitOut) {
  return message(40402, int64(playerId) + int32(unitIn) + int32(unitOut));
}

std::string LoopbackGameServer::techChosen(int64_t playerId, int32_t techId) {
  return message(40403, int64(playerId) + int32(techId));
}

std::string LoopbackGameServer::playerMessage(int32_t id, int64_t playerId) { return message(id, int64(playerId)); }

std::string LoopbackGameServer::roomsAddress(int16_t status, const std::string& host, int32_t port,
                                             const std::string& token) {
  return message(20304, int16(status) + std::string(4, '\0') + field(host, 150) + int32(port) + std::string(4, '\0') +
                            field(token, 200));
}

// Same layout as `roomsAddress`, with the wait in the four bytes that one sends as zero. The port
// is 4 bytes wide here but 2 in `matchAddress`.
std::string LoopbackGameServer::goRoomReply(int16_t status, int32_t waitSeconds, const std::string& host, int32_t port,
                                            const std::string& token) {
  return message(20303, int16(status) + int32(waitSeconds) + field(host, 150) + int32(port) + std::string(4, '\0') +
                            field(token, 200));
}

// Sizes cover the whole payload with its 4-byte id, so 4 means a request with no body. 0 stands
// for an id whose size is not checked here.
size_t LoopbackGameServer::requestSize(int32_t id) {
  switch (id) {
    case 30306: case 30315: case 30317: case 30321: case 30331: case 30405: case 30406: case 30407: case 30408:
    case 30501: case 10304:
      return 4;
    case 30301: case 30316: case 30402:
      return 12;
    case 30318:
      return 5;
    case 30320: case 30329:
      return 15;
    case 30325:
      return 51;
    case 30326:
      return 14;
    case 30327:
      return 56;
    case 30328:
      return 64;
    case 30332:
      return 278;
    case 30401:
      return 214;
    case 10303:
      return 16;
    case 30403: case 10301: case 10302:
      return 6;
    default:
      return 0;
  }
}

// Returns whole payloads in the order they arrived. Requests with an id that `requestSize` does
// not list are passed over, so an empty result says nothing about them.
std::vector<std::string> LoopbackGameServer::misSizedRequests() const {
  std::vector<std::string> wrong;
  for (const Received& one : received()) {
    const size_t size = requestSize(messageIdOf(one.payload));
    if (size != 0 && one.payload.size() != size) wrong.push_back(one.payload);
  }
  return wrong;
}

}  // namespace testsupport
