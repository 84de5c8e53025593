#pragma once
// The hall's listener of the hall server's own messages and its drawing-design
// countdown.
//
// Pushes on the hall socket, registered from construction to destruction:
// - 20104, the kick-off: the server ended this login. A box that only its
//   button closes (it signs out), both game sockets and the alliance chat
//   closed, "event_login_progress_stop".
// - 20102, the common push: a JSON object with "PushId" and "PushBody" that
//   updates notification dots, world system messages, battle invitations, the
//   alliance membership, the military rank, the currencies and the growth
//   level. Frames too short to hold any text, text that does not parse, and
//   pushes whose members have the wrong kinds are dropped.
//
// The countdown: the design being built and its seconds left, counted down
// once a second; at the end the game server is asked for the result
// ("20007"), whose reply may start the next countdown or set the
// units-and-drawings notification dot. Each tick, and a countdown set to 0,
// announces "ui_update_drawdesing_time" with {design id, seconds left}.
//
// Main thread only.
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "Common/RequestSync.h"
#include "app/HallScene.h"
#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

class HallNetWork : public engine::Object, public Singleton<HallNetWork> {
 public:
  static constexpr const char* kDesignTimeEvent = "ui_update_drawdesing_time";
  static constexpr const char* kDesignResultRequest = "20007";
  static constexpr int32_t kDesignPoint = 3;
  // User data of kDesignTimeEvent.
  struct DesignTime {
    int32_t designId;
    int32_t secondsLeft;
  };

  static constexpr int32_t kKickOffPush = 20104;
  static constexpr int32_t kCommonPush = 20102;
  // The events the pushes fire, named where their listeners live.
  static constexpr const char* kPlayerInfoEvent = Model::kPlayerInfoEvent;
  static constexpr const char* kLoginProgressStopEvent = RequestSync::kLoginProgressStopEvent;
  static constexpr const char* kAllianceEvent = HallSocialContactUI::kBattleUnionEvent;
  static constexpr const char* kJoinClubEvent = HallScene::kJoinClubEvent;
  static constexpr const char* kExitClubEvent = ChatClubListener::kExitClubEvent;
  // The kinds of the common push ("PushId"); every other value is ignored.
  enum PushId : int32_t {
    kRedPointPush = 1,
    kSystemMessagePush = 2,
    kInvitationPush = 3,
    kSystemMessageExpiredPush = 4,
    kAlliancePush = 6,
    kMilitaryRankPush = 7,
    kCurrencyAddedPush = 10,
    kCurrencySetPush = 11,
    kGrowthLevelPush = 12,
  };

  HallNetWork();
  ~HallNetWork() override;

  // The two push handlers; a null message is ignored.
  void recvKickOffLine(void* msg, unsigned len);
  void recvCommonPush(void* msg, unsigned len);
  // The branches of PushId 2, 3, 4, 6 and 12; the first takes the whole push.
  void resSystemMsg(const rapidjson::Value& document);
  void resMatchInvite(const rapidjson::Value& body);
  void resSystemMsgExpire(const rapidjson::Value& body);
  void resClubId(const rapidjson::Value& body);
  void resGrowUpData(const rapidjson::Value& body);

  // Starts, restarts or clears the countdown: 0 seconds announces the end at
  // once; a negative count is kept and not counted down.
  void setDrawDesinginginfo(int designId, int secondsLeft);
  void timeCount(float dt);
  void closeTimeSchedule();
  // The "20007" reply.
  void checkDesingPack(const std::string& reply);

  int32_t getMDesignID() const { return designId_; }
  void setMDesignID(int32_t id) { designId_ = id; }
  int32_t getMDesignIDTM() const { return secondsLeft_; }
  void setMDesignIDTM(int32_t seconds) { secondsLeft_ = seconds; }

 private:
  void announceTime(int32_t designId, int32_t secondsLeft);

  int32_t designId_ = 0;
  int32_t secondsLeft_ = 0;
};
