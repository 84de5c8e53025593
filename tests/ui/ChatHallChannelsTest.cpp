// The world and private chat on the hall socket, over a real loopback hall
// server and the virtual clock: the chat-line reader's bounds, the world
// rooms (history request after each login, the newest 50, system messages and
// their expiry, the daily chat report) and the private lines (incoming, echo,
// offline lines from the game server, the store, the dot and the events).
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>

#include "app/LinkTestSupport.h"
#include "info/FriendChatInfo.h"
#include "foundation/TextBound.h"
#include "info/ErrorTips.h"
#include "info/RedPointInfo.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/ToastProbe.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"
#include "support/RichTextShown.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatCell.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

// Cuts or pads to exactly `width` bytes: "Ana" at width 50 becomes three letters and 47 zero
// bytes. A text that fills the width gets no closing zero, so a reader has to stop at the field's
// end as well.
std::string field(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

// `stated` goes out as the line's length whatever the size of `sent`, so a test can claim 1000
// bytes and deliver 10. Passing a fifth argument selects this overload; calls with four take the
// one below.
std::string worldFrame(const std::string& name, int64_t playerId, int32_t time, const std::string& sent,
                       uint32_t stated, int32_t head = 3) {
  return LoopbackGameServer::worldLine(name, playerId, 2, time, sent, stated, head);
}
std::string worldFrame(const std::string& name, int64_t playerId, int32_t time, const std::string& text) {
  return LoopbackGameServer::worldLine(name, playerId, 2, time, text);
}
// `stated` is separate from the size of `sent` here too: a frame can state 400 for the three bytes
// of "hey".
std::string privateFrame(const std::string& name, int64_t sender, int32_t senderServer, int64_t receiver, int32_t time,
                         const std::string& sent, int64_t stated = -1) {
  return LoopbackGameServer::privateLine(name, sender, senderServer, receiver, time, sent, stated);
}

// Built field by field, in the order the club layout reads it. The fields before the text add up
// to 192 bytes, and the four bytes of the message id make 196, which is why a frame cut to 195 has
// to be refused.
std::string clubFrame(const std::string& text, uint32_t stated) {
  return LoopbackGameServer::message(
      ClubChatMessages::kChatLine,
      field("Ana", 50) + LoopbackGameServer::int64(7) + LoopbackGameServer::int32(2) + LoopbackGameServer::int16(1) +
          LoopbackGameServer::int32(3) + LoopbackGameServer::int32(4) + LoopbackGameServer::int32(1200) +
          LoopbackGameServer::int32(0) + field("Iron", 100) + LoopbackGameServer::int32(2) +
          LoopbackGameServer::int32(10) + LoopbackGameServer::int32(static_cast<int32_t>(stated)) + text);
}

// A JSON object whose member holds arrays nested `levels` deep.
std::string nestedObject(int levels) {
  // The result is 2 * levels + 6 bytes long: five for the opening brace, the key and its colon,
  // one for the closing brace. 600 levels give 1,206 bytes and 8,189 give 16,384.
  return "{\"a\":" + std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') +
         "}";
}

// Runs `work` on a thread of `stackBytes` of stack and waits for it: a
// reader that recursed once per level of a line's nesting would overflow it.
void onSmallStack(size_t stackBytes, const std::function<void()>& work) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller needs a
  // result of its own that stays false when `work` never ran.
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
  pthread_t thread;
  // The lambda captures nothing, so it converts to the plain function pointer pthread_create
  // takes; the work travels through the void pointer instead.
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // The const_cast only satisfies the parameter type, as `run` casts back to const before calling.
  // Passing the address of the caller's object is valid because the join below comes before this
  // function returns.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

// Each row pairs a frame with the layout to read it by and the result expected. The rows sit on
// both sides of a limit: one byte short of the fixed part, a stated length beyond the bytes sent,
// a name without a closing zero, and texts just over what a typed line keeps.
TEST(ChatLineReader, ReadsEachKindWithinItsFixedPartItsFieldsAndTheBytesThatCame) {
  struct Case {
    const char* name;
    std::string frame;
    const ClubChatMessages::Layout* layout;
    bool read;
    std::string sender;
    std::string message;
  };
  // These three frames carry no text, so their size is the fixed part itself, and cutting one byte
  // off the fixed part must make the reader refuse them.
  const std::string world = worldFrame("Ann", 9, 100, "");
  const std::string club = clubFrame("", 0);
  const std::string privateLine = privateFrame("Bo", 9, 3, 7, 100, "");
  const std::string longName(50, 'N');
  // A valid object well over 100 characters and well under 16 KB: cut as a typed line it would
  // lose its end, so getting it back whole proves it was taken as an object.
  const std::string exchange = R"({"Type":1,"Data":{"TradeId":5,"Note":")" + std::string(250, 'n') + R"("}})";
  // At 1,206 bytes this is far below the 16 KB bound, so nesting alone can be the reason it is
  // treated as a typed line and cut to 100 characters.
  const std::string deep = nestedObject(600);
  const Case cases[] = {
      {"world whole", worldFrame("Ann", 9, 100, "hello"), &ClubChatMessages::kWorldLayout, true, "Ann", "hello"},
      {"world of 191 bytes", world.substr(0, 191), &ClubChatMessages::kWorldLayout, false, "", ""},
      {"world of 192 bytes", world, &ClubChatMessages::kWorldLayout, true, "Ann", ""},
      {"alliance of 195 bytes", club.substr(0, 195), &ClubChatMessages::kClubLayout, false, "", ""},
      {"private of 199 bytes", privateLine.substr(0, 199), &ClubChatMessages::kPrivateLayout, false, "", ""},
      {"length 1000, 10 bytes came", worldFrame("Ann", 9, 1, "0123456789", 1000), &ClubChatMessages::kWorldLayout,
       true, "Ann", "0123456789"},
      {"zero byte in the text", worldFrame("Ann", 9, 1, std::string("ab\0cd", 5)), &ClubChatMessages::kWorldLayout,
       true, "Ann", "ab"},
      {"private length past the end", privateFrame("Bo", 9, 3, 7, 1, "hey", 400), &ClubChatMessages::kPrivateLayout,
       true, "Bo", "hey"},
      {"name of 50 bytes without a zero", worldFrame(longName, 9, 1, "t"), &ClubChatMessages::kWorldLayout, true,
       longName, "t"},
      // A player's line keeps what the chat input lets a player type; an
      // exchange request (a JSON object) keeps up to 16 KB.
      {"typed line of 101 characters", worldFrame("Ann", 9, 1, std::string(101, 'a')),
       &ClubChatMessages::kWorldLayout, true, "Ann", std::string(100, 'a')},
      {"exchange request of 300 bytes", clubFrame(exchange, static_cast<uint32_t>(exchange.size())),
       &ClubChatMessages::kClubLayout, true, "Ana", exchange},
      {"not an object after its brace", clubFrame("{" + std::string(300, 'x'), 301), &ClubChatMessages::kClubLayout,
       true, "Ana", "{" + std::string(99, 'x')},
      // Nested deeper than the JSON reader takes: no object, so a typed line.
      {"object nested 600 levels deep", clubFrame(deep, static_cast<uint32_t>(deep.size())),
       &ClubChatMessages::kClubLayout, true, "Ana", deep.substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh line for every row, so nothing read from the row before can pass for this row's
    // result. The refused rows expect an empty name and message: a refusal must leave both
    // unfilled.
    ClubChatMessages::ChatLine line;
    EXPECT_EQ(ClubChatMessages::readChatLine(c.frame.data(), static_cast<unsigned>(c.frame.size()), line, *c.layout),
              c.read);
    EXPECT_EQ(line.name, c.sender);
    EXPECT_EQ(line.message, c.message);
  }
  // The table compares names and texts; this frame checks the numbers. Sender 9, server 3,
  // receiver 7 and time 123 all differ, so two swapped fields would show.
  ClubChatMessages::ChatLine line;
  const std::string whole = privateFrame("Bo", 9, 3, 7, 123, "hi");
  ASSERT_TRUE(ClubChatMessages::readChatLine(whole.data(), static_cast<unsigned>(whole.size()), line,
                                             ClubChatMessages::kPrivateLayout));
  EXPECT_EQ(line.playerId, 9);
  EXPECT_EQ(line.serverId, 3);
  EXPECT_EQ(line.receiverId, 7);
  EXPECT_EQ(line.time, 123);
}

// The text is as long as the object bound allows, and the stack is small: 256 KB over 8,189 levels
// leaves about 32 bytes a level, too little for a function call per level.
TEST(ChatLineReader, AMemberLineNestedAsDeepAsItsBytesAllowIsReadOnASmallStack) {
  // 16 KB of brackets, the most a JSON object of a player keeps: 8,189 levels.
  const std::string deep = nestedObject(8189);
  // Makes sure the byte bound is not what turns the object down. Should the bound shrink below
  // 16,384 bytes, this fails first instead of letting the checks below pass for the wrong reason.
  ASSERT_LE(deep.size(), ClubChatMessages::kNoticeBound.maxBytes());
  const std::string frame = clubFrame(deep, static_cast<uint32_t>(deep.size()));
  ClubChatMessages::ChatLine line;
  // Written by the other thread and read here after the join, so no lock is needed. It stays false
  // if the thread could not be started, which the EXPECT below then reports.
  bool read = false;
  onSmallStack(256 * 1024, [&] {
    read = ClubChatMessages::readChatLine(frame.data(), static_cast<unsigned>(frame.size()), line,
                                          ClubChatMessages::kClubLayout);
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(line.message, deep.substr(0, 100)) << "no object to the reader: a typed line";
}

// Fixture for the tests over the loopback hall server. It records what the chat code announces
// through engine events, so a test can compare those announcements with what the listeners and the
// store hold.
class ChatHallTest : public LinkHttpTest {
 protected:
  void SetUp() override {
    LinkHttpTest::SetUp();
    countHallConnected();
    // The event's data is copied, so tests can look at it long after the dispatch has ended.
    events().addCustomEventListener(HallMiniChatInfo::kAddMiniMessageEvent, [this](engine::CustomEvent* event) {
      minis_.push_back(*static_cast<HallMiniChatInfo::Info*>(event->getUserData()));
    });
    events().addCustomEventListener(ChatWorldListener::kWorldMessageEvent,
                                    [this](engine::CustomEvent*) { ++worldEvents_; });
    events().addCustomEventListener(ChatPlayerListener::kFriendMessageEvent,
                                    [this](engine::CustomEvent*) { ++friendEvents_; });
  }
  void TearDown() override {
    // The listeners, the private store and the dots are singletons that outlive a test. They are
    // cleared before the base class takes down the connection, so the next test starts with empty
    // rooms, no partners and closed dots.
    Singleton<ChatWorldListener>::singletonClearFunc();
    Singleton<ChatPlayerListener>::singletonClearFunc();
    Singleton<FriendChatInfo>::singletonClearFunc();
    Singleton<RedPointInfo>::singletonClearFunc();
    LinkHttpTest::TearDown();
  }
  static engine::EventDispatcher& events() { return *director().getEventDispatcher(); }
  static ChatWorldListener& world() { return *ChatWorldListener::instance(true); }
  static ChatPlayerListener& privates() { return *ChatPlayerListener::instance(true); }
  // Pushes frames and waits until `done` holds.
  void pushAll(const std::vector<std::string>& frames, const std::function<bool()>& done) {
    // The frames go out without waiting in between, so `done` should describe the state after the
    // last of them. A condition that an earlier frame already meets would end the wait too soon.
    for (const std::string& frame : frames) hall_.push(frame);
    ASSERT_TRUE(pump(done));
  }
  static std::string history(int32_t time) {
    // The exact bytes expected for a history request: the message id followed by the time after
    // which lines are wanted.
    return LoopbackGameServer::message(ChatWorldListener::kHistory, LoopbackGameServer::int32(time));
  }
  static int dot(int type) { return RedPointInfo::instance(true)->getInfo(type); }
  // The strip as the hall main screen sets it up in its holder of 600 x 80.
  static HallMiniChatList* openStrip() {
    const engine::Size holder(600, 80);
    HallMiniChatList* strip = HallMiniChatList::create();
    strip->initTableView(holder, engine::ScrollView::Direction::Vertical,
                         engine::TableView::VerticalFillOrder::TopDown, nullptr);
    // Half of the holder's height makes a row of 40, so two rows fill the 80 exactly. The scroll
    // offsets checked in the strip test follow from these numbers.
    strip->setDefaultCellSize(engine::Size(holder.width, holder.height / 2));
    strip->setNumOfCellsToShow(2);
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setIgnoreAnchorPointForPosition(false);
    strip->commitSettings();
    director().getRunningScene()->addChild(strip);
    strip->refresh();
    return strip;
  }

  // Lines announced to the mini chat, in the order of their events. Private echoes and offline
  // lines must not turn up here.
  std::vector<HallMiniChatInfo::Info> minis_;
  int worldEvents_ = 0;
  int friendEvents_ = 0;
};

TEST_F(ChatHallTest, EveryHallLoginAsksForTheWorldLinesNewerThanTheNewestHeld) {
  // Creates the listener before the login; it has to exist by then to send its history request
  // when the hall connects.
  world();
  loggedIn();
  ASSERT_TRUE(pump([&] { return hallRequests(ChatWorldListener::kHistory) == 1; }));
  // An empty room has no newest line, so the first request asks from time 0.
  EXPECT_EQ(hall_.requestsWithId(ChatWorldListener::kHistory)[0], history(0));
  // The later line is sent first on purpose. The newest time has to be the highest seen, 250, and
  // not that of the last arrival, 100, and the room has to sort the two.
  pushAll({worldFrame("Ann", 9, 250, "later"), worldFrame("Ann", 9, 100, "hello")},
          [&] { return world().getRoomInfo(0).chatInfos.size() == 2; });
  hall_.dropConnection();
  ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
  // Gives the virtual clock enough time for the reconnect, whose login must bring the second
  // history request.
  runFor(1.1);
  ASSERT_TRUE(pump([&] { return hallRequests(ChatWorldListener::kHistory) == 2; }));
  EXPECT_EQ(hall_.requestsWithId(ChatWorldListener::kHistory)[1], history(250));

  const ChatWorldListener::RoomInfo room = world().getRoomInfo(0);
  EXPECT_EQ(room.chatInfos[0].message, "hello") << "kept in time order";
  EXPECT_EQ(room.chatInfos[1].time, 250);
  // Still two after the second login: reconnecting announces no held line again.
  ASSERT_EQ(minis_.size(), 2u);
  EXPECT_EQ(minis_[0].channel, HallChatList::ParentMode_World);
  EXPECT_EQ(minis_[0].name, "Ann");
  EXPECT_FALSE(minis_[0].system);
  EXPECT_EQ(worldEvents_, 2);
  // No line came for room 3, and asking for it gives state -1 and an empty list instead of
  // failing.
  EXPECT_EQ(world().getRoomInfo(3).state, -1);
  EXPECT_TRUE(world().getRoomInfo(3).chatInfos.empty());
}

TEST_F(ChatHallTest, ARoomKeepsItsNewestFiftyLinesWithEachSendersLatestProfile) {
  world();
  loggedIn();
  std::vector<std::string> frames;
  // Odd times come from Ann with id 9, even ones from Bea with id 10, so that the profile change
  // below has lines of another sender mixed in between.
  for (int32_t i = 1; i <= 51; ++i) frames.push_back(worldFrame(i % 2 ? "Ann" : "Bea", i % 2 ? 9 : 10, i, "l"));
  // The same id 9 with a new name and head 8; the 7 is the length of "renamed". Lines already held
  // from this sender must take on the new profile.
  frames.push_back(worldFrame("Annie", 9, 60, "renamed", 7, 8));
  frames.push_back(worldFrame("", 0, 61, "system line"));
  // Time 61 belongs to the last frame pushed, so by then all 53 lines have been read. Keeping 50
  // drops times 1, 2 and 3 and leaves 4 in front.
  pushAll(frames, [&] { return world().getRoomInfo(0).newestTime == 61; });
  const std::vector<HallChatList::ChatInfo> lines = world().getRoomInfo(0).chatInfos;
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front().time, 4) << "the oldest three went";
  for (const HallChatList::ChatInfo& line : lines) {
    if (line.playerId != 9) continue;
    EXPECT_EQ(line.name, "Annie");
    EXPECT_EQ(line.head, 8);
  }
  EXPECT_EQ(lines.back().type, HallChatList::ChatInfo::kNotice);
  EXPECT_TRUE(minis_.back().system);
  EXPECT_TRUE(world().getRoomInfo(0).diffInfos.empty()) << "a sender id of 0 is a line, not a system message";

  // A frame shorter than its fixed part is dropped with a log line.
  testsupport::LogCapture log;
  // The frame carries time 70, so had it been accepted, the newest time would have moved on from
  // 61.
  hall_.push(worldFrame("Ann", 9, 70, "").substr(0, 191));
  // A dropped frame raises nothing to wait for, so the test lets the traffic run out before it
  // looks.
  settle();
  EXPECT_EQ(world().getRoomInfo(0).newestTime, 61);
  EXPECT_TRUE(log.contains("chat message 20201 of 191 bytes is shorter than its 192 fixed bytes"));
}

TEST_F(ChatHallTest, SystemMessagesJoinTheLinesAndStayInPlaceWhenExpired) {
  world();
  loggedIn();
  std::vector<std::string> frames;
  for (int32_t i = 1; i <= 50; ++i) frames.push_back(worldFrame("Ann", 9, i, "l" + std::to_string(i)));
  pushAll(frames, [&] { return world().getRoomInfo(0).chatInfos.size() == 50; });
  // The 50 lines above were announced as well; emptying the record lets the counts below speak of
  // system messages alone.
  minis_.clear();
  // Time 100 is later than every line, so the message sorts to the end. With 50 shown in all, it
  // takes one place and the line of time 1 drops out of view.
  world().insertDiffChatInfo(0, R"({"worldType":1,"Msg":"x"})", 100, "m1");
  std::vector<HallChatList::ChatInfo> newest = world().getChatInfo(0);
  ASSERT_EQ(newest.size(), 50u);
  EXPECT_EQ(newest.front().time, 2) << "the system message and the 49 newest lines";
  EXPECT_EQ(newest.back().time, 100);
  world().insertDiffChatInfo(0, R"({"worldType":2})", 3, "m2");
  world().insertDiffChatInfo(0, "{}", 5, "");
  world().insertDiffChatInfo(4, "{}", 5, "m3");
  ASSERT_EQ(minis_.size(), 2u) << "an empty id or an unknown room adds nothing";
  EXPECT_TRUE(minis_[0].system);
  EXPECT_TRUE(minis_[0].name.empty());
  // The history request asks from the newest time. Were it raised to 100 by the system message,
  // the next login would not ask for player lines between 50 and 100.
  EXPECT_EQ(world().getRoomInfo(0).newestTime, 50) << "system messages leave the newest time";

  std::vector<HallChatList::ChatInfo> shown = world().getChatInfo(0);
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(shown.back().message, R"({"worldType":1,"Msg":"x"})");
  EXPECT_EQ(shown.back().type, HallChatList::ChatInfo::kNotice);
  EXPECT_EQ(shown.front().time, 3) << "lines 1 and 2 went";
  EXPECT_EQ(shown[1].time, 3);
  EXPECT_EQ(shown[2].time, 4);
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const HallChatList::ChatInfo& l) { return l.playerId == 0; }),
            2) << "both system messages among the 48 newest lines";

  const int eventsBefore = worldEvents_;
  // Expiring changes the message held under that id and raises one world event. The unknown id
  // after it must raise none, hence exactly one more in total.
  world().expireDiffChatInfo(0, "m1");
  world().expireDiffChatInfo(0, "nobody");
  EXPECT_EQ(worldEvents_, eventsBefore + 1);
  EXPECT_EQ(minis_.size(), 2u) << "an expiry goes nowhere near the mini chat";
  const ChatWorldListener::RoomInfo room = world().getRoomInfo(0);
  // m1 was inserted first but stands second, behind m2 with the earlier time 3. Expiry neither
  // removes nor moves it; it adds an "Expire" member to the message's JSON.
  ASSERT_EQ(room.diffInfos.size(), 2u);
  EXPECT_EQ(room.diffInfos[1].msgId, "m1") << "in its place";
  EXPECT_EQ(room.diffInfos[1].info.message, R"({"worldType":1,"Msg":"x","Expire":"1"})");
}

