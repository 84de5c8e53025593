// The emoticon picker: the 14 x 5 grid with 40-point margins, the tags of
// the first and last emoticon, taps inside and outside the panel, and one
// picker at a time.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/AppTestSupport.h"
#include "Common/PopUpViewManager.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/PictureFrames.h"
#include "support/ScreenScene.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputIconUI.h"

namespace {

// Fixture that gives all 67 icons a known size, because the grid's measurements and the tap
// positions in the test follow from the frame size.
class HallChatInputIconUITest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    files().setSearchPaths({"universal", "img_zh"});
    // Frame names carry two digits from 01 to 67, while the tags the test looks up run from 100 to
    // 166.
    for (int k = 1; k <= 67; ++k) {
      char frame[32];
      std::snprintf(frame, sizeof(frame), "chat_ico_%02d.png", k);
      // Frames of 60 x 50 in place of whatever sheet an earlier test loaded.
      engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(frame);
      testsupport::addFrame(frame, 60, 50);
    }
    director().runWithScene(testsupport::ScreenScene::create());
    director().step(0.0f);
  }
  void TearDown() override {
    // Dropping the view manager keeps a picker left open by a failed test from reaching the next
    // one.
    Singleton<PopUpViewManager>::singletonClearFunc();
    AppTest::TearDown();
  }
};

TEST_F(HallChatInputIconUITest, TheGridHolds67EmoticonsInRowsOf14AndTapsGiveTheirTags) {
  HallChatInputIconUI* picker = HallChatInputIconUI::showUI();
  ASSERT_NE(picker, nullptr);
  std::vector<std::string> chosen;
  int closed = 0;
  picker->setSelectFunction([&](std::string tag) { chosen.push_back(tag); });
  picker->setUnSelectFunction([&] { ++closed; });
  // The picker has to be on the view stack before the next line: it is the open one that makes a
  // second showUI return null.
  picker->pushSelfToViewStack(false, false, PopUpAnimate_None, true, true);
  EXPECT_EQ(HallChatInputIconUI::showUI(), nullptr) << "one picker at a time";

  engine::Node* icons = picker->getIconRoot();
  ASSERT_EQ(icons->getChildrenCount(), 67u);
  // 14 icons of 60 and 15 gaps of 40 make 1440. For the height, 5 rows of 50 and 6 gaps of 40 make
  // 490.
  EXPECT_FLOAT_EQ(icons->getContentSize().width, 1440.0f);
  EXPECT_FLOAT_EQ(icons->getContentSize().height, 490.0f);
  EXPECT_FLOAT_EQ(picker->getPanel()->getContentSize().width, 1440.0f);
  engine::Node* first = icons->getChildByTag(100);
  engine::Node* last = icons->getChildByTag(166);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  // Positions are lower left corners with y growing upward, so the first row has the larger y: 490
  // - 40 - 50 = 400.
  EXPECT_FLOAT_EQ(first->getPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(first->getPosition().y, 490.0f - 40.0f - 50.0f) << "the first row under the top margin";
  // The last icon has index 66 = 4 * 14 + 10, so it stands ten steps of 60 + 40 to the right of
  // the margin.
  EXPECT_FLOAT_EQ(last->getPosition().x, 40.0f + 10 * 100.0f) << "the 11th of the fifth row";
  EXPECT_FLOAT_EQ(last->getPosition().y, 40.0f) << "the fifth row over the bottom margin";

  // touchCheck takes points in the icon root's own space. (70, 415) lies within the first icon,
  // which covers 40 to 100 by 400 to 450.
  picker->touchCheck(engine::Vec2(70.0f, 440.0f - 25.0f));
  picker->touchCheck(last->getPosition() + engine::Vec2(30.0f, 25.0f));
  picker->touchCheck(engine::Vec2(20.0f, 20.0f));  // a margin
  // Two tags for three touches: the one in the margin chose nothing.
  EXPECT_EQ(chosen, (std::vector<std::string>{"#img=100#", "#img=166#"}));

  // onTapEnded works in world coordinates, unlike touchCheck, so the point is converted first.
  picker->onTapEnded(icons->convertToWorldSpace(first->getPosition() + engine::Vec2(5.0f, 5.0f)));
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_EQ(closed, 0) << "a tap inside the panel keeps it open";
  picker->onTapEnded(engine::Vec2(1700.0f, 900.0f));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(HallChatInputIconUI::kViewId), nullptr);
}

}  // namespace
