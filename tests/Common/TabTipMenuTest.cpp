// The float menu and the soldier menu in the pop-up tip, driven by taps:
// entries stacked by id, a menu at the right edge clamped and never flipped,
// a choice that leaves the tip open; the soldier menu's first tab with items,
// an empty tab, a greyed icon refused with a toast, the item panel with at
// most two items, and the two events of a panel button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabTipFloatMenuItem.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/component/TabView.h"
#include "WidgetTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGItem.h"
#include "foundation/LanguageManager.h"
#include "support/ToastProbe.h"

namespace {

using testsupport::tap;

class TabTipMenuTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The toast is compared with its Chinese text further down, so the language is fixed before
    // any menu is built.
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  }
  void TearDown() override {
    // The item table is static and some tests add rows to it. The flag is cleared together with
    // the rows, so that the emptied table does not count as loaded.
    CFGItem::array.clear();
    CFGItem::loaded = false;
  }
  // The position is the target's lower left corner: at y 300 it reaches up to 400, which the
  // placement checks build on.
  engine::Node* target(float x, float y) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100, 100));
    node->setPosition(x, y);
    return show(node);
  }
  // Gives the top view only if it is a tip by both its type and its id, and null when the stack is
  // empty or another view lies on top. The tests use that null as proof that the tip has closed.
  static TabTip* openTip() {
    auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
    return tip && tip->getViewID() == TabTip::kViewId ? tip : nullptr;
  }
  std::vector<std::string> log_;
};

TEST_F(TabTipMenuTest, AFloatMenuStacksItsEntriesByIdAndAtTheRightEdgeIsClampedNotFlipped) {
  // The record is handed over: the menu deletes it and the pointer in `info` is cleared, so the
  // test must neither free nor read it after showUI().
  auto* record = new TabTipFloatMenu::FloatMenuData();
  // The ids are out of order on purpose. With entries 70 high, 2 lands at 0, 5 at 70 and 9 at 140,
  // which neither the given order nor its reverse would produce.
  record->entries = {{5, "five"}, {2, "two"}, {9, "nine"}};
  record->callback = [this](int32_t id) { log_.push_back("chose " + std::to_string(id)); };
  TabTip::TipInfo info{target(1600, 400), TabTip::TipType_FloatMenu, record, false};
  TabTip* tip = TabTip::showUI(info);
  ui_.frame();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(info.data, nullptr) << "the menu freed its record";
  auto* menu = dynamic_cast<TabTipFloatMenu*>(tip->getContent());
  ASSERT_NE(menu, nullptr);

  std::vector<TabTipFloatMenuItem*> items;
  for (engine::Node* child : menu->getRoot()->getChildren()) {
    if (auto* item = dynamic_cast<TabTipFloatMenuItem*>(child)) items.push_back(item);
  }
  ASSERT_EQ(items.size(), 3u);
  float height = 0.0f;
  for (TabTipFloatMenuItem* item : items) {
    const float expected = item->getEntryId() == 2 ? 0.0f : item->getEntryId() == 5 ? 70.0f : 140.0f;
    EXPECT_FLOAT_EQ(item->getPositionY(), expected) << "entry " << item->getEntryId();
    height += item->getContentSize().height;
  }
  EXPECT_FLOAT_EQ(menu->getContentSize().height, height);
  const engine::Vec2 root = tip->getRoot()->getPosition();
  // The target starts at 1600, so a menu wider than 104 would cross the edge at 1704. It is pushed
  // left just far enough to end there, even though it then covers part of the target.
  EXPECT_FLOAT_EQ(root.x, 1704.0f - menu->getContentSize().width) << "clamped, still on the right side";
  EXPECT_FLOAT_EQ(root.y, 400.0f) << "bottom edges aligned";

  TabTipFloatMenuItem* nine = nullptr;
  for (TabTipFloatMenuItem* item : items) {
    if (item->getEntryId() == 9) nine = item;
  }
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->getButton()->getTitleForState(1), "nine");
  tap(nine->getButton());
  ui_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"chose 9"}));
  EXPECT_EQ(openTip(), tip) << "a choice leaves the tip to its own rules";
}