TEST_F(ChatHallTest, WorldLinesGoOutAsTypedAndTheDailyReportOncePerDayWindow) {
  game_.answer(ChatWorldListener::kDailyChatRequest, "{}");
  loggedIn();
  const int32_t now = TimeUtils::getNativeTime();
  // Puts the stored time ten seconds in the past, so the first line sent is due to report.
  PlayerInfo::instance(true)->setDMCTime(now - 10);
  ChatWorldListener::sendChat(&world(), "hi #img=101#");
  ASSERT_TRUE(requestsAnswered());
  // The window moves on by 86,400 seconds from the stored time and not from the moment of sending,
  // which is why the -10 is still in the sum.
  EXPECT_EQ(PlayerInfo::instance(true)->getDMCTime(), now - 10 + 86400);
  // Sent inside the new window: the line itself goes out, but no second daily report may follow.
  ChatWorldListener::sendChat(&world(), "again");
  ASSERT_TRUE(requestsAnswered());
  ASSERT_TRUE(pump([&] { return hallRequests(ChatWorldListener::kSendLine) == 2; }));
  // The body is the typed text byte for byte, with the image markup neither escaped nor converted
  // and no length in front.
  EXPECT_EQ(hall_.requestsWithId(ChatWorldListener::kSendLine)[0],
            LoopbackGameServer::message(ChatWorldListener::kSendLine, "hi #img=101#"));
  EXPECT_EQ(game_.callsOf(ChatWorldListener::kDailyChatRequest).size(), 1u) << "one per day window";

  // A whole day on from the current time, while the window ends a day after now - 10, so the next
  // line falls past its end.
  clockAt(static_cast<int32_t>(TimeUtils::time()) + 86400);
  ChatWorldListener::sendChat(&world(), "next day");
  ASSERT_TRUE(requestsAnswered());
  EXPECT_EQ(game_.callsOf(ChatWorldListener::kDailyChatRequest).size(), 2u) << "after the window the next";
}

