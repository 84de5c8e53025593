#pragma once
// The alliance chat of the hall servers' alliance, and its soldier-item
// exchange. The client learns the alliance socket from its login to the
// message server ("101"), which it makes whenever a renewed hall login
// ("10003") hands it a new message-server key: so every renewed login hands
// a new key, and the message server's login names the alliance, its socket
// and the day's exchanges once the player's application to it ("1201") has
// been granted (before that, no alliance). Joining an alliance makes the
// client renew its hall login, so it then connects to this socket.
//
// The socket takes the alliance key, answers heartbeats and echoes the
// player's lines as the alliance's; the exchange of support/ExchangeScenario.h
// posts ("1901") and agrees ("1902") on the message server for the player
// and broadcasts them on the socket as Type 5 and Type 6 lines, its open
// requests replayed on the history request. The first other member has
// asked, before the servers started, for a Tesla Trooper drawing for her
// Flak Tank drawing; agreeing to it hands the items over.
#include <cstdint>
#include <map>
#include <string>

#include "support/AllianceServer.h"
#include "support/ExchangeScenario.h"
#include "support/LoginServers.h"
#include "support/LoopbackGameServer.h"

namespace hallservers {

class ClubChatFlow {
 public:
  // The drawings of the request already open: offered, and wanted.
  static constexpr int32_t kOpenOffered = 40003;
  static constexpr int32_t kOpenWanted = 40001;

  // The alliance as the message server keeps it: its id, its members and
  // which of them the player is (the one signed in on the socket); the
  // player's soldier items (item id → count) as the game server lists them.
  ClubChatFlow(const testsupport::alliance::State& alliance, const std::map<int32_t, int32_t>& ownItems,
               int32_t serverId, int32_t serverTime);
  ClubChatFlow(const ClubChatFlow&) = delete;
  ClubChatFlow& operator=(const ClubChatFlow&) = delete;

  // Starts the socket; false when it does not listen.
  bool start();
  void stop() { club_.stop(); }
  uint16_t port() const { return club_.port(); }
  const testsupport::LoopbackGameServer& socket() const { return club_; }

  // The renewed hall login on the game server, the message server's login and
  // the exchange's requests. The socket must be started.
  void install(testsupport::LoginServers& http);

  // The message server's login: in no alliance, or in this one.
  std::string loginData(bool member) const;

 private:
  testsupport::LoopbackGameServer club_;
  testsupport::exchange::AllianceExchanges exchanges_;
  int64_t playerId_ = 0;
  int32_t job_ = 0;
  int32_t allianceId_ = 0;
  int32_t serverId_ = 0;
  int32_t serverTime_ = 0;
};

}  // namespace hallservers
