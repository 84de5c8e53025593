/*
 * Keeps private chats in a local SQL database with three tables: the messages, one entry per
 * partner, and the partners' cards. Reads and writes open the file on demand, directly or through
 * a read they start with, and the public writes pass a failure to kept, which handles the notice
 * to the player. insertChat ties the messages to the partner entries inside one transaction. A
 * conversation without messages is an entry whose time is kNoMessageTime, and that value alone
 * marks it for the partner list and for removal.
 */
#include "info/FriendChatInfo.h"

#include <string>
#include <utility>

#include "info/PlayerInfo.h"

namespace {

// kTimeColumn and kSelectTimeColumn number the columns of this select, so a change of order here
// must be made there too.
constexpr const char* kSelectTimes = "select time, selectTime from timeList where playerId = ? order by rowid limit 1";
constexpr int kTimeColumn = 0;
constexpr int kSelectTimeColumn = 1;
constexpr const char* kSelectPartners = "select playerId, playerSId, time from timeList order by rowid";
constexpr const char* kSelectMessages =
    "select reqOrRecv, time, msg from chatList where playerId = ? and time >= ? order by time, rowid";
// Fills the columns by position, so it depends on their order in the schema. Both times start at
// 0, and insertChat sets the newest-message time in a second statement.
constexpr const char* kInsertPartner = "insert into timeList values(?, ?, 0, 0)";
constexpr const char* kInsertMessage = "insert into chatList values(?, ?, ?, ?)";
constexpr const char* kUpdateChatTime = "update timeList set time = ? where playerId = ?";
constexpr const char* kDeletePlaceholders = "delete from timeList where time = ?";
constexpr const char* kUpdateSelectTime = "update timeList set selectTime = ? where playerId = ?";
constexpr const char* kSelectCard =
    "select playerId, playerSId, name, title, headIcon, headWindow, sex, lv from cacheList where playerId = ? "
    "order by rowid limit 1";
constexpr const char* kUpdateCard =
    "update cacheList set playerSId = ?, name = ?, title = ?, headIcon = ?, headWindow = ?, sex = ?, lv = ? "
    "where playerId = ?";
constexpr const char* kInsertCard =
    "insert into cacheList (playerSId, name, title, headIcon, headWindow, sex, lv, playerId) "
    "values(?, ?, ?, ?, ?, ?, ?, ?)";

// No table declares a unique key: one row per partner rests on insertChat and
// insertCachePlayerInfo looking for a row before they insert. The index serves getChat, which
// filters by partner and time.
const LocalDatabase::Schema& schema() {
  static const LocalDatabase::Schema kSchema{
      1,
      {"create table if not exists chatList (playerId INTEGER NOT NULL, time INTEGER NOT NULL, reqOrRecv INTEGER "
       "NOT NULL, msg TEXT)",
       "create table if not exists timeList (playerId INTEGER NOT NULL, playerSId INTEGER NOT NULL, time INTEGER "
       "NOT NULL, selectTime INTEGER NOT NULL)",
       "create table if not exists cacheList (playerId INTEGER NOT NULL, playerSId INTEGER NOT NULL, name TEXT NOT "
       "NULL, title TEXT NOT NULL, headIcon INTEGER NOT NULL, headWindow INTEGER NOT NULL, sex INTEGER NOT NULL, lv "
       "INTEGER NOT NULL)",
       "create index if not exists chatListByPartner on chatList (playerId, time)"}};
  return kSchema;
}

// The card of a partner never cached: unlike a fresh FriendInfo, every number is 0.
FriendInfo blankCard() {
  FriendInfo card;
  card.headIcon = 0;
  card.headWindow = 0;
  card.sex = 0;
  card.lv = 0;
  return card;
}

}  // namespace

FriendChatInfo::~FriendChatInfo() {
  // Only a store that is open: opening the file here could bring the account
  // record back to life in the middle of the clear list.
  // Nobody is told here: the clear list runs it, and the language pack may be gone.
  if (database_.isOpen()) dropPlaceholders();
  clear();
}

void FriendChatInfo::init() {
  // The path is worked out only when opening, so a file already open stays in use after a change
  // of player until clear closes it.
  if (database_.isOpen()) return;
  database_.open(getUserDefaultListPath(), schema());
}

void FriendChatInfo::clear() { database_.close(); }

std::string FriendChatInfo::getUserDefaultListKey() const {
  return std::to_string(PlayerInfo::instance(true)->getPlayerId());
}

std::string FriendChatInfo::getUserDefaultListPath() const {
  return PlayerInfo::instance(true)->getOutSideDataPaths() + kFolder + "/" + getUserDefaultListKey() + ".db";
}

// The -1 covers both an unknown partner and a file that could not be opened. A caller that must
// tell them apart checks isOpen afterwards, as insertLastSelectTime does.
int32_t FriendChatInfo::readTimeList(int64_t playerId, int column) {
  init();
  LocalDatabase::Statement select = database_.statement(kSelectTimes);
  select.bind(playerId);
  return select.step() ? select.int32At(column) : -1;
}

int32_t FriendChatInfo::getLastChatTime(int64_t playerId) { return readTimeList(playerId, kTimeColumn); }

int32_t FriendChatInfo::getLastSelectTime(int64_t playerId) { return readTimeList(playerId, kSelectTimeColumn); }