class SoldierMenuTest : public TabTipMenuTest {
 protected:
  // Tabs 1, 2, 3 with items only on 2 and 3; soldier 21002 has three items of kind 2.
  TabTipSoldierMenu* open(bool showItems, float targetY = 700.0f) {
    // The packaged table is loaded first and the two rows are added to it. One lists the soldier
    // second, after another unit, and one lists it alone, so both forms of the list must match.
    // With the packaged 40001 this makes three items for 21002.
    CFGItem::load(false);
    for (const auto& [id, units] : std::vector<std::pair<int, std::string>>{{40100, "7,21002"}, {40101, "21002"}}) {
      CFGItem row;
      row.id = id;
      row.kind = 2;
      row.unitTypes = units;
      CFGItem::array.push_back(row);
    }
    auto* data = new TabTipSoldierMenuData();
    data->titles = {{1, "one"}, {2, "two"}, {3, "three"}};
    ItemData soldier;
    soldier.kind = ItemTypeSoldier;
    soldier.id = 21002;
    ItemData greyed = soldier;
    greyed.id = 23002;
    greyed.greyed = true;
    // Tab 1 has a title but no entry here, which makes tab 2 the first with items. There the
    // greyed soldier has index 1, behind the one that can be chosen.
    data->items = {{2, {soldier, greyed}}, {3, {soldier}}};
    data->callback = [this](ItemData chosen) { log_.push_back("chose " + std::to_string(chosen.id)); };
    data->menuSize = engine::Size(1000, 500);
    data->itemSize = engine::Size(120, 120);
    // This decides what a choice does after the callback: with false the menu closes, with true it
    // stays open and shows the item panel.
    data->showSoldierItems = showItems;
    TabTip::TipInfo info{target(800, targetY), TabTip::TipType_SoldierMenu, data, false};
    TabTip* tip = TabTip::showUI(info);
    ui_.frame();
    ui_.frame();
    return tip ? dynamic_cast<TabTipSoldierMenu*>(tip->getContent()) : nullptr;
  }
  // Walks all nodes below the grid with a stack of its own, because the icons may lie at any
  // depth. The order found is not the order shown, so icon() goes by each item's index.
  static std::vector<CollectionViewCommonItem*> icons(TabTipSoldierMenu* menu) {
    std::vector<CollectionViewCommonItem*> found;
    std::vector<engine::Node*> stack{menu->getGrid()};
    while (!stack.empty()) {
      engine::Node* node = stack.back();
      stack.pop_back();
      if (auto* item = dynamic_cast<CollectionViewCommonItem*>(node)) found.push_back(item);
      for (engine::Node* child : node->getChildren()) stack.push_back(child);
    }
    return found;
  }
  static CollectionViewCommonItem* icon(TabTipSoldierMenu* menu, int index) {
    for (CollectionViewCommonItem* item : icons(menu)) {
      if (item->getIndex() == index) return item;
    }
    // A null from here makes a following tap fail the test, so a missing icon does not pass
    // unnoticed.
    return nullptr;
  }
};

TEST_F(SoldierMenuTest, TheMenuStartsOnTheFirstTabWithItemsAndATabWithoutShowsNone) {
  TabTipSoldierMenu* menu = open(false);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getCurrentTab(), 2);
  EXPECT_EQ(menu->getGrid()->getDataSource()->numberOfItemsInCollectionView(menu->getGrid()), 2);
  EXPECT_FALSE(testsupport::isShown(menu->getItemPanel()));
  ASSERT_TRUE(tap(menu->getTabView()->getButton(1)));
  EXPECT_EQ(menu->getCurrentTab(), 1);
  EXPECT_EQ(menu->getGrid()->getDataSource()->numberOfItemsInCollectionView(menu->getGrid()), 0);
}

