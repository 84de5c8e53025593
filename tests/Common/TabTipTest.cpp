// The pop-up tip (view 50) and the drop-down button, driven by taps: an item
// tip clamped at the window's right edge, its points line and wrapped
// description, a closing touch that reaches the button beneath or not, the
// tip reused, a content whose layout is missing; the drop list below or above
// its button, rows and height, single-choice picks and closes, and the
// multiple-choice report on dismissal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropList.h"
#include "Common/component/DropListButton.h"
#include "Common/component/DropListMoreCell.h"
#include "Common/component/DropListOneCell.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipDropList.h"
#include "Common/component/TabTipItemCell.h"
#include "WidgetTestSupport.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "support/TempDir.h"

namespace {

using testsupport::tap;

// Drives the tip and the drop list through the popup stack and the touch dispatcher, so a test
// sees what a finger would do. TabTipTest puts a plain node on the stage, shows a tip against it
// with showUI and steps a frame before it looks at positions or at the top of the stack.
// DropListButtonTest builds on that fixture: its button opens a tip whose content is the list, and
// its callbacks write to one log, which lets a test check their order as well as their arguments.
// readFile serves the test that copies one layout into an otherwise empty directory.
std::string readFile(const std::string& path) {
  // Binary mode keeps the layout's bytes unchanged where text mode would translate line ends. A
  // file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class TabTipTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The points line is compared with Chinese text, so the language has to be set before a tip is
    // built.
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  }

  // A plain node the tip is placed against.
  engine::Node* target(float x, float y, float width = 100.0f, float height = 100.0f) {
    // The position acts as the node's lower left corner: the placement checks add the full height
    // to y and half the width to x.
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    node->setPosition(x, y);
    show(node);
    return node;
  }
  TabTip* itemTip(engine::Node* at, ItemType type, int points, bool swallow = false) {
    TabTip::TipInfo info;
    info.target = at;
    info.type = TabTip::TipType_Item;
    // The record is passed on as a raw pointer and is not deleted here. The missing-layout test
    // checks what showUI does with it when no content can be made.
    info.data = new TabTip::ItemRecord{type, 0, points};
    info.swallow = swallow;
    TabTip* tip = TabTip::showUI(info);
    ui_.frame();
    return tip;
  }
  // Looks at the top of the popup stack only, so a tip covered by another view counts as not open.
  // An empty top is covered too, since dynamic_cast of null gives null.
  static TabTip* openTip() {
    auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
    return tip && tip->getViewID() == TabTip::kViewId ? tip : nullptr;
  }
  static engine::Rect rootBox(TabTip* tip) {
    engine::Node* root = tip->getRoot();
    return engine::Rect(root->getPosition().x, root->getPosition().y, root->getContentSize().width,
                        root->getContentSize().height);
  }
};

TEST_F(TabTipTest, AnItemTipIsClampedAtTheRightEdgeAndShowsItsPointsOnlyWhenNotNegative) {
  // The target's centre is at x 1650 + 50 = 1700, so a tip wider than 8 that was centred on it
  // would cross the edge at 1704. That forces the clamp.
  TabTip* tip = itemTip(target(1650, 300), ItemTypeExp, -1);
  ASSERT_NE(tip, nullptr);
  auto* cell = dynamic_cast<TabTipItemCell*>(tip->getContent());
  ASSERT_NE(cell, nullptr);
  const engine::Rect box = rootBox(tip);
  EXPECT_FLOAT_EQ(box.origin.x + box.size.width, 1704.0f) << "the right edge is exactly the window's";
  EXPECT_FLOAT_EQ(box.origin.y, 300.0f + 100.0f + 15.0f) << "15 above the target";
  EXPECT_FALSE(cell->getPointsLabel()->isVisible());

  // Shown while the first tip is still open. The target now has room on both sides, so the same
  // tip must also give up its clamped position.
  TabTip* again = itemTip(target(400, 300), ItemTypeExp, 0);
  EXPECT_EQ(again, tip) << "the open tip is reused";
  // The content is fetched again because the second request gave the tip a new one; the earlier
  // cell pointer is not used past this point.
  auto* zero = dynamic_cast<TabTipItemCell*>(tip->getContent());
  ASSERT_NE(zero, nullptr);
  // Zero is the boundary: -1 hides the line, 0 still shows it.
  EXPECT_TRUE(testsupport::isShown(zero->getPointsLabel()));
  EXPECT_EQ(zero->getPointsLabel()->getString(), "积分：0");
  EXPECT_FLOAT_EQ(rootBox(tip).origin.x, 400.0f + 50.0f - rootBox(tip).size.width * 0.5f) << "centred on the target";

  // closeUI takes a type and leaves a tip of another type open, hence the two calls with a check
  // after each.
  TabTip::closeUI(TabTip::TipType_DropList);
  ui_.frame();
  EXPECT_EQ(openTip(), tip) << "closing drop lists keeps an item tip";
  TabTip::closeUI(TabTip::TipType_Item);
  ui_.frame();
  EXPECT_EQ(openTip(), nullptr);
}

