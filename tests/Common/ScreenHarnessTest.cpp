// The screen-test harness on the message box: its parts found by their
// layout member names, pressed through the touch dispatcher (a disabled or
// hidden button takes no tap), and what it shows read back.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "support/ScreenHarness.h"

namespace {

using testsupport::find;
using testsupport::tap;

class ScreenHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ui_.openScreenScene(); }

  // A box asking for an answer, with its pop-up effect finished.
  CommonMessageBoxUI* showBox() {
    _MsgData data;
    // Only the texts and callbacks are set, so the other fields keep their defaults. The callbacks
    // do nothing but count, which lets a test tell a press that came through once from one that
    // never did.
    data.title = "Notice";
    data.content = "Leave the room?";
    data.okText = "Leave";
    data.cancelText = "Stay";
    data.okCallback = [this] { ++oks_; };
    data.cancelCallback = [this] { ++cancels_; };
    PopUpViewManager::showMessage(data);
    ui_.step(0.5);
    return ui_.top<CommonMessageBoxUI>();
  }

  testsupport::ScreenHarness ui_;
  int oks_ = 0;
  int cancels_ = 0;
};

TEST_F(ScreenHarnessTest, TheBoxsButtonsAreFoundByMemberNameAndATapPressesThem) {
  CommonMessageBoxUI* box = showBox();
  ASSERT_NE(box, nullptr);
  // Both sides must be the same node: the layout name and the box's own getter lead to one button.
  EXPECT_EQ(find(box, "m_okBtn"), box->getOkButton());
  EXPECT_EQ(ui_.find<ControlButtonBase>("m_cancelBtn"), box->getCancelButton()) << "from the running scene";
  // An unknown name gives null and no failure, so a test has to check the result itself.
  EXPECT_EQ(find(box, "m_noSuchMember"), nullptr);
  // The texts do not follow the order of the data's fields: the content comes first and the title
  // last.
  EXPECT_EQ(ui_.describe(), "Leave the room? | Stay | Leave | Notice");

  ASSERT_TRUE(tap(find(box, "m_okBtn")));
  ui_.step(0.5);
  EXPECT_EQ(oks_, 1);
  EXPECT_EQ(cancels_, 0);
  EXPECT_EQ(ui_.top<CommonMessageBoxUI>(), nullptr);
  EXPECT_EQ(ui_.describe(), "");
}

TEST_F(ScreenHarnessTest, ADisabledOrHiddenButtonTakesNoTap) {
  CommonMessageBoxUI* box = showBox();
  ASSERT_NE(box, nullptr);
  auto* ok = find<ControlButtonBase>(box, "m_okBtn");
  ASSERT_NE(ok, nullptr);
  ok->setEnabled(false);
  // The result is left unread here; the counter and the box still on top decide whether the button
  // was pressed.
  tap(ok);
  ui_.step(0.5);
  EXPECT_EQ(oks_, 0);
  EXPECT_EQ(ui_.top<CommonMessageBoxUI>(), box) << "a tap on the frame closes nothing";

  ok->setEnabled(true);
  // The parent is hidden and the button's own flag stays as it was, so this covers a hidden
  // ancestor.
  ok->getParent()->setVisible(false);
  tap(ok);
  ui_.step(0.5);
  EXPECT_EQ(oks_, 0) << "a button below a hidden node is not pressed";
  EXPECT_EQ(ui_.describe(), "Leave the room? | Notice");

  // The same tap now counts, which proves that the earlier zeros came from the disabled and hidden
  // states and not from a tap that missed.
  ok->getParent()->setVisible(true);
  tap(ok);
  ui_.step(0.5);
  EXPECT_EQ(oks_, 1);
}

TEST_F(ScreenHarnessTest, TappingANodeThatIsNotThereFailsTheTest) {
  // No box is open, so the lookup gives null. The macro passes when the statement raises one
  // non-fatal failure with this text.
  EXPECT_NONFATAL_FAILURE(tap(find(ui_.scene(), "m_okBtn")), "no node to tap");
  EXPECT_NONFATAL_FAILURE(testsupport::drag(nullptr, engine::Vec2(0, 30)), "no node to drag");
}

}  // namespace
