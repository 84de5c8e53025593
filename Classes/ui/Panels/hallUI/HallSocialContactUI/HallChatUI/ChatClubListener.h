#pragma once
// The keeper of the alliance chat. It owns the link on the alliance socket
// (g_SocketClub): `init` connects 0.1 s later when the player's alliance,
// host and port are known; on connect it logs in with the alliance socket key
// and, once accepted, asks for the lines newer than those it has seen and
// keeps the link alive with a heartbeat (silence of more than 15 s reopens
// it). A lost link is started again at once nine times in a row; the tenth
// failure is announced, and the alliance tab offers a manual retry. A refused
// login closes the link and is announced at once, without a retry.
// Only an accepted login starts the count over (a link that is made and
// lost before its login is answered counts as a failure).
// Joining an alliance renews the hall login, whose message-server login calls
// `init` again; leaving one ends the link and forgets the alliance's socket.
//
// Chat messages become lines (the newest 50, sorted by time, each sender's
// lines showing the sender's latest profile); item-exchange messages and the
// alliance's pushes become notices, exchange requests expiring at their end
// time. Each change is announced, and each line and push notice goes to the
// hall's mini chat; what is newer than the alliance tab last showed lights
// the alliance chat's dot.
//
// One object for the process (registered in the singleton clear list, so a
// restart deletes it). Main thread only: the socket's handlers and callbacks
// come from its receive pump.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "app/HallScene.h"
#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

class ChatClubListener : public engine::Object, public Singleton<ChatClubListener> {
 public:
  // Alliance socket messages.
  static constexpr int32_t kLogin = 10101;
  static constexpr int32_t kHeartbeat = 10103;
  static constexpr int32_t kHistory = 10204;
  static constexpr int32_t kLoginResult = 20101;
  static constexpr int32_t kCommonPush = 20102;
  static constexpr int32_t kHeartbeatAnswer = 20103;
  static constexpr int32_t kKicked = 20104;
  static constexpr int32_t kChatLine = 20203;
  static constexpr int32_t kHistoryAnswer = 20204;
  static constexpr int32_t kLoginAccepted = 1;

  static constexpr const char* kJoinClubEvent = HallScene::kJoinClubEvent;
  static constexpr const char* kExitClubEvent = "event_exit_club";
  static constexpr const char* kClubMessageEvent = "event_club_message";
  static constexpr const char* kSocketFailedEvent = "ui_event_club_socket_disconnected_pushview";
  static constexpr const char* kConnectKey = "ChatClubListener::connected";
  static constexpr const char* kExpiryKey = "ChatClubListener::tickTimeExpireDiffChatInfo";

  static constexpr float kConnectDelay = 0.1f;
  static constexpr float kHeartbeatInterval = 5.0f;
  static constexpr float kExpiryInterval = 1.0f;
  static constexpr int kSilenceSeconds = 15;
  // Failures in a row that are restarted silently; the next one is announced.
  static constexpr int kSilentRestarts = 9;
  // The dot of the alliance-join screen, closed once the player is in one.
  static constexpr int kJoinClubPoint = 7;
  // The alliance chat's dot.
  static constexpr int kClubChatPoint = 100;
  // The time of the newest alliance line the alliance tab has shown; -1 none.
  static constexpr const char* kSelectLastTimeKey = "CLUB_SELECT_LAST_TIME";
  static constexpr size_t kMaxChatLines = 50;
  static constexpr int32_t kPushExpireNotice = 4;
  static constexpr int32_t kPushNotice = 5;

  enum DiffInfoType : int32_t {
    DiffInfoType_Notice = 0,    // an alliance notice from a push
    DiffInfoType_Exchange = 1,  // an open item-exchange request
  };
  struct DiffInfo {
    DiffInfoType type = DiffInfoType_Notice;
    std::string id;  // the push's "MsgId", or the trade id in decimal
    // When an exchange request expires (server seconds); a notice's time.
    int32_t endTime = 0;
    HallChatList::ChatInfo info;
  };

