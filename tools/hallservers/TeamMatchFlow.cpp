/*
 * Plays team rooms across two sockets: a hall request picks the room type, the next match login
 * seats the player, and the leader's start and the cancel switch matching on and off. The type
 * travels in asked_ until the login moves it to current_, which later pushes read. The public
 * calls and the socket handlers lock the mutex themselves, while roomOf(), seats() and roomPush()
 * expect it held, since a std::mutex cannot be locked twice by one thread.
 */
#include "TeamMatchFlow.h"

#include <cstring>
#include <utility>

namespace hallservers {

namespace {

// The match server's id and the token the address names.
constexpr int32_t kMatchServerId = 1;
constexpr const char* kTeamToken = "tm-desktop";

std::string seatOf(const TeamPlayer& player, int16_t team) {
  testsupport::LoopbackGameServer::Seat seat;
  seat.playerId = player.id;
  seat.name = player.name;
  seat.head = 1;
  seat.militaryRank = player.militaryRank;
  seat.team = team;
  return testsupport::LoopbackGameServer::seat(seat);
}

}  // namespace

TeamRoom rankedTeam(int32_t loginState, TeamPlayer mate) {
  TeamRoom ranked;
  ranked.roomType = 301;
  ranked.loginState = loginState;
  ranked.roomId = 31;
  ranked.mate = std::move(mate);
  return ranked;
}

TeamMatchFlow::TeamMatchFlow(Server& hall, Server& match, TeamPlayer player)
    : hall_(hall), match_(match), player_(std::move(player)) {}

void TeamMatchFlow::add(TeamRoom room) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replacing in place keeps one room per type, so roomOf() has at most one match.
  for (TeamRoom& kept : rooms_) {
    if (kept.roomType == room.roomType) {
      kept = std::move(room);
      return;
    }
  }
  rooms_.push_back(std::move(room));
}

// The pointer leads into rooms_, so use it only under the lock: add() may overwrite or move the
// rooms. Type 0 means "none" to the callers, which holds only while no room is added with type 0.
const TeamRoom* TeamMatchFlow::roomOf(int16_t roomType) const {
  for (const TeamRoom& room : rooms_) {
    if (room.roomType == roomType) return &room;
  }
  return nullptr;
}

// The handlers capture this, so the flow must outlive their use by both sockets.
void TeamMatchFlow::install() {
  hall_.answer(10302, [this](const std::string& request) {
    // The room type ends the request; a type with no room gets a refusal.
    int16_t roomType = 0;
    // Six bytes are the four of the message id and the two of the type; a shorter request leaves
    // type 0.
    if (request.size() >= 6) std::memcpy(&roomType, request.data() + request.size() - 2, sizeof roomType);
    std::lock_guard<std::mutex> lock(mutex_);
    if (roomOf(roomType) == nullptr) {
      return std::vector<std::string>{Server::matchAddress(20302, 0, 0, Server::host(), match_.port(), 0, "")};
    }
    asked_ = roomType;
    return std::vector<std::string>{
        Server::matchAddress(20302, 1, 0, Server::host(), match_.port(), kMatchServerId, kTeamToken)};
  });
  match_.answer(30306, [this](const std::string&) {
    std::lock_guard<std::mutex> lock(mutex_);
    const TeamRoom* room = roomOf(current_);
    if (room == nullptr || matching_) return std::vector<std::string>{Server::teamMatchState(0, 0, 0)};
    matching_ = true;
    return std::vector<std::string>{Server::teamMatchState(1, room->estimate, 0), roomPush(kMatchingTeamState)};
  });
}

bool TeamMatchFlow::login(std::vector<std::string>& replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  const TeamRoom* room = roomOf(asked_);
  if (room == nullptr) return false;
  asked_ = 0;
  // Set before roomPush() below, which finds its room through current_.
  current_ = room->roomType;
  matching_ = false;
  mateSeated_ = false;
  mateDue_ = room->mate.id != 0;
  loggedInAt_ = std::chrono::steady_clock::now();
  replies = {Server::matchLoginResult(room->roomType, kMatchServerId, room->loginState), roomPush(room->teamState)};
  return true;
}

bool TeamMatchFlow::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool was = matching_;
  matching_ = false;
  return was;
}

void TeamMatchFlow::tick() {
  std::string joined;
  {
    // The lock ends with this block, so the push to the socket runs without it.
    std::lock_guard<std::mutex> lock(mutex_);
    const TeamRoom* room = roomOf(current_);
    // Clearing mateDue_ afterwards makes the join happen once per login.
    if (!mateDue_ || room == nullptr || std::chrono::steady_clock::now() - loggedInAt_ < room->mateDelay) return;
    mateDue_ = false;
    mateSeated_ = true;
    joined = Server::playerEntered(seatOf(room->mate, 1));
  }
  match_.push(joined);
}

std::vector<std::string> TeamMatchFlow::seats() const {
  std::vector<std::string> seated{seatOf(player_, 1)};
  const TeamRoom* room = roomOf(current_);
  // A room push before the join lists one seat, a later one two.
  if (room != nullptr && mateSeated_) seated.push_back(seatOf(room->mate, 1));
  return seated;
}

std::string TeamMatchFlow::roomPush(int16_t teamState) const {
  const TeamRoom* room = roomOf(current_);
  Server::RoomHeader header;
  if (room != nullptr) {
    header.roomId = room->roomId;
    header.roomType = room->roomType;
    header.mapId = room->mapId;
    header.open = room->mapId != 0;
    // With the default estimate, state 12 sends 60 and state 4 sends 0.
    header.estimate = teamState == kMatchingTeamState ? room->estimate : 0;
  }
  header.teamState = teamState;
  header.ownerId = player_.id;
  return Server::roomState(header, seats());
}

}  // namespace hallservers
