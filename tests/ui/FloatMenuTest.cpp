// The quick menu beside a list row: its layout, how it stays inside its
// parent, touches outside it and the choice of an entry, by injected touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ControlButton.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"

namespace {

// Shows the menu beside a row of known size and position and checks the resulting numbers, then
// sends touches through the dispatcher. A frame runs after the menu is created, which puts it on
// the stage hidden; entries must be pushed before showMenu has anything to show. The callback
// appends the chosen id to a list, so the tests see both which entry was chosen and how often.
// Positions are sums of the row's position and the offset given to showMenu.
class FloatMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = ui_.openScreenScene();
    parent_ = engine::Node::create();
    parent_->setContentSize(engine::Size(1200, 1000));
    scene_->getUILayer()->addChild(parent_);
    row_ = engine::Node::create();
    row_->setContentSize(engine::Size(600, 150));
    parent_->addChild(row_);
    menu_ = FloatMenu::createMenu(parent_, [this](int id) { chosen_.push_back(id); });
    ui_.frame();
    ASSERT_NE(menu_, nullptr);
  }
  void pushFour() {
    // Empties the menu first, so the result is four entries whatever was pushed before.
    menu_->removeAllMenus();
    for (int id = 0; id < 4; ++id) menu_->pushMenu(id, "entry " + std::to_string(id));
  }

  testsupport::ScreenHarness ui_;
  testsupport::ScreenScene* scene_ = nullptr;
  engine::Node* parent_ = nullptr;
  engine::Node* row_ = nullptr;
  FloatMenu* menu_ = nullptr;
  std::vector<int> chosen_;
};

TEST_F(FloatMenuTest, FourEntriesStackFromTheTopInPushOrderAndNothingShowsWithoutEntriesOrNode) {
  EXPECT_FALSE(menu_->isShown()) << "hidden once on the stage";
  menu_->showMenu(row_, {320, 75});
  EXPECT_FALSE(menu_->isShown()) << "no entries";
  pushFour();
  menu_->showMenu(nullptr, {320, 75});
  EXPECT_FALSE(menu_->isShown()) << "no node";

  row_->setPosition(engine::Vec2(0, 400));
  menu_->showMenu(row_, {320, 75});
  ASSERT_TRUE(menu_->isShown());
  // 305 for a button and 15 on either side.
  EXPECT_EQ(menu_->getContentSize().width, 335.0f);
  // Four entries of 77 and 8 more; the single entry further down gives 77 + 8 = 85.
  EXPECT_EQ(menu_->getContentSize().height, 316.0f);
  const auto& buttons = menu_->getMenuBtns();
  ASSERT_EQ(buttons.size(), 4u);
  // The first button sits at the menu's full height and the others follow 77 apart, down to 85.
  const float ys[] = {316, 239, 162, 85};
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i));
    EXPECT_EQ(buttons[i]->getPositionX(), 15.0f);
    EXPECT_EQ(buttons[i]->getPositionY(), ys[i]);
    EXPECT_EQ(buttons[i]->getLocalZOrder(), static_cast<int>(i) + 5);
    EXPECT_EQ(buttons[i]->getContentSize().width, 305.0f);
  }
  // The arrow at the target, the menu centred on it.
  EXPECT_EQ(menu_->getPositionX(), 320.0f);
  // The target is at 400 + 75 = 475, and half the menu's height of 316 is 158, so the menu starts
  // at 317 and the arrow sits 158 above that.
  EXPECT_EQ(menu_->getPositionY(), 475.0f - 158.0f);
  EXPECT_EQ(menu_->getArrowPos(), 158);

  // Shown again unchanged, the buttons stay; new entries rebuild them.
  engine::ControlButton* first = buttons[0];
  menu_->showMenu(row_, {320, 75});
  EXPECT_EQ(menu_->getMenuBtns()[0], first);
  menu_->removeAllMenus();
  menu_->pushMenu(9, "only");
  menu_->showMenu(row_, {320, 75});
  ASSERT_EQ(menu_->getMenuBtns().size(), 1u);
  EXPECT_EQ(menu_->getContentSize().height, 85.0f);
  EXPECT_EQ(menu_->getMenuBtns()[0]->getTag(), 9);
}