TEST_F(TabTipTest, TheDescriptionWrapsAt466AndALongerOneMakesTheTipTaller) {
  TabTip* tip = itemTip(target(400, 100), ItemTypeExp, -1);
  auto* shortCell = dynamic_cast<TabTipItemCell*>(tip->getContent());
  ASSERT_NE(shortCell, nullptr);
  // Both sizes are kept as plain numbers because the next itemTip changes the content of the same
  // tip, after which shortCell must not be read.
  const float shortHeight = shortCell->getContentSize().height;
  const float lineHeight = shortCell->getDescriptionLabel()->getContentSize().height;

  // The returned pointer can be ignored because the open tip is reused; tip then leads to the new
  // content.
  itemTip(target(400, 100), ItemTypeActivity, -1);
  auto* longCell = dynamic_cast<TabTipItemCell*>(tip->getContent());
  ASSERT_NE(longCell, nullptr);
  const engine::Size description = longCell->getDescriptionLabel()->getContentSize();
  EXPECT_LE(description.width, TabTipItemCell::kDescriptionWidth);
  EXPECT_GT(description.height, lineHeight * 1.5f) << "the text runs over more than one line";
  // The cell grows by exactly what the description adds beyond one line, so the other parts of the
  // cell keep their heights.
  EXPECT_FLOAT_EQ(longCell->getContentSize().height, shortHeight + description.height - lineHeight);
}

TEST_F(TabTipTest, TheClosingTouchReachesTheButtonBeneathOnlyWithoutSwallowing) {
  ControlButtonBase* beneath = ControlButtonBase::create();
  beneath->setPreferredSize(engine::Size(200, 100));
  beneath->setPosition(800, 200);
  int clicks = 0;
  beneath->addTargetWithActionForControlEvents(
      nullptr, [&clicks](engine::Object*, int) { ++clicks; }, engine::Control::kEventTouchUpInside);
  show(beneath);

  // The target lies far from the button at (800, 200), which leaves the button's centre free for
  // the tap that closes the tip.
  itemTip(target(100, 600), ItemTypeExp, -1, false);
  tap(beneath);
  ui_.frame();
  EXPECT_EQ(clicks, 1) << "the touch that closed the tip went on to the button";
  EXPECT_EQ(openTip(), nullptr);

  itemTip(target(100, 600), ItemTypeExp, -1, true);
  tap(beneath);
  ui_.frame();
  // The counter is not reset between the two halves, so a value still at 1 means the second tap
  // added nothing.
  EXPECT_EQ(clicks, 1) << "a swallowing tip keeps its closing touch";
  EXPECT_EQ(openTip(), nullptr);
}

