// The HTTP envelope against a real loopback server: request bodies, the reply
// handling by reply kind and request mode, targets that go away, and shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/NetTouchNode.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/label/Label.h"
#include "FlakyHttpServer.h"
#include "HttpTestSupport.h"
#include "NetTestSupport.h"
#include "login/LoginManager.h"
#include "support/LogCapture.h"

namespace {

using namespace httptest;
using testsupport::HttpTestServer;

// An empty parameter or key leaves its member out altogether. The parameter goes in as JSON, while
// the function id and the key are escaped as strings.
TEST(ModelEnvelopeTest, GoldenBodies) {
  const struct {
    const char* func;
    const char* param;
    const char* key;
    const char* json;
  } cases[] = {
      {"10906", "{\"id\":3,\"list\":[1,2]}", "pk", "{\"FUNC\":\"10906\",\"PARAM\":{\"id\":3,\"list\":[1,2]},\"PK\":\"pk\"}"},
      {"10001", "", "pk", "{\"FUNC\":\"10001\",\"PK\":\"pk\"}"},
      {"101", "{\"GPK\":\"t\"}", "", "{\"FUNC\":\"101\",\"PARAM\":{\"GPK\":\"t\"}}"},
      {"1\"2", "", "a\\b\n", "{\"FUNC\":\"1\\\"2\",\"PK\":\"a\\\\b\\n\"}"},
  };
  for (const auto& entry : cases) {
    const std::string body = Model::buildEnvelope(entry.func, entry.param, entry.key);
    // The body is checked in both directions: encoding the expected JSON must give it, and
    // decoding it must give that JSON back.
    EXPECT_EQ(body, "MSG=" + StrUtils::urlencode(entry.json)) << entry.func;
    EXPECT_EQ(envelopeJson(body), entry.json) << entry.func;
  }
  // The form value carries no raw separators of a form.
  const std::string body = Model::buildEnvelope("1", "{\"t\":\"a&b=c+d%\"}", "k");
  // The search starts at index 4, just past "MSG=", whose own equals sign would otherwise be
  // found.
  EXPECT_EQ(body.find_first_of("&+", 4), std::string::npos);
  EXPECT_EQ(body.find('=', 4), std::string::npos);
}

// Kind 1 is text that does not parse to a JSON object, 2 an object without a usable status, 3 a
// status with flag 2, and 0 an answer to act on. A flag of 1 is still kind 0.
TEST(ModelEnvelopeTest, IsErrorHttpReturnKinds) {
  const struct {
    const char* text;
    int kind;
  } cases[] = {
      {"-101", 1}, {"not json", 1}, {"[1,2]", 1}, {"", 1}, {"{\"status\":", 1},
      {"{}", 2}, {"{\"data\":{}}", 2}, {"{\"status\":{}}", 2}, {"{\"status\":3}", 2},
      {"{\"status\":{\"flag\":2,\"content\":\"x\"}}", 3},
      {"{\"status\":{\"flag\":0}}", 0}, {"{\"status\":{\"flag\":1},\"data\":{}}", 0},
  };
  for (const auto& entry : cases) EXPECT_EQ(Model::isErrorHttpReturn(entry.text), entry.kind) << entry.text;
}

class ModelTest : public HttpEnvelopeTest {};

TEST_F(ModelTest, GameAndMessageServersGetTheirEnvelopes) {
  std::vector<std::string> replies;
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0},\"data\":{}}"});
  Model::RequestWithCallBack(nullptr, "10906", "{\"a\":1}", [&](std::string r) { replies.push_back(r); },
                             Model::SYNC_NONE);
  // Waiting after each request fixes the order in which the server sees them, which the indexes
  // into seen below rely on.
  ASSERT_TRUE(settled());
  Model::RequestMsgServerWithCallBack(nullptr, "101", "", [&](std::string r) { replies.push_back(r); },
                                      Model::SYNC_NONE);
  ASSERT_TRUE(settled());
  Model::RequestFreeHostWithCallBack(nullptr, server_.url("/free"), "raw=1&b=2",
                                     [&](std::string r) { replies.push_back(r); }, Model::SYNC_NONE);
  ASSERT_TRUE(settled());

  const auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, "/game");
  EXPECT_EQ(envelopeJson(seen[0].body), "{\"FUNC\":\"10906\",\"PARAM\":{\"a\":1},\"PK\":\"player-key\"}");
  EXPECT_EQ(seen[1].path, "/message");
  // The message server gets a key of its own, not the player's; the free address below gets its
  // body unchanged, with neither envelope nor key.
  EXPECT_EQ(envelopeJson(seen[1].body), "{\"FUNC\":\"101\",\"PK\":\"message-key\"}");
  EXPECT_EQ(seen[2].path, "/free");
  EXPECT_EQ(seen[2].body, "raw=1&b=2");
  EXPECT_EQ(replies.size(), 3u);
}