TEST_F(ChatHallTest, PrivateLinesAreStoredUnderThePartnerAndOnlyIncomingOnesLightTheDot) {
  game_.answer(ChatPlayerListener::kOffLineRequest, R"({"Msg":[]})");
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // Larger than 32 bits can hold, so an id narrowed to an int anywhere on the way would no longer
  // match.
  const int64_t partner = 8000000002LL;
  loggedIn();
  // The second call stands for a repeated setup. Two handlers would store and announce every
  // private line twice.
  privates().init();
  privates().init();
  EXPECT_EQ(g_SocketHall.handlerCount(ChatPlayerListener::kChatLine), 1u) << "init twice, one handler";
  ASSERT_TRUE(requestsAnswered());
  EXPECT_EQ(dot(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kClosed) << "an empty Msg does nothing";
  EXPECT_EQ(friendEvents_, 0);

  // The private tab opened the conversation with the partner, on server 7;
  // the player is on server 3.
  FriendChatInfo::instance(true)->insertNoneChat(partner, 7);
  // The sender is the player, which marks the line as an echo: it is stored under the receiver and
  // as sent, not received. The frame names server 3, the player's own, so the partner's 7 has to
  // come from the store.
  pushAll({privateFrame("Me", self, 3, partner, 100, "my line")}, [&] { return friendEvents_ == 1; });
  EXPECT_EQ(dot(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kClosed) << "an echo lights nothing";
  EXPECT_TRUE(minis_.empty());
  std::vector<FriendChatInfo::rtnInfo> stored = FriendChatInfo::instance(true)->getChat(partner, 0);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].reqOrRecv, FriendChatInfo::Req);
  EXPECT_EQ(stored[0].msg, "my line");
  const std::vector<FriendChatInfo::ChatedPlayer> partners = FriendChatInfo::instance(true)->getChatedPlayerIds();
  ASSERT_EQ(partners.size(), 1u);
  EXPECT_EQ(partners[0].playerSId, 7) << "the partner stays on its own server";

  // An echo to a partner the store does not know falls back to the frame's server.
  pushAll({privateFrame("Me", self, 3, 555, 101, "to a stranger")}, [&] { return friendEvents_ == 2; });
  ASSERT_EQ(FriendChatInfo::instance(true)->getChatedPlayerIds().size(), 2u);
  EXPECT_EQ(FriendChatInfo::instance(true)->getChatedPlayerIds()[1].playerSId, 3);

  // Now the partner is the sender, so the line counts as received, opens the dot and reaches the
  // mini chat. The stated length of 300 against ten bytes sent must not add anything to the text.
  pushAll({privateFrame("Bo", partner, 7, self, 120, "hello back", 300)}, [&] { return friendEvents_ == 3; });
  stored = FriendChatInfo::instance(true)->getChat(partner, 0);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].reqOrRecv, FriendChatInfo::Recv);
  EXPECT_EQ(stored[1].msg, "hello back") << "no more than the bytes that came";
  EXPECT_EQ(dot(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kOpen);
  ASSERT_EQ(minis_.size(), 1u);
  EXPECT_EQ(minis_[0].channel, HallChatList::ParentMode_Private);
  EXPECT_EQ(minis_[0].name, "Bo");
  EXPECT_EQ(minis_[0].message, "hello back");
  EXPECT_EQ(minis_[0].time, 120);
}