TEST_F(TabTipTest, AContentWhoseLayoutIsMissingShowsNothingAndItsRequestIsFreed) {
  // Only the tip's own layout can be read.
  testsupport::TempDir dir;
  // The full path has to be resolved before the next line replaces the search paths; afterwards
  // the original layout could no longer be found by name.
  dir.write(TabTip::kLayout, readFile(ui_.files().fullPathForFilename(TabTip::kLayout)));
  ui_.files().setSearchPaths({dir.path()});
  TabTip::TipInfo info;
  info.target = target(400, 400);
  info.type = TabTip::TipType_Item;
  info.data = new TabTip::ItemRecord{ItemTypeExp, 0, 3};
  TabTip* tip = TabTip::showUI(info);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getContent(), nullptr);
  EXPECT_TRUE(tip->getRoot()->getChildren().empty());
  // Reading the field here works because showUI changes the caller's info itself and not a copy.
  EXPECT_EQ(info.data, nullptr) << "the record was freed (the leak check watches it)";
}

class DropListButtonTest : public TabTipTest {
 protected:
  // Ids follow the order of the texts from 1, so {"A", "B", "C"} become 1, 2 and 3. The title
  // "choose" matches no entry, which makes an unchanged title easy to tell from a picked one.
  DropListButton* button(float x, float y, const std::vector<std::string>& texts) {
    DropListButton* made = DropListButton::showUI(engine::Size(300, 70));
    EXPECT_NE(made, nullptr);
    made->getTitleLabel()->setString("choose");
    for (size_t i = 0; i < texts.size(); ++i) made->pushCell(static_cast<int32_t>(i + 1), texts[i]);
    made->setPosition(x, y);
    made->setOneSelectCallBack([this](int32_t id) { log_.push_back("one " + std::to_string(id)); });
    made->setOneUnSelectCallBack([this](int32_t id) { log_.push_back("unone " + std::to_string(id)); });
    made->setSelectBack([this](std::vector<int32_t> ids) {
      std::string line = "back";
      for (int32_t id : ids) line += " " + std::to_string(id);
      log_.push_back(line);
    });
    return show(made);
  }
  // Null stands for a closed list: no tip on top, or a tip with other content.
  static TabTipDropList* dropList() {
    TabTip* tip = openTip();
    return tip ? dynamic_cast<TabTipDropList*>(tip->getContent()) : nullptr;
  }
  // The row showing `text` in the open list.
  static engine::Node* row(const std::string& text) {
    // Two kinds of row are searched. The first carries a label, and the label's parent is returned
    // as the thing to tap; the second is itself a button and is matched by its title. Null means
    // no row has that text.
    TabTipDropList* list = dropList();
    if (!list) return nullptr;
    for (engine::Node* node : testsupport::findAll(list, "m_label")) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->getString() == text && testsupport::isShown(label)) return label->getParent();
    }
    for (engine::Node* node : testsupport::findAll(list, "m_btn")) {
      auto* more = dynamic_cast<ControlButtonBase*>(node);
      if (more && more->getTitleForState(1) == text) return more;
    }
    return nullptr;
  }
  std::vector<std::string> log_;
};

TEST_F(DropListButtonTest, APickInSingleChoiceLeavesOnlyItChosenTitlesReportsAndCloses) {
  DropListButton* drop = button(600, 500, {"A", "B", "C"});
  ASSERT_TRUE(tap(drop->getClickButton()));
  ui_.frame();
  ASSERT_NE(dropList(), nullptr);
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"}));
  // A is picked first so that the later pick of B has an earlier choice to replace.
  tap(row("A"));
  ui_.frame();
  EXPECT_EQ(dropList(), nullptr) << "a pick closes the list";
  log_.clear();

  tap(drop->getClickButton());
  ui_.frame();
  tap(row("B"));
  ui_.frame();
  EXPECT_EQ(drop->getSelectId(), (std::vector<int32_t>{2}));
  EXPECT_EQ(drop->getTitleLabel()->getString(), "B");
  // The single entry is reported before the whole selection, and the replaced A causes no "unone
  // 1".
  EXPECT_EQ(log_, (std::vector<std::string>{"one 2", "back 2"}));
  EXPECT_EQ(dropList(), nullptr);

  log_.clear();
  tap(drop->getClickButton());
  ui_.frame();
  // Called while the list is open, with false for notify: the title and the list still change, the
  // log does not.
  drop->select(3, false);
  ui_.frame();
  EXPECT_EQ(drop->getTitleLabel()->getString(), "C");
  EXPECT_EQ(dropList(), nullptr) << "a choice from code closes the list too";
  EXPECT_TRUE(log_.empty()) << "without notify no callback runs";
}

