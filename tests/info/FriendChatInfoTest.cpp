/*
 * Exercises the chat store on its SQLite file: conversations with their times and seen marks,
 * placeholders for partners without messages, and cached player cards. Each conversation row
 * replays a list of writes and then compares what partner 7 and the partner list read back. The
 * remaining tests write through chats() and also query the file directly, which shows what is
 * really stored and what happens when the store is destroyed and opened again.
 */
#include "info/FriendChatInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalStoreFixture.h"

namespace {

using localstore::LocalStoreTest;

// The last chat time of a partner who has just a placeholder. A seen mark with this time is
// ignored.
constexpr int32_t kMax = FriendChatInfo::kNoMessageTime;

// One call on the store.
struct Op {
  // Chat uses all the fields, Seen the partner and time, None the partner alone, and
  // DropPlaceholders nothing.
  enum Kind { Chat, None, Seen, DropPlaceholders } kind;
  int64_t partner = 0;
  int32_t time = 0;
  const char* text = "";
};
// These helpers keep the table below readable; fields they leave out take the defaults of Op.
Op chat(int64_t partner, int32_t time, const char* text = "") { return {Op::Chat, partner, time, text}; }
Op none(int64_t partner) { return {Op::None, partner}; }
Op seen(int64_t partner, int32_t time) { return {Op::Seen, partner, time}; }
Op dropPlaceholders() { return {Op::DropPlaceholders}; }

// Holds the two values that differ between partners, with an equality so whole lists can be
// compared in order.
struct Partner {
  int64_t id;
  bool noMessage;
  bool operator==(const Partner& other) const { return id == other.id && noMessage == other.noMessage; }
};

struct ChatCase {
  const char* name;
  std::vector<Op> ops;
  // What partner 7 reads afterwards.
  int32_t lastChatTime;
  // 0 means the partner is known but has no seen mark, -1 that the partner is unknown.
  int32_t lastSelectTime;
  // Lower bound passed to getChat(); messages at exactly this time are included.
  int32_t since;
  std::vector<int32_t> messageTimes;
  std::vector<std::string> messageTexts;  // checked when not empty
  std::vector<Partner> partners;
};

// GoogleTest finds this by its signature and prints the row's name in failures instead of the
// bytes of the struct.
void PrintTo(const ChatCase& row, std::ostream* out) { *out << row.name; }

// Joins the store fixture with the parameter, so each row runs in its own fixture object.
class ChatStoreCaseTest : public LocalStoreTest, public ::testing::WithParamInterface<ChatCase> {};

TEST_P(ChatStoreCaseTest, ConversationFollowsTheWriteRules) {
  const ChatCase& row = GetParam();
  FriendChatInfo& store = chats();
  for (const Op& op : row.ops) {
    switch (op.kind) {
      case Op::Chat:
        // Messages and placeholders are all written with 3 as the second argument, which the
        // partner loop below expects back as playerSId.
        store.insertChat(op.partner, 3, op.text, op.time, FriendChatInfo::Recv);
        break;
      case Op::None:
        store.insertNoneChat(op.partner, 3);
        break;
      case Op::Seen:
        store.insertLastSelectTime(op.partner, op.time);
        break;
      case Op::DropPlaceholders:
        store.deleteNoneChat();
        break;
    }
  }
  EXPECT_EQ(store.getLastChatTime(7), row.lastChatTime);
  EXPECT_EQ(store.getLastSelectTime(7), row.lastSelectTime);
  std::vector<int32_t> times;
  std::vector<std::string> texts;
  for (const FriendChatInfo::rtnInfo& message : store.getChat(7, row.since)) {
    times.push_back(message.time);
    texts.push_back(message.msg);
    EXPECT_EQ(message.reqOrRecv, FriendChatInfo::Recv);
  }
  EXPECT_EQ(times, row.messageTimes);
  // Rows that give no texts leave them unchecked, so an empty list does not mean that no text is
  // expected.
  if (!row.messageTexts.empty()) {
    EXPECT_EQ(texts, row.messageTexts);
  }
  std::vector<Partner> partners;
  for (const FriendChatInfo::ChatedPlayer& partner : store.getChatedPlayerIds()) {
    partners.push_back({partner.playerId, partner.noMessage});
    EXPECT_EQ(partner.playerSId, 3);
  }
  EXPECT_EQ(partners, row.partners);
}

// After the writes, a row gives the last chat time, the seen mark, the since bound, the message
// times, the texts and the partners. Messages at 100 and then 60 read back as 60, 100 while the
// last time stays 100. A placeholder reads kMax, yet a first message at 50 replaces it although 50
// is smaller. Since 20 on times 30, 10, 20 gives 20, 30. The name doubles as the test's name, so
// it may hold just letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Conversations, ChatStoreCaseTest,
    ::testing::Values(
        ChatCase{"first_message_creates_the_partner", {chat(7, 100)}, 100, 0, 0, {100}, {}, {{7, false}}},
        ChatCase{"placeholder_for_a_new_partner", {none(7)}, kMax, 0, 0, {}, {}, {{7, true}}},
        ChatCase{"first_message_replaces_the_placeholder", {none(7), chat(7, 50)}, 50, 0, 0, {50}, {}, {{7, false}}},
        ChatCase{"placeholder_for_a_known_partner_changes_nothing",
                 {chat(7, 100), none(7)},
                 100,
                 0,
                 0,
                 {100},
                 {},
                 {{7, false}}},
        ChatCase{"older_message_is_stored_but_keeps_the_time",
                 {chat(7, 100), chat(7, 60)},
                 100,
                 0,
                 0,
                 {60, 100},
                 {},
                 {{7, false}}},
        ChatCase{"seen_mark_moves_forward", {chat(7, 100), seen(7, 100)}, 100, 100, 0, {100}, {}, {{7, false}}},
        ChatCase{"seen_mark_never_moves_back",
                 {chat(7, 100), seen(7, 100), seen(7, 40), seen(7, 100)},
                 100,
                 100,
                 0,
                 {100},
                 {},
                 {{7, false}}},
        ChatCase{"seen_mark_ignores_the_placeholder_time",
                 {chat(7, 100), seen(7, kMax)},
                 100,
                 0,
                 0,
                 {100},
                 {},
                 {{7, false}}},
        ChatCase{"seen_mark_of_an_unknown_partner_stores_nothing", {seen(7, 100)}, -1, -1, 0, {}, {}, {}},
        ChatCase{"slice_from_since_ascending",
                 {chat(7, 30), chat(7, 10), chat(7, 20)},
                 30,
                 0,
                 20,
                 {20, 30},
                 {},
                 {{7, false}}},
        ChatCase{"since_above_every_message", {chat(7, 30)}, 30, 0, 31, {}, {}, {{7, false}}},
        ChatCase{"equal_times_in_insertion_order",
                 {chat(7, 5, "c"), chat(7, 5, "a"), chat(7, 5, "b")},
                 5,
                 0,
                 0,
                 {5, 5, 5},
                 {"c", "a", "b"},
                 {{7, false}}},
        ChatCase{"partners_stay_apart",
                 {chat(8, 20), chat(7, 10), none(9)},
                 10,
                 0,
                 0,
                 {10},
                 {},
                 {{8, false}, {7, false}, {9, true}}},
        ChatCase{"dropping_placeholders_keeps_conversations",
                 {none(9), chat(7, 10), dropPlaceholders()},
                 10,
                 0,
                 0,
                 {10},
                 {},
                 {{7, false}}}),
    [](const ::testing::TestParamInfo<ChatCase>& info) { return std::string(info.param.name); });