TEST_F(FloatMenuTest, TheMenuStaysInsideItsParentAndItsArrowKeepsPointingAtTheTarget) {
  pushFour();
  // The arrow keeps this margin from the menu's bottom and the parent's top.
  const int margin = static_cast<int>(3.0f + menu_->getArrow()->getContentSize().height * 0.5f);
  ASSERT_GT(margin, 3) << "the packaged arrow picture has a height";
  const struct {
    const char* name;
    float parentHeight;
    float targetY;
    float menuY;
    int arrow;
  } cases[] = {
      {"middle", 1000, 500, 342, 158},
      {"near the bottom: moved up to the parent's bottom", 1000, 50, 0, 50},
      {"near the top: moved down to the parent's top", 1000, 980, 684, 296},
      {"at the bottom edge: the arrow kept off the menu's bottom", 1000, 0, 0, margin},
      {"a parent lower than the menu: the arrow kept below its top", 100, 99, 0, 100 - margin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    parent_->setContentSize(engine::Size(1200, c.parentHeight));
    row_->setPosition(engine::Vec2(0, c.targetY));
    menu_->showMenu(row_, {320, 0});
    EXPECT_EQ(menu_->getPositionY(), c.menuY);
    EXPECT_EQ(menu_->getArrowPos(), c.arrow);
    EXPECT_EQ(menu_->getArrow()->getPositionY(), static_cast<float>(c.arrow));
    // Hidden again, so that the next case places the menu afresh in the new parent size.
    menu_->hideMenu();
  }
}

TEST_F(FloatMenuTest, ATouchOutsideHidesTheMenuAndStillReachesTheNodeBelowAndAChoiceCallsBackOnce) {
  // A node under the menu that claims every touch it gets.
  int below = 0;
  engine::Node* under = engine::Node::create();
  under->setContentSize(engine::Size(1200, 1000));
  // The order of -1 puts the node beneath the row and the menu.
  parent_->addChild(under, -1);
  engine::TouchListener* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::TouchEvent*) {
    ++below;
    return true;
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, under);
  ui_.frame();

  pushFour();
  row_->setPosition(engine::Vec2(0, 400));
  menu_->showMenu(row_, {320, 75});
  auto& touches = engine::TouchDispatcher::getInstance();
  // Inside the menu (between two buttons' labels, on its background): it stays.
  touches.touchBegan(1, menu_->convertToWorldSpace(engine::Vec2(5, 5)));
  touches.touchEnded(1, menu_->convertToWorldSpace(engine::Vec2(5, 5)));
  EXPECT_TRUE(menu_->isShown());
  // Outside: hidden, and the node below had both touches.
  touches.touchBegan(1, engine::Vec2(1100, 900));
  touches.touchEnded(1, engine::Vec2(1100, 900));
  EXPECT_FALSE(menu_->isShown());
  // One touch inside on the background and one outside: the menu swallows neither.
  EXPECT_EQ(below, 2);
  EXPECT_TRUE(chosen_.empty());

  menu_->showMenu(row_, {320, 75});
  // The button at index 2 carries tag 2, and that is the id the callback gets.
  ASSERT_TRUE(testsupport::tap(menu_->getMenuBtns()[2]));
  EXPECT_EQ(chosen_, std::vector<int>{2});
  EXPECT_FALSE(menu_->isShown());
  // Hidden, its buttons take no taps.
  testsupport::tap(menu_->getMenuBtns()[1]);
  EXPECT_EQ(chosen_, std::vector<int>{2});
  // The listener's function refers to the local counter, and the dispatcher outlives this test, so
  // the listener has to go before the counter does.
  touches.removeListener(listener);
}

}  // namespace