TEST_F(ModelTest, EmptyPlayerKeySendsNoKey) {
  PlayerInfo::instance(true)->setPKey("");
  Model::RequestWithCallBack(nullptr, "10002", "", nullptr, Model::SYNC_NONE);
  ASSERT_TRUE(settled());
  EXPECT_EQ(requestJson(0), "{\"FUNC\":\"10002\"}");
}

// One row per reply kind and request mode.
struct ReplyCase {
  const char* name;
  bool timeOut;  // the server holds its answer past the read time-out
  // Status and body belong to the first reply. In a row that times out they are held back and
  // never judged.
  int status;
  const char* body;
  // Mode bits as a plain number. Either of the two lowest gives the request a cover. In the rows
  // below 0x05 turns a time-out into an event instead of a toast, 0x25 sends again, 0x08 passes a
  // refusal to the caller, and 0x80 is a background request.
  int sync;
  // When false, the player key is cleared before the request is made.
  bool signedIn;
  // Expected:
  bool callback;  // with a resend, the resent request's reply reaches it
  const char* toast;  // "" for none
  const char* box;    // message text of the confirm box, "" for none
  int timeOutEvents;
  int progressStopEvents;
  int playerInfoEvents;
  // Whether the cover is gone while the test still holds the Model. Only the -201 row expects it
  // to stay that long.
  bool coverRemoved;
  // "10906" stands for the same request sent again, whose body must match byte for byte. Another
  // id stands for a different request that the reply sets off.
  const char* resentFunc;  // FUNC of a further request, "" for none
  int resentSync;          // mode of the resent request's Model (checked by its cover)
};

constexpr const char* kFlag2 = "{\"status\":{\"flag\":2,\"content\":\"refused\"}}";
// The coin members "1", "2" and "3" arrive in the player's record as diamond 5, crystal 6 and gold
// 7.
constexpr const char* kCoins = "{\"status\":{\"flag\":0,\"coin\":{\"1\":5,\"2\":6,\"3\":7},\"LV\":3,\"LVEXP\":40}}";

// Many rows differ from a neighbour in one input, which shows what decides the outcome. Signed
// out, -101 is passed over in silence, while -102 still brings up its box. In level_without_coin
// the reply says level 9, yet the record stays at 1, because the level is taken over only together
// with coins.
const ReplyCase kReplyCases[] = {
    {"timeout_toast", true, 200, "", 0x01, true, false, "networkTimeOut!", "", 0, 0, 0, true, "", 0},
    {"timeout_plain", true, 200, "", 0x00, true, false, "", "", 0, 0, 0, true, "", 0},
    {"timeout_event", true, 200, "", 0x05, true, false, "", "", 1, 0, 0, true, "", 0},
    {"timeout_retry", true, 200, "", 0x25, true, true, "", "", 0, 0, 0, true, "10906", 7},
    {"timeout_background", true, 200, "", 0x80, true, true, "", "", 0, 0, 0, true, "10906", 0x80},
    {"timeout_background_signed_out", true, 200, "", 0x80, false, false, "", "", 0, 0, 0, true, "", 0},
    {"failed", false, 500, "oops", 0x01, true, false, "statusCode = 500", "", 0, 0, 0, true, "", 0},
    {"empty", false, 200, "", 0x01, true, false, "", "", 0, 0, 0, true, "", 0},
    {"elsewhere", false, 200, "-101", 0x01, true, false, "", "login_disconnect_somewhere!", 0, 1, 0, true, "", 0},
    {"elsewhere_signed_out", false, 200, "-101", 0x01, false, false, "", "", 0, 0, 0, true, "", 0},
    {"maintenance", false, 200, "-102", 0x01, false, false, "", "login_disconnect_maintain!", 0, 1, 0, true, "", 0},
    {"locked", false, 200, "-103", 0x01, true, false, "", "login_disconnect_locked!", 0, 1, 0, true, "", 0},
    {"counting_down", false, 200, "-104", 0x01, true, false, "", "login_disconnect_tickDown!", 0, 1, 0, true, "", 0},
    {"hall_relogin", false, 200, "-201", 0x01, true, false, "", "", 0, 0, 0, false, "10003", 7},
    {"flag2", false, 200, kFlag2, 0x01, true, false, "refused", "", 0, 0, 0, true, "", 0},
    {"flag2_callback", false, 200, kFlag2, 0x09, true, true, "refused", "", 0, 0, 0, true, "", 0},
    {"not_json", false, 200, "hello", 0x01, true, false, "", "", 0, 0, 0, true, "", 0},
    {"coins", false, 200, kCoins, 0x01, true, true, "", "", 0, 0, 1, true, "", 0},
    {"level_without_coin", false, 200, "{\"status\":{\"flag\":0,\"LV\":9,\"LVEXP\":9}}", 0x01, true, true, "", "", 0,
     0, 0, true, "", 0},
};

// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ReplyCase& row, std::ostream* out) { *out << row.name; }

class ModelReplyTest : public HttpEnvelopeTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ModelReplyTest, ReplyKindAndModeDecideTheOutcome) {
  const ReplyCase& row = GetParam();
  if (!row.signedIn) PlayerInfo::instance(true)->setPKey("");
  // Diamond and level start at 1, a value that no reply in the table carries, so an untouched
  // record can be told from an updated one.
  PlayerInfo::instance(true)->setDiamond(1);
  PlayerInfo::instance(true)->setGrowUpLv(1);
  server_.queueReply({row.status, row.body, row.timeOut ? 20s : 0s});
  // Whatever is sent afterwards is answered at once, with nothing to act on.
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}"});
  bool screenGone = false;
  auto* screen = new Watched(&screenGone);
  std::vector<std::string> callbacks;

  // The test keeps its own reference to the Model, so that what the reply does to the cover can be
  // told from what the end of the Model does to it.
  engine::RefPtr<Model> model = Model::RequestWithCallBack(
      screen, "10906", "{\"n\":1}", [&](std::string reply) { callbacks.push_back(reply); },
      static_cast<Model::Sync>(row.sync));
  engine::RefPtr<NetTouchNode> cover = model->getCover();
  ASSERT_EQ(cover != nullptr, (row.sync & 0x03) != 0);
  if (cover) {
    EXPECT_TRUE(cover->isCovering());
  }
  ASSERT_TRUE(server_.waitForRequests(1));
  // The held answer stays held: the time-out must come from the clock.
  if (row.timeOut) clock_.advanceMilliseconds(61000);
  const bool resends = row.resentFunc[0] != '\0';
  // A background request is sent again after a delay of the scheduler's time.
  const float dt = (row.sync & Model::SYNC_BACKGROUND) != 0 ? 0.25f : 0.0f;
  // Both conditions are needed. The server counts a request before its reply has been handled, and
  // nothing is pending while a background request waits to be sent again.
  ASSERT_TRUE(stepUntil(
      [&] { return server_.requestCount() >= (resends ? 2u : 1u) && client().getPendingRequestCount() == 0; }, dt));
  // Extra time in which a surplus request or a second callback would show itself.
  stepFor(30ms);

  // Read before the relogin box is confirmed: the logout it starts restarts
  // the client, which makes the player's record afresh.
  PlayerInfo* player = PlayerInfo::instance(true);
  if (row.playerInfoEvents) {
    EXPECT_EQ(player->getDiamond(), 5);
    EXPECT_EQ(player->getCrystal(), 6);
    EXPECT_EQ(player->getGold(), 7);
    EXPECT_EQ(player->getGrowUpLv(), 3);
    EXPECT_EQ(player->getExp(), 40);
  } else {
    EXPECT_EQ(player->getDiamond(), 1);
    EXPECT_EQ(player->getGrowUpLv(), 1);
  }

  EXPECT_EQ(!callbacks.empty(), row.callback);
  // After a time-out the callback carries the answer to the resent request, which is the default
  // reply and not row.body.
  if (row.callback && !row.timeOut) {
    EXPECT_EQ(callbacks[0], row.body);
  }
  const std::vector<_MessageInfo> tips = testsupport::toastRecords();
  if (row.toast[0]) {
    // A fatal check, because the lines below index the first record.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, row.toast);
    EXPECT_EQ(tips[0].type, _MessageInfo::Type_Error);
    EXPECT_FLOAT_EQ(tips[0].duration, 2.0f);
  } else {
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(tips.empty()) << tips.front().text;
  }
  auto* box = dynamic_cast<CommonMessageBoxUI*>(PopUpViewManager::instance(true)->getTopView());
  if (row.box[0]) {
    ASSERT_NE(box, nullptr);
    // One panel, so the box was not opened twice for one reply.
    EXPECT_EQ(PopUpViewManager::instance(true)->getPanels().size(), 1u);
    EXPECT_EQ(box->getTitle(), "messageBoxTip!");
    const engine::Label* content = box->getContentLabel();
    EXPECT_EQ(content->getString(), row.box);
    EXPECT_EQ(box->getOkButton()->getCurrentTitle(), "common_reLoginGame!");
    EXPECT_FLOAT_EQ(content->getSystemFontSize(), 35.0f);
    EXPECT_EQ(content->getTextColor(), (engine::Color4B{194, 212, 234, 255}));
    EXPECT_TRUE(content->isOutlineEnabled());
    EXPECT_EQ(content->getOutlineColor(), (engine::Color4B{0, 0, 0, 255}));
    // The state is set to 0 first, so the 12 read afterwards can only come from the button's
    // handler.
    LoginManager::instance(false)->setLoginState(0);
    box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
    EXPECT_EQ(LoginManager::instance(false)->getLoginState(), 12);
  } else {
    EXPECT_EQ(box, nullptr);
  }
  EXPECT_EQ(events(Model::kTimeOutEvent), row.timeOutEvents);
  EXPECT_EQ(events(Model::kLoginProgressStopEvent), row.progressStopEvents);
  EXPECT_EQ(events(Model::kPlayerInfoEvent), row.playerInfoEvents);
  if (cover) {
    EXPECT_EQ(!cover->isCovering(), row.coverRemoved);
  }

  const auto seen = server_.requests();
  // The count is exact, so a row without a resend also fails if anything more was sent, and
  // seen[1] exists wherever it is read.
  ASSERT_EQ(seen.size(), resends ? 2u : 1u);
  if (resends) {
    const std::string json = envelopeJson(seen[1].body);
    EXPECT_NE(json.find(std::string("\"FUNC\":\"") + row.resentFunc + "\""), std::string::npos) << json;
    // A repeated request must carry the same function, parameter and key. For a different request
    // only the function id is checked.
    if (std::string(row.resentFunc) == "10906") {
      EXPECT_EQ(seen[1].body, seen[0].body);
    }
  }
  // The -201 cover goes with its Model.
  model = nullptr;
  if (cover) {
    EXPECT_FALSE(cover->isCovering());
  }
  // This drops what the client still holds for the screen. The release after it must then give up
  // the last reference, and screenGone shows that neither the Model nor a resend kept another one.
  client().removeRequestByTarget(screen);
  screen->release();
  EXPECT_TRUE(screenGone);
}