TEST_F(LocalStoreTest, TextsComeBackByteForByte) {
  // Quotes, format signs, SQL, multi-byte characters and an embedded zero must all survive. The
  // length 12 is needed for the zero: 6 + 1 + 5 bytes, where a plain literal would stop after
  // "before". The long text ends in "end" so that a cut would show.
  const std::vector<std::string> texts = {
      "",
      R"(he said "hi" and 'bye')",
      "100% of %s and %d%n",
      "'; drop table chatList; --",
      "\xE4\xBD\xA0\xE5\xA5\xBD, \xF0\x9F\x98\x80",
      std::string("before\0after", 12),
      std::string(10240, 'x') + "end",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    // The index serves as the time, so reading in ascending time gives the texts back in the order
    // of the vector.
    chats().insertChat(7, 3, texts[i], static_cast<int32_t>(i), FriendChatInfo::Req);
  }
  const std::vector<FriendChatInfo::rtnInfo> messages = chats().getChat(7, 0);
  ASSERT_EQ(messages.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(messages[i].msg, texts[i]) << "text " << i;
    EXPECT_EQ(messages[i].reqOrRecv, FriendChatInfo::Req);
  }
  // The table still exists, so the text with "drop table" was stored and not run.
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select count(*) from sqlite_master where name = 'chatList'"),
            1);

  FriendInfo card;
  card.playerId = 7;
  card.name = texts[3];
  card.title = texts[2];
  chats().insertCachePlayerInfo(card);
  EXPECT_EQ(chats().getCachePlayerInfo(7).name, texts[3]);
  EXPECT_EQ(chats().getCachePlayerInfo(7).title, texts[2]);
}