// The server's echo of a private line comes after the line was delivered: a
// store on a full disk that cannot keep it tells the player once that the
// history is not kept on this device, never that the line was not sent.
TEST_F(ChatHallTest, EchoesTheStoreCannotKeepAreToldOnceAsHistoryNotKept) {
  // Routes error tips to toasts, which is where the check below reads them.
  MessageTip::installAsErrorTips();
  game_.answer(ChatPlayerListener::kOffLineRequest, R"({"Msg":[]})");
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  const int64_t partner = 8000000002LL;
  loggedIn();
  privates().init();
  ASSERT_TRUE(requestsAnswered());
  // Has to come before the file limit: the conversation must already be in the store, so that the
  // failures below concern the lines alone.
  ASSERT_TRUE(FriendChatInfo::instance(true)->insertNoneChat(partner, 7));
  // Drops tips left from the setup, so that the comparison below sees nothing but those of the
  // echoes.
  MessageTip::clearTipQueue();
  {
    testsupport::FileSizeLimit full(0);
    ASSERT_TRUE(full.applied());
    // Waits inside the block because the store writes while the frames are handled, not when they
    // are pushed. Both events must arrive although neither line can be kept.
    pushAll({privateFrame("Me", self, 3, partner, 100, "my line"), privateFrame("Me", self, 3, partner, 101, "more")},
            [&] { return friendEvents_ == 2; });
  }
  // Two failed writes, one toast: the whole list is compared, so a second tip would fail here.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text(FriendChatInfo::kNotKeptKey)});
  // An absent text would leave "E:" on both sides of the comparison above and let it pass; this
  // rules that out.
  EXPECT_FALSE(text(FriendChatInfo::kNotKeptKey).empty());
  EXPECT_TRUE(FriendChatInfo::instance(true)->getChat(partner, 0).empty());
  ErrorTips::install(nullptr);
}