TEST_F(SoldierMenuTest, AGreyedIconIsRefusedWithAToastAndAChoiceClosesTheMenu) {
  TabTipSoldierMenu* menu = open(false);
  ASSERT_NE(menu, nullptr);
  // The tap itself succeeds, as a greyed icon still takes touches. The refusal is the menu's: no
  // callback runs, a toast appears and the tip stays open.
  ASSERT_TRUE(tap(icon(menu, 1)));
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:请选择要出战的士兵"}));
  EXPECT_NE(openTip(), nullptr);

  tap(icon(menu, 0));
  ui_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"chose 21002"}));
  EXPECT_EQ(openTip(), nullptr);
}

TEST_F(SoldierMenuTest, TheItemPanelShowsTwoItemsAndTheSecondButtonSendsItsIdThenTheCloseEvent) {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  events->addCustomEventListener(TabTipSoldierMenu::kItemChosenEvent, [this](engine::CustomEvent* event) {
    // The id arrives as a pointer in the event, so it is turned into text at once and the pointer
    // is not kept.
    log_.push_back("item " + std::to_string(*static_cast<int32_t*>(event->getUserData())));
  });
  events->addCustomEventListener(TabTipSoldierMenu::kClosedEvent,
                                 [this](engine::CustomEvent*) { log_.push_back("closed"); });
  TabTipSoldierMenu* menu = open(true);
  ASSERT_NE(menu, nullptr);
  tap(icon(menu, 0));
  ui_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"chose 21002"}));
  ASSERT_TRUE(testsupport::isShown(menu->getItemPanel())) << "the panel opens instead of closing";
  EXPECT_TRUE(testsupport::isShown(menu->getSlot(0)));
  EXPECT_TRUE(testsupport::isShown(menu->getSlot(1)));
  // Three items match but the panel has two slots, so 40101 is left out and the second slot holds
  // 40100.
  EXPECT_EQ(TabTipSoldierMenu::getSoldierItemBySoldierId(21002), (std::vector<int32_t>{40001, 40100, 40101}));
  // The choice was logged too; clearing it leaves just the events of the panel button, whose order
  // is part of the check.
  log_.clear();

  tap(menu->getSlotButton(1));
  ui_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"item 40100", "closed"}));
  EXPECT_EQ(openTip(), nullptr);
  // The listeners write to this fixture's log, so they are taken off the dispatcher before the
  // fixture goes away.
  events->removeCustomEventListeners(TabTipSoldierMenu::kItemChosenEvent);
  events->removeCustomEventListeners(TabTipSoldierMenu::kClosedEvent);
}

TEST_F(SoldierMenuTest, TheMenuHangsBelowItsTargetCentredOnTheWindowAndNearTheBottomOpensAbove) {
  TabTipSoldierMenu* below = open(false, 700.0f);
  ASSERT_NE(below, nullptr);
  const engine::Vec2 high = openTip()->getRoot()->getPosition();
  // That is 352, though the target stands at 800: a menu below its target ignores the target's x.
  // Its top edge meets the target's lower edge at 700, so it starts at 200.
  EXPECT_FLOAT_EQ(high.x, (1704.0f - 1000.0f) * 0.5f) << "centred on the window";
  EXPECT_FLOAT_EQ(high.y, 700.0f - 500.0f) << "directly below the target";
  // The first tip is closed and a frame passes, so that the one measured next is surely the
  // second.
  TabTip::closeUI(TabTip::TipType_SoldierMenu);
  ui_.frame();

  ASSERT_NE(open(false, 300.0f), nullptr);
  const engine::Vec2 low = openTip()->getRoot()->getPosition();
  // A menu 500 high does not fit into the 300 below the target, so it starts at the target's top,
  // 400, and ends at 900 inside the window's 960.
  EXPECT_FLOAT_EQ(low.y, 300.0f + 100.0f) << "above the target, which has no room below";
  // From the target's 800 a width of 1000 would reach 1800, so the menu moves back to 704.
  EXPECT_FLOAT_EQ(low.x, 1704.0f - 1000.0f) << "left edges aligned, then clamped inside the window";
}

}  // namespace