std::vector<FriendChatInfo::ChatedPlayer> FriendChatInfo::getChatedPlayerIds() {
  init();
  std::vector<ChatedPlayer> partners;
  LocalDatabase::Statement select = database_.statement(kSelectPartners);
  while (select.step()) {
    partners.push_back({select.int64At(0), select.int32At(1), select.int32At(2) == kNoMessageTime});
  }
  return partners;
}

std::vector<FriendChatInfo::rtnInfo> FriendChatInfo::getChat(int64_t playerId, int32_t since) {
  init();
  std::vector<rtnInfo> messages;
  LocalDatabase::Statement select = database_.statement(kSelectMessages);
  select.bind(playerId).bind(since);
  while (select.step()) messages.push_back({select.int32At(0), select.int32At(1), select.textAt(2)});
  return messages;
}

// The partner's newest time decides the path: -1 means a new partner, who gets an entry before the
// message. With the entry at 100, a message of time 160 is stored and moves it to 160; one of time
// 130 arriving after that is stored too, but the entry stays at 160.
bool FriendChatInfo::insertChat(int64_t playerId, int32_t playerSId, std::string msg, int32_t time, ReqOrRecv kind) {
  init();
  // The message and the conversation's entry land together or not at all.
  LocalDatabase::Transaction transaction(database_);
  if (!transaction.began()) return kept(false);
  const int32_t last = getLastChatTime(playerId);
  if (last == -1) {
    // This and the later failure returns leave without a commit, so a new partner's entry does not
    // stay behind when a following statement fails.
    if (!database_.statement(kInsertPartner).bind(playerId).bind(playerSId).run()) return kept(false);
    if (kind == NoMessage) {
      // The entry was inserted with time 0; without this marker getChatedPlayerIds would not
      // report it as empty and deleteNoneChat would not find it.
      if (!database_.statement(kUpdateChatTime).bind(kNoMessageTime).bind(playerId).run()) return kept(false);
      return kept(transaction.commit());
    }
  } else if (kind == NoMessage) {
    // A placeholder never touches a conversation that exists.
    return true;
  }
  if (!database_.statement(kInsertMessage).bind(playerId).bind(time).bind(static_cast<int32_t>(kind)).bind(msg).run()) {
    return kept(false);
  }
  // kNoMessageTime is the largest int32_t, so no time is above it and the first test fails for an
  // empty conversation. The second test lets its first real message replace the marker, which also
  // keeps the entry from being dropped as a placeholder.
  if ((last < time || last == kNoMessageTime) &&
      !database_.statement(kUpdateChatTime).bind(time).bind(playerId).run()) {
    return kept(false);
  }
  return kept(transaction.commit());
}

bool FriendChatInfo::insertNoneChat(int64_t playerId, int32_t playerSId) {
  return insertChat(playerId, playerSId, std::string(), 0, NoMessage);
}

bool FriendChatInfo::deleteNoneChat() {
  init();
  return kept(dropPlaceholders());
}

// Matches the marker time alone, so the empty conversations of all partners go at once. Cached
// cards are in another table and stay.
bool FriendChatInfo::dropPlaceholders() { return database_.statement(kDeletePlaceholders).bind(kNoMessageTime).run(); }

bool FriendChatInfo::insertLastSelectTime(int64_t playerId, int32_t selectTime) {
  const int32_t seen = getLastSelectTime(playerId);
  // The read above has already tried to open the file. Without this check the -1 of a closed file
  // would pass for an unknown partner and the call would answer true.
  if (!database_.isOpen()) return kept(false);
  if (seen == -1 || selectTime == kNoMessageTime) return true;
  // Seen up to 100, a call with 160 moves the mark to 160 and one with 90 changes nothing. A mark
  // that holds kNoMessageTime gives way to any other time, which the first comparison alone would
  // never allow.
  if (seen < selectTime || seen == kNoMessageTime) {
    return kept(database_.statement(kUpdateSelectTime).bind(selectTime).bind(playerId).run());
  }
  return true;
}

FriendInfo FriendChatInfo::getCachePlayerInfo(int64_t playerId) {
  init();
  FriendInfo card = blankCard();
  LocalDatabase::Statement select = database_.statement(kSelectCard);
  select.bind(playerId);
  if (!select.step()) return card;
  card.playerId = select.int64At(0);
  card.playerSId = select.int32At(1);
  card.name = select.textAt(2);
  card.title = select.textAt(3);
  card.headIcon = select.int32At(4);
  card.headWindow = select.int32At(5);
  card.sex = static_cast<int16_t>(select.int32At(6));
  card.lv = select.int32At(7);
  return card;
}

bool FriendChatInfo::insertCachePlayerInfo(const FriendInfo& info) {
  // Id 0 is how the blank card says that nothing is cached, so a row stored under it would look
  // absent and be inserted again at each call.
  if (info.playerId == 0) return true;
  // Both statements take the card's values in the same order, the id last.
  const char* const sql = getCachePlayerInfo(info.playerId).playerId != 0 ? kUpdateCard : kInsertCard;
  return kept(database_.statement(sql)
      .bind(info.playerSId)
      .bind(info.name)
      .bind(info.title)
      .bind(info.headIcon)
      .bind(info.headWindow)
      .bind(static_cast<int32_t>(info.sex))
      .bind(info.lv)
      .bind(info.playerId)
      .run());
}