TEST_F(ChatHallTest, OfflineLinesAreStoredAsReceivedWithOneDotAndOneEvent) {
  // Two entries are malformed on purpose: a line whose time is a string, and a partner whose id is
  // a number instead of a string. The first costs just that line, the second the whole partner, so
  // three lines of two partners remain.
  game_.answer(ChatPlayerListener::kOffLineRequest,
               R"({"Msg":[{"I":"8000000002","SID":7,"L":[{"T":10,"M":"one"},{"T":11,"M":"two"},{"T":"x","M":"bad"}]},)"
               R"({"I":"8000000003","SID":4,"L":[{"T":12,"M":"three"}]},{"I":5,"SID":4,"L":[{"T":1,"M":"no id"}]}]})");
  loggedIn();
  privates().init();
  ASSERT_TRUE(requestsAnswered());
  // Three lines were stored, yet there is one event: the answer is announced as a whole and not
  // line by line.
  EXPECT_EQ(friendEvents_, 1);
  EXPECT_EQ(dot(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kOpen);
  EXPECT_EQ(FriendChatInfo::instance(true)->getChat(8000000002LL, 0).size(), 2u);
  ASSERT_EQ(FriendChatInfo::instance(true)->getChat(8000000003LL, 0).size(), 1u);
  EXPECT_EQ(FriendChatInfo::instance(true)->getChat(8000000003LL, 0)[0].reqOrRecv, FriendChatInfo::Recv);
  EXPECT_EQ(FriendChatInfo::instance(true)->getChatedPlayerIds().size(), 2u);
  EXPECT_TRUE(minis_.empty()) << "offline lines stay out of the mini chat";

  // Every hall login fetches them again.
  const size_t before = game_.callsOf(ChatPlayerListener::kOffLineRequest).size();
  hall_.dropConnection();
  ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
  runFor(1.1);
  // The fixture counts hall connections from its setup, so 2 means the second login has happened
  // and its request for offline lines can be awaited.
  ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == 2; }));
  ASSERT_TRUE(requestsAnswered());
  EXPECT_EQ(game_.callsOf(ChatPlayerListener::kOffLineRequest).size(), before + 1);
}

