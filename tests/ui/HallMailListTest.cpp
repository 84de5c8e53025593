/*
 * Checks how an unread count in a server reply opens or closes a red point, from the outgoing
 * request to the stored dot. The parameterised test seeds one dot, sets off a request by a push or
 * a direct call, steps frames until the reply is handled, then compares both request and dots. The
 * last test hands reply text straight to the reader with no network. Both work on process-wide
 * singletons and the global writable path, so each puts these back before it ends.
 */
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "info/MailRedPointCheck.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "network/LagReport.h"
#include "support/FrameStepping.h"
#include "support/HttpEnvelope.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace {

// The hall's mail notice reaches the game server through the mail list, and
// the server's unread count sets the dot: a real loopback server as the game
// server, a signed-in player with the dots in a temporary writable folder.
class HallMailListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::setWallClock(&clock_);
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(server_.start());
    PlayerInfo::g_serverUrl = server_.url("/game");
    PlayerInfo::instance(true)->setServerId(3);
    PlayerInfo::instance(true)->setPlayerId(1001);
    PlayerInfo::instance(true)->setPKey("player-key");
    // A hall push reaches the mail list through this hook, so the push rows depend on it; TearDown
    // takes it out again.
    HallMailList::installAsMailRedPointCheck();
  }
  void TearDown() override {
    // The client goes first, while the server it talks to and the singletons its replies update
    // still exist.
    engine::HttpClient::destroyInstance();
    server_.stop();
    MailRedPointCheck::install(nullptr);
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<LagReport>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    PlayerInfo::g_serverUrl.clear();
    engine::Director::getInstance()->reset();
    // The global clock pointer must be dropped before clock_ is destroyed with the fixture.
    engine::setWallClock(nullptr);
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
  }

  // Waits until the request went out and its reply has been handled.
  bool answered() {
    // The pending count is also zero before anything is sent, so the server must have seen a
    // request before that count means the reply is done.
    return server_.waitForRequests(1) &&
           testsupport::stepFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; },
                                        [this] { return server_.traffic(); });
  }

  engine::ManualClock clock_;
  testsupport::TempDir writable_;
  testsupport::HttpTestServer server_;

 private:
  std::string savedWritablePath_;
};

struct CheckCase {
  const char* name;
  // Through a hall push of type 5 (mail), or asked for the messages directly.
  bool fromPush;
  const char* reply;
  RedPointInfo::PointState before;
  RedPointInfo::PointState after;
};

// The fixture is built anew for each row, so no row sees another's server or dots.
class MailCheckTest : public HallMailListTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MailCheckTest, UnreadCountSetsTheDot) {
  const CheckCase& row = GetParam();
  const RedPointInfo::PointType dot = row.fromPush ? 5 : 12;
  RedPointInfo& dots = *RedPointInfo::instance(true);
  dots.updateInfo(dot, row.before);
  // Must be in place before the request is set off below.
  server_.setDefaultReply({200, row.reply});
  if (row.fromPush) {
    rapidjson::Document push;
    push.Parse(R"({"Type":5})");
    dots.socketInfo(push);
  } else {
    HallMailList::getRedPoint(HallMailList::MailType_Message);
  }
  ASSERT_TRUE(answered());
  // Rules out a duplicate request and makes the index 0 below valid.
  ASSERT_EQ(server_.requestCount(), 1u);
  const std::string func = row.fromPush ? "10801" : "11801";
  EXPECT_EQ(testsupport::envelopeJson(server_.requests()[0].body),
            R"({"FUNC":")" + func + R"(","PARAM":{"PG":1,"PC":20,"CK":1},"PK":"player-key"})");
  EXPECT_EQ(server_.requests()[0].path, "/game");
  EXPECT_EQ(dots.getInfo(dot), row.after);
  EXPECT_EQ(dots.getInfo(row.fromPush ? 12 : 5), 0) << "the other type's dot is not touched";
}

// An object without URC counts as zero, so {"L":[]} takes the dot from 1 to 0, while [3] is no
// object and leaves it at 1.
INSTANTIATE_TEST_SUITE_P(
    Replies, MailCheckTest,
    ::testing::Values(CheckCase{"unread_mail_opens", true, R"({"status":{"flag":0},"data":{"URC":3}})", 0, 1},
                      CheckCase{"no_unread_mail_closes", true, R"({"status":{"flag":0},"data":{"URC":0}})", 1, 0},
                      CheckCase{"negative_count_closes", true, R"({"data":{"URC":-2}})", 1, 0},
                      CheckCase{"count_absent_closes", true, R"({"status":{"flag":0},"data":{"L":[]}})", 1, 0},
                      CheckCase{"data_not_an_object_changes_nothing", true, R"({"data":[3]})", 1, 1},
                      CheckCase{"reply_not_json_changes_nothing", true, "oops", 1, 1},
                      CheckCase{"unread_messages_open_their_dot", false, R"({"data":{"URC":2}})", 0, 1},
                      CheckCase{"no_unread_messages_close_their_dot", false, R"({"data":{"URC":0}})", 1, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(HallMailListReplyTest, RepliesWithoutDataChangeNoDot) {
  // The reply reader alone, as the fuzz target drives it: nothing needs a server.
  testsupport::TempDir writable;
  const std::string savedWritablePath = engine::FileUtils::getInstance().getWritablePath();
  engine::FileUtils::getInstance().setWritablePath(writable.path());
  RedPointInfo& dots = *RedPointInfo::instance(true);
  // The dot starts open because a reply wrongly read as zero would close it, which a closed dot
  // could not show.
  dots.openRedPoint(5);
  // The last two hold a zero URC at the wrong level: beside where data belongs, and inside an
  // array.
  for (const char* reply : {"", "[", "null", R"({"data":"URC"})", R"({"URC":0})", R"([{"data":{"URC":0}}])"}) {
    HallMailList::onRedPointResponded(HallMailList::MailType_Mail, reply);
    EXPECT_EQ(dots.getInfo(5), 1) << reply;
  }
  Singleton<RedPointInfo>::singletonClearFunc();
  Singleton<PlayerInfo>::singletonClearFunc();
  engine::FileUtils::getInstance().setWritablePath(savedWritablePath);
}

}  // namespace