// The row names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, ModelReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The retry after a quiet time-out keeps the 0x08 bit of the request it
// repeats: a refusal of the retried request still reaches the caller (the
// main-server login, which logs out on it).
TEST_F(ModelTest, ARetriedRequestThatHearsRefusalsStillHearsTheRefusedRetry) {
  // The first request gets the held reply and times out; the retry falls through to the default
  // reply, the refusal.
  server_.queueReply({200, "", 20s});
  server_.setDefaultReply({200, kFlag2});
  std::vector<std::string> callbacks;
  const auto sync = static_cast<Model::Sync>(Model::SYNC_QUIET_TIMEOUT | Model::SYNC_ERROR_CALLBACK |
                                             Model::SYNC_RETRY_ONCE);
  Model::RequestWithCallBack(nullptr, "10001", "{}", [&](std::string reply) { callbacks.push_back(reply); }, sync);
  ASSERT_TRUE(server_.waitForRequests(1));
  clock_.advanceMilliseconds(61000);
  ASSERT_TRUE(stepUntil([&] { return server_.requestCount() >= 2u && client().getPendingRequestCount() == 0; }));
  stepFor(30ms);
  // One callback and one toast, both from the refused retry. The quiet time-out before it adds
  // neither.
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_EQ(callbacks[0], kFlag2);
  EXPECT_EQ(testsupport::toastRecords().size(), 1u);
}

TEST_F(ModelTest, ARetryThatTimesOutAgainIsAnnouncedAndNotSentAgain) {
  // As the default reply this holds the retry too, so both attempts can time out.
  server_.setDefaultReply({200, "late", 20s});
  int callbacks = 0;
  Model::RequestWithCallBack(nullptr, "10906", "", [&](std::string) { ++callbacks; },
                             Model::SYNC_QUIET_TIMEOUT | Model::SYNC_RETRY_ONCE);
  ASSERT_TRUE(server_.waitForRequests(1));
  clock_.advanceMilliseconds(61000);
  ASSERT_TRUE(stepUntil([&] { return server_.requestCount() == 2; }));
  // The retry is in mode 7: it covers the screen.
  ASSERT_TRUE(stepUntil([&] { return covers()->getChildrenCount() == 1; }));
  // The clock moves on only once the retry has reached the server and covers the screen, so the
  // whole 61 s count against the retry and not the first attempt.
  clock_.advanceMilliseconds(61000);
  ASSERT_TRUE(stepUntil([&] { return events(Model::kTimeOutEvent) == 1; }));
  // The late answers are let go after both time-outs. They must bring neither a callback nor a
  // third request.
  server_.releaseHeld();
  stepFor(50ms);
  EXPECT_EQ(server_.requestCount(), 2u);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(covers()->getChildrenCount(), 0u);
}