  ChatClubListener();
  ~ChatClubListener() override;

  static bool exists();

  // Ends any link, then connects 0.1 s later when the alliance id, host and
  // port are all known.
  void init();
  // Ends the link (socket stopped, server forgotten, handlers, callbacks and
  // pending requests of this object dropped); with `dropAll` the history
  // marks go too, so the next login asks for everything again.
  void clear(bool dropAll);
  // Renews the hall login when the player is in an alliance; its message-
  // server login (on a new token) calls `init`.
  static void getClubSocket();

  // The lines in time order, then the notices' lines in arrival order.
  std::vector<HallChatList::ChatInfo> getChatInfo() const;
  // The open exchange requests.
  int getExchangeNum() const;
  // Adds a notice; an empty id adds nothing. A time of -1 lights no dot. An
  // exchange request's row names its poster, the sender of the line that
  // brought it (id, server and name; none: the row names nobody), never what
  // the text's "Data" says: any member can type that.
  void insertDiffChatInfo(DiffInfoType type, const std::string& id, const std::string& message, int32_t time,
                          const HallChatList::ChatInfo* poster = nullptr);
  // Removes every notice with `id`, whatever its type; an empty id removes nothing.
  void expireDiffChatInfo(DiffInfoType type, const std::string& id);
  // Reads an exchange message: without an object or its "Data" the outputs
  // stay; else the trade id in decimal, the end time and whether "Type" is 5.
  static void transExchangeJson(const std::string& message, std::string& tradeId, int32_t& endTime, bool& isNew);
  // The same for a message already read.
  static void transExchangeJson(const rapidjson::Value& message, std::string& tradeId, int32_t& endTime,
                                bool& isNew);

  // Handlers of the alliance socket.
  void socketLogin(void* msg, unsigned len);
  void recvChat(void* msg, unsigned len);
  void recvCommonPush(void* msg, unsigned len);
  void recvClubHeart(void* msg, unsigned len);
  void recvKickOffLine(void* msg, unsigned len);
  void recvHistoryChat(void* msg, unsigned len);

  void startHeatBeat();
  void stopHeatBeat();
  void sendHeatBeat(float dt = 0.0f);
  void checkClubHeatBeat(float dt = 0.0f);
  // Expiry of the exchange requests, every second while connecting or connected.
  void tickTimeExpireDiffChatInfo(float dt = 0.0f);

  void joinClub();
  void exitClub();

  int32_t getReconnectCount() const { return reconnectCount_; }
  int32_t getLastHeartbeat() const { return lastHeartbeat_; }
  int32_t getNewestChatTime() const { return newestChatTime_; }
  int32_t getNewestExchangeTime() const { return newestExchangeTime_; }
  bool isConnectPending() const { return connectPending_; }

 private:
  void connected(float dt);
  void socketSuccess();
  void socketDisconnected();
  // The end of trade `tradeId` in a line of `sender`: only its poster's own
  // line takes the request away.
  void closeExchange(const std::string& tradeId, int64_t sender);
  // insertDiffChatInfo with the end time already read from the message.
  void addNotice(DiffInfoType type, const std::string& id, const std::string& message, int32_t time,
                 int32_t endTime, const HallChatList::ChatInfo* poster);
  // Lights the alliance chat's dot for something of `time` the tab has not shown.
  static void openDotIfUnseen(int32_t time);
  void announceMiniMessage(const HallChatList::ChatInfo& line) const;

  int32_t reconnectCount_ = 0;
  int32_t lastHeartbeat_ = 0;
  int32_t newestChatTime_ = 0;
  int32_t newestExchangeTime_ = 0;
  bool connectPending_ = false;
  std::vector<HallChatList::ChatInfo> chatLines_;
  std::vector<DiffInfo> notices_;
};
