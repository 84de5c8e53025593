#pragma once
// The go-room exchange: where the room of an invitation or of a chat link
// lives. `goRoom` asks the hall server (10303); its reply (20303) names the
// match server and the match token, and the match link is connected, after
// which the game controller logs in and the room follows in the match flow.
//
// States: 0 idle --goRoom--> 1 waiting --granted--> 2 connecting --connected--> 0;
// 1 --refused--> 0 with the refusal's toast. A hall reconnection while the
// exchange runs repeats it; a match link that breaks before it connected ends
// it (state 0), so the next invitation or chat link is heard again.
//
// The match token is a secret: kept in memory, never logged.
// Main thread only.
#include <cstdint>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class CustomEvent;
}  // namespace engine

class InvateMeListener : public engine::Object, public Singleton<InvateMeListener> {
 public:
  // Invite types of the chat links.
  static constexpr int16_t kWorldChatInvite = 4;
  static constexpr int16_t kAllianceChatInvite = 5;

  enum InvateState : int { kIdle = 0, kWaitingReply = 1, kConnecting = 2 };

  struct GoRoomInfo {
    int16_t inviteType = -1;
    int32_t roomId = -1;
    int32_t matchServerId = -1;
    int32_t roomType = -1;  // sent as int16
    // Room id and match server id both -1: nothing to go to.
    bool empty() const { return roomId == -1 && matchServerId == -1; }
  };

  InvateMeListener();
  ~InvateMeListener() override;

  // Starts the exchange when battles are open to the player, the target is
  // not empty and no exchange runs (a second call while one runs is ignored).
  void goRoom(const GoRoomInfo& info);
  // 20303, heard only while waiting for it.
  void recvGoRoom(void* msg, unsigned len);
  void hallSocketConnected(engine::CustomEvent* event);
  void matchSocketConnected(engine::CustomEvent* event);
  void matchSocketLost(engine::CustomEvent* event);

  int getState() const { return state_; }
  void setState(InvateState state) { state_ = state; }
  const GoRoomInfo& getLastRoom() const { return last_; }

 private:
  int state_ = kIdle;
  GoRoomInfo last_;
};