TEST_F(ModelTest, ATargetGoneBeforeItsReplyGetsNoCallbackButTheCoinsStillCount) {
  server_.queueReply({200, kCoins, 20s});
  bool screenGone = false;
  auto* screen = new Watched(&screenGone);
  int callbacks = 0;
  Model::RequestWithCallBack(screen, "10906", "", [&](std::string) { ++callbacks; }, Model::SYNC_NONE);
  ASSERT_TRUE(server_.waitForRequests(1));
  // The screen is taken out while the reply is still held, so the reply finds its target already
  // gone.
  client().removeRequestByTarget(screen);
  screen->release();
  EXPECT_TRUE(screenGone);
  server_.releaseHeld();
  ASSERT_TRUE(settled());
  EXPECT_EQ(callbacks, 0);
  // Coins in a status are booked before and apart from any callback's target, so losing the screen
  // must not lose them.
  EXPECT_EQ(PlayerInfo::instance(true)->getDiamond(), 5);
  EXPECT_EQ(PlayerInfo::instance(true)->getGold(), 7);
  EXPECT_EQ(events(Model::kPlayerInfoEvent), 1);
}

// A reply up to the size bound reaches the caller whole and as it was sent
// (escapes and all), with its status read; one byte more is no answer: no
// callback, and the reason in the log.
TEST_F(ModelTest, AReplyAtTheSizeBoundReachesTheCallerWholeAndOnePastItIsNoAnswer) {
  const std::string head = R"({"status":{"flag":0,"coin":{"1":5,"2":6,"3":7},"LV":3,"LVEXP":40},"data":{"L":")";
  const std::string tail = R"("}})";
  std::string atTheBound = head;
  // Each length divisible by five gets a two-byte escape and the others a plain letter, so a body
  // that was unescaped or rewritten on its way would no longer equal the one sent.
  while (atTheBound.size() + tail.size() < engine::HttpClient::kMaxResponseBytes) {
    atTheBound += atTheBound.size() % 5 == 0 ? "\\n" : "x";
  }
  // An escape adds two bytes, so the loop can end one byte too far. The resize leaves exactly the
  // room that the tail needs.
  atTheBound.resize(engine::HttpClient::kMaxResponseBytes - tail.size(), 'x');
  atTheBound += tail;
  ASSERT_EQ(atTheBound.size(), engine::HttpClient::kMaxResponseBytes);
  // The extra letter goes inside the string value, so the longer body differs in its size and not
  // in its structure.
  const std::string pastTheBound = head + "x" + atTheBound.substr(head.size());
  const struct {
    const char* name;
    const std::string& reply;
    bool reachesTheCaller;
  } cases[] = {{"at_the_bound", atTheBound, true}, {"past_the_bound", pastTheBound, false}};
  size_t sent = 0;
  for (const auto& c : cases) {
    // Reset for each case, so that 5 means this reply's status was read and 1 that it was not.
    PlayerInfo::instance(true)->setDiamond(1);
    testsupport::LogCapture log;
    server_.queueReply({200, c.reply});
    int callbacks = 0;
    bool whole = false;
    Model::RequestWithCallBack(
        nullptr, "10906", "",
        [&](const std::string& reply) {
          ++callbacks;
          whole = reply == c.reply;
        },
        Model::SYNC_NONE);
    // The server counts over both cases, so sent keeps rising from one to the next.
    ASSERT_TRUE(server_.waitForRequests(++sent)) << c.name;
    ASSERT_TRUE(stepUntil([] { return client().getPendingRequestCount() == 0; })) << c.name;
    EXPECT_EQ(callbacks, c.reachesTheCaller ? 1 : 0) << c.name;
    EXPECT_EQ(whole, c.reachesTheCaller) << c.name << ": the reply reached the caller changed";
    EXPECT_EQ(PlayerInfo::instance(true)->getDiamond(), c.reachesTheCaller ? 5 : 1) << c.name;
    EXPECT_EQ(log.contains("response too large"), !c.reachesTheCaller) << c.name;
  }
}

