#include "ClubChatFlow.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace hallservers {

namespace {

// The key the message server's login issues for the alliance socket; the
// socket accepts no other.
constexpr const char* kClubKey = "club-key-desktop";
constexpr const char* kMessageSessionKey = "msg-session-desktop";
constexpr const char* kRenewedHallKey = "hall-key-renewed";
constexpr int32_t kClubSocketId = 1;
constexpr int32_t kLoginAccepted = 1;
constexpr int32_t kLoginRefused = 0;
// The exchanges a member may agree to a day, none made yet.
constexpr int32_t kExchangesADay = 2;
constexpr int32_t kDaySeconds = 86400;

int64_t idOf(const testsupport::alliance::Member& member) { return std::strtoll(member.playerId.c_str(), nullptr, 10); }

// The first member other than the player; 0 when there is none.
int64_t firstOtherMember(const testsupport::alliance::State& alliance) {
  for (const testsupport::alliance::Member& member : alliance.members) {
    if (member.playerId != alliance.ownId) return idOf(member);
  }
  return 0;
}

// The player holds `ownItems`; the first other member the drawing her open request offers.
std::vector<testsupport::exchange::Member> exchangeMembers(const testsupport::alliance::State& alliance,
                                                           const std::map<int32_t, int32_t>& ownItems) {
  const int64_t poster = firstOtherMember(alliance);
  std::vector<testsupport::exchange::Member> members;
  for (const testsupport::alliance::Member& member : alliance.members) {
    std::map<int32_t, int32_t> items;
    if (member.playerId == alliance.ownId) items = ownItems;
    if (idOf(member) == poster) items[ClubChatFlow::kOpenOffered] = 1;
    members.push_back({idOf(member), member.nickname, std::move(items)});
  }
  return members;
}

// The player's own member row; an empty one when the player is not a member.
testsupport::alliance::Member ownMember(const testsupport::alliance::State& alliance) {
  for (const testsupport::alliance::Member& member : alliance.members) {
    if (member.playerId == alliance.ownId) return member;
  }
  return testsupport::alliance::Member(alliance.ownId, 0);
}

std::string envelope(const std::string& data) { return R"({"status":{"flag":0},"data":)" + data + "}"; }

}  // namespace

ClubChatFlow::ClubChatFlow(const testsupport::alliance::State& alliance,
                           const std::map<int32_t, int32_t>& ownItems, int32_t serverId, int32_t serverTime)
    : exchanges_(exchangeMembers(alliance, ownItems), serverTime),
      playerId_(std::strtoll(alliance.ownId.c_str(), nullptr, 10)),
      job_(ownMember(alliance).job),
      allianceId_(alliance.allianceId),
      serverId_(serverId),
      serverTime_(serverTime) {
  using Server = testsupport::LoopbackGameServer;
  club_.answerAsHall(kLoginAccepted);
  // The login carries the key after its id, then one zero byte.
  club_.answer(10101, [](const std::string& request) {
    const std::string key = request.size() > 5 ? request.substr(4, request.size() - 5) : std::string();
    return std::vector<std::string>{Server::hallLoginResult(key == kClubKey ? kLoginAccepted : kLoginRefused)};
  });
  club_.answerAsClubChat(ownMember(alliance).nickname, playerId_, serverId_, job_, serverTime_);
  if (const int64_t poster = firstOtherMember(alliance); poster != 0) {
    exchanges_.open(poster, kOpenOffered, kOpenWanted);
  }
  exchanges_.signIn(playerId_);
}

bool ClubChatFlow::start() {
  club_.start();
  return club_.listening();
}

std::string ClubChatFlow::loginData(bool member) const {
  if (!member) return std::string(R"({"SPK":")") + kMessageSessionKey + R"(","CID":0,"CJ":0})";
  return std::string(R"({"SPK":")") + kMessageSessionKey + R"(","CID":)" + std::to_string(allianceId_) +
         R"(,"CJ":)" + std::to_string(job_) + R"(,"Socket_Club":{"id":)" + std::to_string(kClubSocketId) +
         R"(,"host":")" + testsupport::LoopbackGameServer::host() + R"(","port":)" + std::to_string(club_.port()) +
         R"(},"SPK_Club":")" + kClubKey + R"(","Club_Trade":{"TradeNum":0,"TradeNumMax":)" +
         std::to_string(kExchangesADay) + R"(,"EndTime":0,"TradeNumTime":)" +
         std::to_string(serverTime_ + kDaySeconds) + "}}";
}

void ClubChatFlow::install(testsupport::LoginServers& http) {
  // Each renewed hall login hands a new hall key and a new message-server key.
  auto renewals = std::make_shared<int>(0);
  http.game().answerWith("10003", [renewals](const std::string&) {
    return envelope(std::string(R"({"SPK":")") + kRenewedHallKey + R"(","GPK":"msg-key-)" +
                    std::to_string(++*renewals) + R"("})");
  });
  http.message().answer("101", loginData(false));
  http.message().answerAfterCall("101", "1201", loginData(true));
  exchanges_.serve(http.message(), club_, serverId_);
}

}  // namespace hallservers