TEST_F(LocalStoreTest, CardsAreCachedOncePerPartner) {
  // Nothing has been cached for 7, so a blank card with player id 0 comes back.
  const FriendInfo blank = chats().getCachePlayerInfo(7);
  EXPECT_EQ(blank.playerId, 0);
  EXPECT_EQ(blank.name, "");
  EXPECT_EQ(blank.headIcon, 0) << "the blank card has every number 0, not the screens' defaults";
  EXPECT_EQ(blank.headWindow, 0);
  EXPECT_EQ(blank.sex, 0);
  EXPECT_EQ(blank.lv, 0);

  FriendInfo card;
  // 4294967302 is 2^32 + 6, so an id cut to 32 bits would turn into 6 and the comparison below
  // would fail.
  card.playerId = 4294967302LL;  // above 32 bits
  card.playerSId = 3;
  card.name = "North";
  card.title = "Captain";
  card.headIcon = 12;
  card.headWindow = 4;
  card.sex = 2;
  card.lv = 2500;
  card.online = card.selected = card.unread = true;
  chats().insertCachePlayerInfo(card);
  // The second insert has the same player id with three values changed. One row must remain, with
  // the new values and the unchanged title and icons.
  card.playerSId = 5;
  card.name = "South";
  card.lv = 3100;
  chats().insertCachePlayerInfo(card);
  const FriendInfo read = chats().getCachePlayerInfo(card.playerId);
  EXPECT_EQ(read.playerId, card.playerId);
  EXPECT_EQ(read.playerSId, 5);
  EXPECT_EQ(read.name, "South");
  EXPECT_EQ(read.title, "Captain");
  EXPECT_EQ(read.headIcon, 12);
  EXPECT_EQ(read.headWindow, 4);
  EXPECT_EQ(read.sex, 2);
  EXPECT_EQ(read.lv, 3100);
  EXPECT_FALSE(read.online || read.selected || read.unread) << "the display flags are not stored";
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select count(*) from cacheList"), 1) << "updated in place";

  FriendInfo nobody;
  // 0 is also the id of the blank card, so a card with it could not be told from a missing one.
  nobody.playerId = 0;
  nobody.name = "ghost";
  chats().insertCachePlayerInfo(nobody);
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select count(*) from cacheList"), 1) << "id 0 is ignored";
}

TEST_F(LocalStoreTest, DestroyingTheChatStoreDropsPlaceholders) {
  chats().insertNoneChat(9, 3);
  chats().insertChat(7, 3, "hello", 10, FriendChatInfo::Recv);
  // Destroying the store removes the placeholder of 9 and closes the store. The file is then
  // queried directly, before chats() opens it again below.
  Singleton<FriendChatInfo>::singletonClearFunc();
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select count(*) from timeList"), 1);
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select playerId from timeList"), 7);
  // -1 is the answer for an unknown partner; a surviving placeholder would give kMax.
  EXPECT_EQ(chats().getLastChatTime(9), -1) << "reopened: the placeholder is gone";
  EXPECT_EQ(chats().getLastChatTime(7), 10);
}

TEST_F(LocalStoreTest, ClosedChatStoreIsNotOpenedJustToBeDestroyed) {
  // Never used: destroying it must not create a file (nor an account record
  // in the middle of the clear list).
  FriendChatInfo::instance(true);
  Singleton<FriendChatInfo>::singletonClearFunc();
  // Opening the store would have created this folder, so its absence shows that neither instance()
  // nor the clearing opened it.
  EXPECT_FALSE(engine::FileUtils::getInstance().isDirectoryExist(serverRoot() + "db/chatList"));
}

}  // namespace