TEST_F(ModelTest, RepliesNestedTooDeepAreRefusedWithALogLineAndNoCallback) {
  // The depth is far beyond the 512 levels the parser accepts. One reply closes its brackets
  // inside a proper envelope and the other never closes them; both must be refused as kind 1,
  // before any status is acted on.
  const std::string levels(300000, '[');
  const std::string deepReplies[] = {"{\"status\":{\"flag\":0},\"data\":" + levels + std::string(300000, ']') + "}",
                                     levels};
  size_t sent = 0;
  for (const std::string& reply : deepReplies) {
    EXPECT_EQ(Model::isErrorHttpReturn(reply), 1);
    testsupport::LogCapture log;
    server_.queueReply({200, reply});
    int callbacks = 0;
    engine::RefPtr<Model> model =
        Model::RequestWithCallBack(nullptr, "10906", "", [&](std::string) { ++callbacks; }, Model::SYNC_COVER);
    // Held apart from the Model, so the cover can still be asked after the reply has been handled.
    engine::RefPtr<NetTouchNode> cover = model->getCover();
    ASSERT_TRUE(server_.waitForRequests(++sent));
    ASSERT_TRUE(settled());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(cover->isCovering());
    // The expected text stops before the byte position, so the test does not depend on where the
    // parser gave up.
    EXPECT_TRUE(log.contains("reply to \"10906\" (" + std::to_string(reply.size()) +
                             " bytes) is not JSON: nested deeper than 512 levels at byte"));
    EXPECT_TRUE(testsupport::toastRecords().empty());
  }
}

TEST_F(ModelTest, TheCoverLeavesAfterTheConnectTimeOutUnlessTheModeKeepsIt) {
  // The replies are held so that only the scheduler's time can take the covers away.
  server_.setDefaultReply({200, "{}", 20s});
  engine::RefPtr<Model> plain = Model::RequestWithCallBack(nullptr, "1", "", nullptr, Model::SYNC_COVER);
  engine::RefPtr<Model> kept =
      Model::RequestWithCallBack(nullptr, "2", "", nullptr, Model::SYNC_COVER | Model::SYNC_KEEP_COVER);
  engine::RefPtr<Model> second = Model::RequestWithCallBack(nullptr, "3", "", nullptr, Model::SYNC_COVER_SECOND);
  ASSERT_TRUE(plain->getCover() && kept->getCover() && second->getCover());
  // A plain cover has a mask. The second kind has none, but it swallows touches all the same.
  EXPECT_TRUE(plain->getCover()->hasMask());
  EXPECT_FALSE(second->getCover()->hasMask());
  EXPECT_TRUE(second->getCover()->isSwallowing());
  // The two steps lie on either side of 8 s: at 7.9 s the covers must still be there, at 8.1 s
  // those without SYNC_KEEP_COVER must be gone.
  director().step(7.9f);
  EXPECT_TRUE(plain->getCover()->isCovering());
  director().step(0.2f);
  EXPECT_FALSE(plain->getCover()->isCovering());
  EXPECT_FALSE(second->getCover()->isCovering());
  EXPECT_TRUE(kept->getCover()->isCovering());
  server_.releaseHeld();
}

