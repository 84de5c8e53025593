// The construction bar's cancel on a live battle over the loopback battle
// server: the cancel button and the confirmation are tapped as a player taps
// them, and a yes sends exactly one 8-byte build-cancel command with the
// building's id on the battle connection; a no sends nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "Common/BattleCommandSocket.h"
#include "Common/component/BuildProgressBar.h"
#include "Common/component/MenuItemBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "LiveSceneKit.h"
#include "foundation/LanguageManager.h"
#include "network/BattleCommandSender.h"

namespace {

using namespace scenetest;

constexpr int32_t kSiteId = 4242;

class BuildCancelLoopbackTest : public LiveSceneFixture {
 protected:
  void TearDown() override {
    BattleCommandSocket::install(nullptr);
    LiveSceneFixture::TearDown();
  }
  // The player's requests that are build cancels.
  std::vector<std::vector<uint8_t>> cancels() const {
    std::vector<std::vector<uint8_t>> found;
    for (const std::vector<uint8_t>& request : server->requestsOf(kOwn)) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      if (id == BuildProgressBar::kBuildCancelCommand) found.push_back(request);
    }
    return found;
  }
  CommonMessageBoxUI* confirmation() const { return harness->top<CommonMessageBoxUI>(); }
};

TEST_F(BuildCancelLoopbackTest, AYesSendsOneBuildCancelWithTheSiteIdAndANoSendsNothing) {
  BattleCommandSender::install();
  LanguageManager::instance(true)->loadPackText(
      "BuildTips001,Cancel the building?,\nButtonTitle_Confirm,Yes,\ncommon_cancelBtn,No,\n");
  startBattle();
  ASSERT_FALSE(HasFatalFailure());
  BuildProgressBar* bar = BuildProgressBar::create(kSiteId, kBarrack, false);
  ASSERT_NE(bar, nullptr);
  // Clear of the confirmation, which stands in the middle of the window.
  bar->setPosition(150, 850);
  scene->getUILayer()->addChild(bar, 1000);
  liveFrame();

  ASSERT_TRUE(testsupport::tap(bar->getCancelItem()));
  play(0.5);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_TRUE(bar->isConfirmationOpen());
  EXPECT_EQ(confirmation()->getContentLabel()->getString(), "Cancel the building?");
  ASSERT_TRUE(testsupport::tap(testsupport::find(confirmation(), "m_cancelBtn")));
  play(0.5);

  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_FALSE(bar->isConfirmationOpen());

  ASSERT_TRUE(testsupport::tap(bar->getCancelItem()));
  play(0.5);
  ASSERT_NE(confirmation(), nullptr);
  ASSERT_TRUE(testsupport::tap(testsupport::find(confirmation(), "m_okBtn")));
  ASSERT_TRUE(server->waitUntil([&] { return !cancels().empty(); }));
  play(0.5);
  const std::vector<std::vector<uint8_t>> sent = cancels();
  ASSERT_EQ(sent.size(), 1u) << "one command, and none for the no";
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xD6, 0x11, 0x01, 0x00, 0x92, 0x10, 0x00, 0x00}));
  EXPECT_FALSE(bar->isConfirmationOpen());
  EXPECT_EQ(confirmation(), nullptr);
}

}  // namespace