using testsupport::shownText;

TEST_F(ChatHallTest, TheStripShowsTheTwoLatestLinesTheHallSocketBrings) {
  HallMiniChatList* strip = openStrip();
  world();
  privates().init();
  loggedIn();
  // Gives an empty string while the row does not exist yet, so the waits below can poll it before
  // the strip has built its cells.
  auto row = [&](int index) {
    engine::Node* cell = testsupport::find(strip, "miniChatRow" + std::to_string(index));
    auto* line = cell ? dynamic_cast<HallMiniChatCell*>(cell->getChildByTag(HallMiniChatList::kRowTag)) : nullptr;
    return line ? shownText(line->getRichText()) : std::string();
  };

  hall_.push(worldFrame("Ann", 9, 100, "hello"));
  ASSERT_TRUE(pump([&] { return !row(0).empty(); }));
  EXPECT_EQ(row(0), "[世界] Ann：hello");
  // One row of 40 in a view of 80: the offset of 80 - 40 = 40 lifts it to the top. With two rows
  // the content fills the view and the offset returns to 0.
  EXPECT_EQ(strip->getMainTableView()->getContentOffset(), engine::Vec2(0, 40)) << "one line sits in the upper row";

  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // Both the name and the text hold rich text markup. The strip must show these characters as they
  // are; acting on them would let a player's line change the row's look.
  hall_.push(privateFrame("#img=4#Bo", 8000000002LL, 7, self, 120, "#/fdc##fdc=1#"));
  ASSERT_TRUE(pump([&] { return !row(1).empty(); }));
  EXPECT_EQ(row(0), "[世界] Ann：hello") << "the older line in the upper row";
  EXPECT_EQ(row(1), "[私聊] #img=4#Bo：#/fdc##fdc=1#");
  EXPECT_EQ(strip->getMainTableView()->getContentOffset(), engine::Vec2(0, 0));
  EXPECT_EQ(dot(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kOpen);

  // An echo of the player's own line adds no row; a third line pushes the oldest out.
  hall_.push(privateFrame("Me", self, 3, 8000000002LL, 130, "mine"));
  hall_.push(worldFrame("Cy", 11, 140, "third"));
  ASSERT_TRUE(pump([&] { return row(1) == "[世界] Cy：third"; }));
  EXPECT_EQ(row(0), "[私聊] #img=4#Bo：#/fdc##fdc=1#");
  EXPECT_EQ(HallMiniChatListData::instance(true)->messages().size(), 2u);
  strip->removeFromParent();
  // The list data is a singleton that this fixture's own TearDown does not name, so its two lines
  // are dropped here.
  Singleton<HallMiniChatListData>::singletonClearFunc();
}

// A world line just under the socket's frame cap is cut to what the chat
// input lets a player type (100 characters) before it is kept or laid out,
// and a line of sender 0 to 16 KB; each source logs once.
TEST_F(ChatHallTest, LinesNearTheFrameCapAreKeptAndShownCutToTheirBound) {
  HallMiniChatList* strip = openStrip();
  world();
  loggedIn();
  std::string huge;
  // "字" is three bytes: the frame stays below the cap of 1,048,540 payload bytes.
  while (huge.size() + 3 < 1048540 - ClubChatMessages::kWorldLineFixedSize) huge += "\xE5\xAD\x97";
  std::string hundred;
  // 100 characters but 300 bytes, so the comparison also proves that the cut counts characters and
  // never splits one.
  for (int i = 0; i < 100; ++i) hundred += "\xE5\xAD\x97";
  testsupport::LogCapture log;
  // The count runs for the whole process and earlier tests may have added to it, so the checks
  // below compare against this starting value.
  const size_t cutsBefore = TextBound::cutsOf("chat line");
  hall_.push(worldFrame("Ann", 9, 100, huge));
  hall_.push(worldFrame("Ann", 9, 101, huge));
  ASSERT_TRUE(pump([&] { return world().getRoomInfo(0).chatInfos.size() == 2; }));
  for (const HallChatList::ChatInfo& line : world().getRoomInfo(0).chatInfos) {
    // Compared inside EXPECT_TRUE so that a failure prints a size and not up to a megabyte of
    // text.
    EXPECT_TRUE(line.message == hundred) << line.message.size() << " bytes kept";
  }
  engine::Node* cell = testsupport::find(strip, "miniChatRow1");
  auto* row = cell ? dynamic_cast<HallMiniChatCell*>(cell->getChildByTag(HallMiniChatList::kRowTag)) : nullptr;
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(shownText(row->getRichText()) == "[世界] Ann：" + hundred);
  EXPECT_EQ(TextBound::cutsOf("chat line"), cutsBefore + 2);
  // The log line comes with the source's first cut in the process. If an earlier test already
  // caused one, none is expected here.
  EXPECT_EQ(log.count("a chat line of"), cutsBefore == 0 ? 1u : 0u) << "one line for the source";

  // 20,000 bytes exceed the 16 KB that a line of sender 0 keeps, and go far beyond the 100
  // characters of a player's line.
  const std::string notice(20000, 'n');
  hall_.push(worldFrame("", 0, 102, notice));
  ASSERT_TRUE(pump([&] { return world().getRoomInfo(0).chatInfos.size() == 3; }));
  EXPECT_EQ(world().getRoomInfo(0).chatInfos.back().message.size(), TextBound::kUnspecifiedBytes);
}

TEST_F(ChatHallTest, TheHallServerAnswersTheHistoryAndEchoesWorldAndPrivateLines) {
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // The server now plays the chat itself: it answers history requests from these two lines and
  // echoes what the player sends, stamped with time 300.
  hall_.answerAsChat("Me", self, 3, {worldFrame("Ann", 9, 100, "early"), worldFrame("Ann", 9, 250, "late")}, 300);
  world();
  privates().init();
  loggedIn();
  ASSERT_TRUE(pump([&] { return world().getRoomInfo(0).chatInfos.size() == 2; })) << "the lines after time 0";
  ChatWorldListener::sendChat(&world(), "hi all");
  ASSERT_TRUE(pump([&] { return world().getRoomInfo(0).chatInfos.size() == 3; }));
  EXPECT_EQ(world().getRoomInfo(0).chatInfos.back().message, "hi all");
  EXPECT_EQ(world().getRoomInfo(0).chatInfos.back().playerId, self);
  // The echo names the player as sender, so the line has to land in the store under 555 as a sent
  // one.
  ChatRequests::send(g_SocketHall, ChatPlayerListener::lineRequest(555, "psst"));
  ASSERT_TRUE(pump([&] { return !FriendChatInfo::instance(true)->getChat(555, 0).empty(); }));
  EXPECT_EQ(FriendChatInfo::instance(true)->getChat(555, 0)[0].reqOrRecv, FriendChatInfo::Req);
  EXPECT_EQ(FriendChatInfo::instance(true)->getChat(555, 0)[0].msg, "psst");

  // After a new login only what came after the newest line is asked for.
  hall_.dropConnection();
  ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
  runFor(1.1);
  ASSERT_TRUE(pump([&] { return hallRequests(ChatWorldListener::kHistory) == 2; }));
  // The room already holds three lines, so waiting for that number would end at once. Settling
  // gives a wrongly repeated line the time to arrive and be counted.
  settle();
  // The player's own echo, at 300, is the newest line and moves the starting point past 100 and
  // 250.
  EXPECT_EQ(hall_.requestsWithId(ChatWorldListener::kHistory)[1], history(300));
  EXPECT_EQ(world().getRoomInfo(0).chatInfos.size(), 3u);
}

TEST(ChatRequestsLayout, PrivateLinesAndTheOnlineQueryAreLaidOutAsTheServerReadsThem) {
  // Eight different bytes in the id make the order visible: it goes out lowest byte first, after
  // the four-byte message id. The text follows to the end of the frame with neither a length nor a
  // closing zero.
  const std::vector<uint8_t> line = ChatPlayerListener::lineRequest(0x0102030405060708LL, "hey");
  const std::vector<uint8_t> expectedLine = {0xdd, 0x27, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 'h', 'e', 'y'};
  EXPECT_EQ(line, expectedLine);
  // Asking about nobody yields no bytes at all, not a bare message id.
  EXPECT_TRUE(ChatPlayerListener::onlineQuery({}).empty());
  const std::vector<uint8_t> query = ChatPlayerListener::onlineQuery({1, 2});
  // Four bytes of message id and two ids of eight, 4 + 2 * 8 = 20. The ids therefore start at 4
  // and 12, where their lowest bytes are checked.
  ASSERT_EQ(query.size(), 20u);
  EXPECT_EQ(query[0], 0xde);
  EXPECT_EQ(query[4], 1);
  EXPECT_EQ(query[12], 2);
  // One whole id and three bytes left over; the reader has to return the 9 and ignore the
  // incomplete rest.
  const std::string answer =
      LoopbackGameServer::message(ChatPlayerListener::kOnlineAnswer, LoopbackGameServer::int64(9) + "abc");
  EXPECT_EQ(ChatPlayerListener::readOnlineAnswer(answer.data(), static_cast<unsigned>(answer.size())),
            std::vector<int64_t>{9});
  // 250 fits into the lowest byte, so the three that follow are zero.
  EXPECT_EQ(ChatWorldListener::historyRequest(250), (std::vector<uint8_t>{0xda, 0x27, 0, 0, 250, 0, 0, 0}));
}

}  // namespace