TEST_F(ModelTest, TheCoverShowsAfterItsDelayAndBlocksTouchesOnlyInItsBlockingMode) {
  server_.setDefaultReply({200, "{}", 20s});
  // Three mixes of the cover bits: 0x03 has a mask and blocks touches, 0x11 has a shorter delay
  // and lets touches through, and the last one blocks without anything to see.
  engine::RefPtr<Model> both = Model::RequestWithCallBack(nullptr, "1", "", nullptr, static_cast<Model::Sync>(0x03));
  engine::RefPtr<Model> early = Model::RequestWithCallBack(nullptr, "2", "", nullptr, static_cast<Model::Sync>(0x11));
  engine::RefPtr<Model> blockOnly = Model::RequestWithCallBack(nullptr, "3", "", nullptr, Model::SYNC_COVER_SECOND);
  EXPECT_TRUE(NetTouchNode::HasCovers());
  EXPECT_TRUE(both->getCover()->isSwallowing());
  EXPECT_FALSE(early->getCover()->isSwallowing());
  EXPECT_TRUE(blockOnly->getCover()->isSwallowing());
  EXPECT_FALSE(blockOnly->getCover()->hasMask());
  // The checks stand 0.1 s to either side of each delay, so rounding in the summed steps cannot
  // decide them: 0.9 and 1.1 s for the early cover, 1.9 and 2.1 s for the usual one.
  for (int i = 0; i < 9; ++i) director().step(0.1f);  // 0.9 s
  EXPECT_FALSE(both->getCover()->isShown());
  EXPECT_FALSE(early->getCover()->isShown());
  director().step(0.2f);  // 1.1 s
  EXPECT_TRUE(early->getCover()->isShown());
  EXPECT_FALSE(both->getCover()->isShown());
  for (int i = 0; i < 8; ++i) director().step(0.1f);  // 1.9 s
  EXPECT_FALSE(both->getCover()->isShown());
  director().step(0.2f);  // 2.1 s
  EXPECT_TRUE(both->getCover()->isShown());
  // The cover that only blocks has no mask, so it stays unseen even after the delay at which the
  // others have appeared.
  EXPECT_FALSE(blockOnly->getCover()->isShown());
  // A shown cover tells the login progress to stop at each of its turns.
  EXPECT_GT(events(Model::kLoginProgressStopEvent), 0);
  // Clearing ends the covering at once but does not destroy the nodes, which is why HasCovers()
  // still answers true below.
  NetTouchNode::ClearAllCovers();
  EXPECT_FALSE(both->getCover()->isCovering());
  EXPECT_FALSE(early->getCover()->isCovering());
  EXPECT_TRUE(NetTouchNode::HasCovers());  // still held by their requests
  server_.releaseHeld();
}

TEST_F(ModelTest, ReRequestNeedsARequestThatAModelMade) {
  EXPECT_EQ(Model::reRequestWithCallBack(nullptr, nullptr, Model::SYNC_RETRY), nullptr);
  // A request built by hand has an address but no Model behind it, so there is nothing to repeat:
  // the result is null and nothing reaches the server.
  engine::HttpRequest* foreign = engine::HttpRequest::create();
  foreign->setUrl(server_.url("/x"));
  EXPECT_EQ(Model::reRequestWithCallBack(nullptr, foreign, Model::SYNC_RETRY), nullptr);
  stepFor(30ms);
  EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(ModelTest, AHundredConcurrentRequestsThenShutdownLeaveNothingBehind) {
  // Each answer repeats the first eight bytes of its request. The body is URL-encoded, so they
  // hold no raw quote that would break the JSON string.
  server_.setResponder([](const HttpTestServer::Request& request) {
    return HttpTestServer::Reply{200, "{\"status\":{\"flag\":0},\"data\":\"" + request.body.substr(0, 8) + "\"}"};
  });
  int answered = 0;
  for (int i = 0; i < 100; ++i) {
    Model::RequestWithCallBack(nullptr, std::to_string(i), "{}", [&](std::string) { ++answered; },
                               Model::SYNC_COVER);
  }
  ASSERT_TRUE(stepUntil([&] { return answered == 100; }));
  EXPECT_EQ(covers()->getChildrenCount(), 0u);
  // Taken while the client and its workers are still running, as the base for the count after
  // shutdown.
  const int threadsWithClient = nettest::threadCount();

  // Held requests at shutdown: no callback, no cover, no thread stays.
  server_.setResponder(nullptr);
  server_.setDefaultReply({200, "{}", 20s});
  int late = 0;
  for (int i = 0; i < 10; ++i) {
    Model::RequestWithCallBack(nullptr, "1", "", [&](std::string) { ++late; }, Model::SYNC_COVER);
  }
  // The server has counted the 100 answered requests as well, so 110 means that all ten held ones
  // have arrived and are under way when the client is destroyed.
  ASSERT_TRUE(server_.waitForRequests(110));
  // The client goes first, then the pool is drained, so that objects waiting there for their
  // release give up their covers before these are counted.
  engine::HttpClient::destroyInstance();
  director().drainAutoreleasePool();
  EXPECT_EQ(covers()->getChildrenCount(), 0u);
  // The answers are released only after the client is gone. A callback that still ran would raise
  // late above 0.
  server_.releaseHeld();
  stepFor(50ms);
  EXPECT_EQ(late, 0);
  // The workers are gone (the server's threads stay).
  EXPECT_EQ(nettest::threadCount(), threadsWithClient - engine::HttpClient::kDefaultWorkerCount);
}

// Background requests against a server that drops every connection, on the
// scheduler's virtual time in steps of 0.1 s.
class ModelBackgroundRetryTest : public HttpEnvelopeTest {
 protected:
  static constexpr const char* kStreakLine = "got no answer; sending again";

  // The base sets up first, so the address of the dropping server is the one that stands. A fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    HttpEnvelopeTest::SetUp();
    ASSERT_TRUE(flaky_.listening());
    PlayerInfo::g_serverUrl = flaky_.url("/game");
  }
  // One step of virtual time, after the attempts of the previous step have
  // finished in real time; notes the step at which each new attempt went out.
  void tick() {
    // Waiting for the network in real time keeps the virtual time exact: a failure is booked at
    // the step in which its attempt went out, however slow the machine is.
    ASSERT_TRUE(stepUntil([] { return client().getPendingRequestCount() == 0; }));
    while (static_cast<int>(attemptTicks_.size()) < flaky_.attempts()) attemptTicks_.push_back(ticks_);
    // Both times move by the same 0.1 s, the client's clock and the scheduler that holds the
    // waiting retries.
    clock_.advanceMilliseconds(100);
    director().step(0.1f);
    ++ticks_;
  }
  // The last tick is included, so ticks_ ends at last + 1. A fatal failure inside tick() leaves
  // only tick() and does not advance ticks_, so without the check the loop would not end.
  void runUntilTick(int last) {
    while (ticks_ <= last && !HasFatalFailure()) tick();
  }

  FlakyHttpServer flaky_;
  // The tick of each attempt in tenths of a second: 10 means that it went out after 1.0 s.
  std::vector<int> attemptTicks_;
  int ticks_ = 0;
};

