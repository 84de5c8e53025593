// The installed answers carry the message-server login to the alliance chat:
// the login's alliance socket is connected and logged in with its key, and
// the hall's end stops it; with no listener the end makes none.
#include <gtest/gtest.h>

#include "app/LinkTestSupport.h"
#include "guide/GuideControllerLinks.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"

namespace {

using testsupport::LoopbackGameServer;

class AllianceChatLinkTest : public apptest::LinkHttpTest {
 protected:
  void SetUp() override {
    LinkHttpTest::SetUp();
    GuideControllerLinks::install();
    club_.answerAsHall(ChatClubListener::kLoginAccepted);
    club_.start();
  }
  void TearDown() override {
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    club_.stop();
    LinkHttpTest::TearDown();
  }

  LoopbackGameServer club_;
};

TEST_F(AllianceChatLinkTest, TheMessageServerLoginConnectsTheAllianceChatAndTheHallsEndStopsIt) {
  ControllerLinks::current().clearChatClub(true);
  EXPECT_FALSE(ChatClubListener::exists()) << "ending makes no listener";

  game_.answer(GameController::kMessageServerLogin,
               std::string(R"({"CID":31,"Socket_Club":{"id":4,"host":"127.0.0.1","port":)") +
                   std::to_string(club_.port()) + R"(},"SPK_Club":"club-key"})");
  controller().loginCommunicationStation();
  ASSERT_TRUE(pump([&] { return ChatClubListener::exists() && ChatClubListener::instance(true)->isConnectPending(); }));
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return !club_.requestsWithId(ChatClubListener::kHistory).empty(); }));
  EXPECT_EQ(club_.requestsWithId(ChatClubListener::kLogin)[0],
            LoopbackGameServer::message(ChatClubListener::kLogin, std::string("club-key") + '\0'));

  ControllerLinks::current().clearChatClub(true);
  EXPECT_FALSE(g_SocketClub.isRunning());
  EXPECT_EQ(g_SocketClub.getHost(), "");
  runFor(2.0);
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 1);
}

}  // namespace
