// The screen-test harness with the real hall as host: entered through the
// controller against the loopback servers, a scripted game-server reply
// read by the hall, and a box on the hall pressed by its member name.
#include <gtest/gtest.h>

#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "support/HallHarness.h"

namespace {

using testsupport::find;
using testsupport::tap;

TEST(HallHarnessTest, TheHallIsEnteredAgainstTheLoopbackServersAndItsBoxesArePressedByName) {
  testsupport::HallHarness ui;
  ui.reply(HallScene::kHallDataRequest, "{}");
  HallScene* hall = ui.openHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(ui.scene(), hall);
  EXPECT_EQ(ui.controller().getCurrentHall(), hall);
  EXPECT_EQ(ui.callsOf(HallScene::kHallDataRequest).size(), 1u);

  int oks = 0;
  _MsgData data;
  data.content = "Back to the hall";
  data.okText = "OK";
  data.okCallback = [&] { ++oks; };
  PopUpViewManager::showMessage(data);
  ui.step(0.5);
  ASSERT_NE(ui.top<CommonMessageBoxUI>(), nullptr);
  EXPECT_NE(ui.describe().find("Back to the hall"), std::string::npos) << ui.describe();
  tap(ui.find("m_okBtn"));
  ui.step(0.5);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(ui.top<CommonMessageBoxUI>(), nullptr);
}

}  // namespace