TEST_F(ModelBackgroundRetryTest, RetriesAreSpacedByADoublingDelayThatAnAnswerResets) {
  testsupport::LogCapture logs;
  Model::RequestWithCallBack(nullptr, "99901", "{}", nullptr, Model::SYNC_BACKGROUND);
  runUntilTick(100);
  // Ten seconds: sent at 0 s, again 1, 2 and 4 s after each failure.
  EXPECT_EQ(attemptTicks_, (std::vector<int>{0, 10, 30, 70}));
  // Four attempts have failed by now, yet the streak is logged once, not once per attempt.
  EXPECT_EQ(logs.count(kStreakLine), 1u);
  EXPECT_EQ(logs.count("no answer from"), 0u) << "the client does not log each background attempt";

  // The server answers the attempt 8 s later; then drops again: a new request
  // is tried again after 1 s, and the new streak has its own line.
  flaky_.setDropping(false);
  // The next attempt is due at tick 70 + 80 = 150 and is answered, so the run to 155 takes in the
  // end of the streak. ticks_ is then 156.
  runUntilTick(155);
  flaky_.setDropping(true);
  Model::RequestWithCallBack(nullptr, "99901", "{}", nullptr, Model::SYNC_BACKGROUND);
  runUntilTick(175);
  // The new request goes out at 156 and its first retry at 166, 1 s later and not 16 s, so the
  // answer at 150 has reset the delay. The run ends before the next retry, due at 186.
  EXPECT_EQ(attemptTicks_, (std::vector<int>{0, 10, 30, 70, 150, 156, 166}));
  EXPECT_EQ(logs.count(kStreakLine), 2u);
}

TEST_F(ModelBackgroundRetryTest, ARetryWaitingForItsTimeIsDroppedWithItsTarget) {
  bool screenGone = false;
  auto* screen = new Watched(&screenGone);
  Model::RequestWithCallBack(screen, "99901", "{}", nullptr, Model::SYNC_BACKGROUND);
  // Tick 5 lies between the first failure and the retry due at tick 10, so the retry is waiting
  // when the screen is removed.
  runUntilTick(5);
  ASSERT_EQ(flaky_.attempts(), 1);
  client().removeRequestByTarget(screen);
  screen->release();
  EXPECT_TRUE(screenGone) << "a waiting retry holds its target only through its pair";
  // Retries would have gone out at ticks 10 and 30, so running to 40 shows that neither was sent.
  runUntilTick(40);
  EXPECT_EQ(flaky_.attempts(), 1);
}

TEST_F(ModelBackgroundRetryTest, NoRetryOnceThePlayerHasSignedOut) {
  Model::RequestWithCallBack(nullptr, "99901", "{}", nullptr, Model::SYNC_BACKGROUND);
  // Stops while the first retry is waiting, so that the key is cleared between its scheduling and
  // its sending.
  runUntilTick(5);
  PlayerInfo::instance(true)->setPKey("");
  // Tick 40 lies past 30, when a second retry would have followed if the chain had gone on.
  runUntilTick(40);
  // The retry that was waiting goes out; its failure ends the chain.
  EXPECT_EQ(attemptTicks_, (std::vector<int>{0, 10}));
}

}  // namespace