TEST_F(DropListButtonTest, DismissedWithNothingChosenTheTitleStaysAndAKnownIdKeepsItsEntry) {
  DropListButton* drop = button(600, 500, {"A", "B"});
  // Id 1 already belongs to "A", so this push must not rename it.
  drop->pushCell(1, "other");
  tap(drop->getClickButton());
  ui_.frame();
  ASSERT_NE(row("A"), nullptr) << "the earlier text of id 1 stays";
  engine::TouchDispatcher::getInstance().tap(engine::Vec2(50, 50), testsupport::kHarnessTouchId);
  ui_.frame();
  EXPECT_EQ(dropList(), nullptr);
  EXPECT_EQ(drop->getTitleLabel()->getString(), "choose");
  // Not even a "back" without ids is written when nothing was chosen.
  EXPECT_TRUE(log_.empty());
}

TEST_F(DropListButtonTest, EightEntriesShowFiveRowsAndTwoShowTwoTwelveTaller) {
  DropListButton* many = button(600, 800, {"1", "2", "3", "4", "5", "6", "7", "8"});
  tap(many->getClickButton());
  ui_.frame();
  TabTipDropList* list = dropList();
  ASSERT_NE(list, nullptr);
  // Rows take the button's height of 70. Eight would need 560, but the view stops at five, 350,
  // and the rest is reached by scrolling.
  EXPECT_EQ(list->getList()->getViewSize(), engine::Size(300, 5 * 70));
  EXPECT_TRUE(list->getList()->isScrollAvailable());
  const engine::Rect below = rootBox(openTip());
  // The list's top edge meets the button's lower edge at 800. Above the button, five rows would
  // start at 870 and end at 1220.
  EXPECT_FLOAT_EQ(below.origin.y + below.size.height, 800.0f) << "near the top it opens below the button";
  // The first list is closed so that dropList() below can find only the second one.
  TabTip::closeUI(TabTip::TipType_DropList);
  ui_.frame();

  DropListButton* few = button(600, 40, {"x", "y"});
  tap(few->getClickButton());
  ui_.frame();
  list = dropList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getList()->getViewSize(), engine::Size(300, 140));
  // The content is 12 taller than its rows: 2 * 70 + 12 = 152.
  EXPECT_EQ(list->getContentSize(), engine::Size(300, 152));
  EXPECT_FLOAT_EQ(rootBox(openTip()).origin.y, 40.0f + 70.0f) << "near the bottom it opens above the button";
}

TEST_F(DropListButtonTest, MultipleChoiceReportsOnceOnDismissalInAscendingOrder) {
  DropListButton* drop = button(600, 700, {"A", "B", "C"});
  drop->setMoreSelect(true);
  tap(drop->getClickButton());
  ui_.frame();
  // C is tapped before A so that tap order and id order differ: the single reports come as 3, 1
  // and the final one as 1 3.
  tap(row("C"));
  tap(row("A"));
  ui_.frame();
  ASSERT_NE(dropList(), nullptr) << "picks keep a multiple-choice list open";
  EXPECT_EQ(log_, (std::vector<std::string>{"one 3", "one 1"}));
  log_.clear();
  engine::TouchDispatcher::getInstance().tap(engine::Vec2(50, 50), testsupport::kHarnessTouchId);
  ui_.frame();
  EXPECT_EQ(dropList(), nullptr);
  EXPECT_EQ(log_, (std::vector<std::string>{"back 1 3"}));
}

}  // namespace
