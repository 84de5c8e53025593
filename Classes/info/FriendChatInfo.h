#pragma once
// The player's private chat conversations on the device, in one database per
// player and server ("db/chatList/<player id>.db" under the server's data
// folder): every message sent or received; one entry per partner with the
// time of the newest message and the time up to which the player has seen the
// conversation; and a cache of each partner's card, so the partner list can
// be drawn before the server answers.
//
// Closed until the first call, then open for the player signed in at that
// moment. A file that cannot be opened leaves the store closed: reads answer
// -1, empty lists or the blank card, writes do nothing, and the first call a
// minute after the failed open tries again (LocalDatabase). Destroying the store (the singleton clear list does at a
// relogin) drops the conversations that were opened without any message.
//
// Every write answers whether it is in the file: false when the file is
// closed or the write failed (a full disk), and then nothing of it was kept.
// The first failed write of a store tells the player, once, that the chat
// history is not kept on this device (an error toast, kNotKeptKey).
//
// A conversation is unread while its newest message time is above
// getLastSelectTime. Times are the caller's, in seconds. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "info/FriendInfo.h"
#include "info/LocalDatabase.h"
#include "info/NotKeptNotice.h"

class FriendChatInfo : public Singleton<FriendChatInfo> {
 public:
  enum ReqOrRecv : int32_t {
    Req = 0,        // a message the player sent
    Recv = 1,       // a message the player received
    NoMessage = 2,  // opens a conversation; never stored as a message
  };

  // One message as getChat returns it.
  struct rtnInfo {
    int32_t reqOrRecv = 0;
    int32_t time = 0;
    std::string msg;
  };

  // One conversation partner.
  struct ChatedPlayer {
    int64_t playerId = 0;
    int32_t playerSId = 0;
    // Opened without any message yet.
    bool noMessage = false;
  };

  // The newest-message time of a conversation opened without any message.
  static constexpr int32_t kNoMessageTime = 2147483647;
  // Under the server's data folder.
  static constexpr const char* kFolder = "db/chatList";
  // The toast of the first failed write.
  static constexpr const char* kNotKeptKey = "localStore_chatHistoryNotKept";

  FriendChatInfo() = default;
  virtual ~FriendChatInfo();

  // Opens the file when it is not open.
  void init();
  // Closes the file; the next call opens it again.
  void clear();

  // The partner's newest-message time; -1 for an unknown partner.
  int32_t getLastChatTime(int64_t playerId);
  // The time up to which the conversation was seen (0: never); -1 for an unknown partner.
  int32_t getLastSelectTime(int64_t playerId);
  // Every partner, in the order they were first written.
  std::vector<ChatedPlayer> getChatedPlayerIds();
  // The partner's messages of time `since` or later, oldest first (equal
  // times in the order they were stored).
  std::vector<rtnInfo> getChat(int64_t playerId, int32_t since);

  // Stores a message and moves the partner's newest-message time up to it
  // (an older message leaves it). A new partner gets an entry first; kind
  // NoMessage only opens a conversation with a new partner. True when stored
  // (or, for NoMessage with a known partner, when there is nothing to store).
  bool insertChat(int64_t playerId, int32_t playerSId, std::string msg, int32_t time, ReqOrRecv kind);
  // insertChat with no text, time 0 and kind NoMessage.
  bool insertNoneChat(int64_t playerId, int32_t playerSId);
  // Drops the conversations opened without any message.
  bool deleteNoneChat();
  // Marks the conversation seen up to `selectTime`; the mark never moves
  // back, and kNoMessageTime leaves it. True when the mark is stored or
  // stays as it was (an unknown partner has none to move).
  bool insertLastSelectTime(int64_t playerId, int32_t selectTime);

  // The partner's cached card, or the blank card (id 0, empty texts, every
  // number 0); the display flags read false.
  FriendInfo getCachePlayerInfo(int64_t playerId);
  // Stores or refreshes the card; a card with id 0 is ignored (true).
  bool insertCachePlayerInfo(const FriendInfo& info);

  // The signed-in player's id in decimal, and the file it names.
  std::string getUserDefaultListKey() const;
  std::string getUserDefaultListPath() const;

 private:
  // -1 without a partner entry.
  int32_t readTimeList(int64_t playerId, int column);
  // deleteNoneChat's write on the open store, telling nobody.
  bool dropPlaceholders();
  bool kept(bool stored) { return notKept_.kept(stored); }

  LocalDatabase database_;
  NotKeptNotice notKept_{kNotKeptKey};
};
