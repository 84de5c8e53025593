// The offer list of the mall on a test scene: rows of three offers, the
// highlight, a tap announcing its offer once, a drag announcing nothing, the
// layouts by kind and the greyed shop items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "info/RechargeInfo.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinList.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallDiamondCellUI.h"

#include <rapidjson/document.h>

namespace {

using testsupport::find;
using testsupport::isShown;

// Eight real-money diamond offers (levels 1..8) and four shop items.
void fillCatalogue() {
  // Each offer's numbers follow from its level: level 3 gives "CS" 18 and "CC" 180. A wrong offer
  // in a cell thus shows up as a wrong label or level. The tests rely on the offers keeping this
  // order, so index 0 is level 1.
  std::string offers = "[";
  for (int level = 1; level <= 8; ++level) {
    // The comma goes before every offer but the first, which keeps the array valid JSON. The
    // leading std::string is needed because two character pointers cannot be joined with +.
    offers += std::string(level > 1 ? "," : "") + R"({"PD":"d)" + std::to_string(level) + R"(","PN":"D","CL":)" +
              std::to_string(level) + R"(,"CS":)" + std::to_string(level * 6) + R"(,"CT":1,"CC":)" +
              std::to_string(level * 60) + R"(,"LT":0})";
  }
  offers += "]";
  rapidjson::Document document;
  ASSERT_TRUE(engine::JsonReader::parse(offers, document));
  RechargeInfo::instance(true)->initInfo(document);
  // The second item alone has "HB":1, and the tests expect it grey from the start. The first one's
  // "CN" 120 and "IN" 2 come back as its price and unit labels.
  rapidjson::Document goods;
  ASSERT_TRUE(engine::JsonReader::parse(
      R"([{"CN":120,"IN":2,"CT":1,"IID":30001,"HB":0},{"CN":80,"IN":1,"CT":3,"IID":30002,"HB":1},)"
      R"({"CN":50,"IN":5,"CT":1,"IID":30003,"HB":0},{"CN":10,"IN":1,"CT":1,"IID":30004,"HB":0}])",
      goods));
  RechargeInfo::instance(true)->initGoodsInfo(goods);
  // Above zero on purpose: with 0 left, all items would be grey and the bought one could not be
  // told from the rest.
  RechargeInfo::instance(true)->setBuyRemainingTimes(3);
}

// Each test starts from a fresh RechargeInfo filled with the same catalogue, and collects in
// announced_ the level of each offer that a cell reports through its touch event.
class HallMallCoinListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<RechargeInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    scene_ = harness_.openScreenScene();
    fillCatalogue();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        HallMallCoinListCellUI::kCellTouchEvent,
        [this](engine::CustomEvent* event) {
          // getUserData() is an untyped pointer and static_cast checks nothing, so this type has
          // to match what the cell sends with the event.
          auto* offer = static_cast<const RechargeInfo::RechargeItemInfo*>(event->getUserData());
          // An event without an offer is recorded as -1 instead of being dropped, so it would
          // still break the checks on the list.
          announced_.push_back(offer ? offer->level : -1);
        },
        nullptr);
  }
  void TearDown() override { Singleton<RechargeInfo>::singletonClearFunc(); }

  // Builds a list in the order it needs: kinds first, then the table view, the cell size and the
  // number of cells, and setData() once all of that is known. The frame at the end gives the table
  // the chance to create its rows before a test looks for them.
  HallMallCoinList* openList(ItemType itemType, CoinType coinType, int rows, float shown = 2) {
    HallMallCoinList* list = HallMallCoinList::create();
    list->setItemType(itemType);
    list->setCoinType(coinType);
    list->initTableView(engine::Size(1200, 900), engine::ScrollView::Direction::Vertical,
                        engine::TableView::VerticalFillOrder::TopDown, nullptr);
    list->setDefaultCellSize(engine::Size(1200, 300));
    list->setNumOfCellsToShow(shown);
    // Only the number of entries matters here. The inner vectors are empty, and what the cells
    // show comes from RechargeInfo.
    list->setData(std::vector<std::vector<std::string>>(static_cast<size_t>(rows)));
    scene_->addChild(list);
    harness_.frame();
    return list;
  }
  // The row the table shows for `index`.
  static HallMallCoinListCellUI* row(HallMallCoinList* list, ssize_t index) {
    std::vector<HallMallCoinListCellUI*> rows;
    collect(list, rows);
    for (HallMallCoinListCellUI* r : rows) {
      auto* cell = dynamic_cast<engine::TableViewCell*>(r->getParent());
      if (cell && cell->getIdx() == index) return r;
    }
    return nullptr;
  }
  // Depth first and through all children, since the rows lie at an unknown depth below the list.
  // It adds to `rows` and does not clear it.
  static void collect(engine::Node* node, std::vector<HallMallCoinListCellUI*>& rows) {
    if (auto* r = dynamic_cast<HallMallCoinListCellUI*>(node)) rows.push_back(r);
    for (engine::Node* child : node->getChildren()) collect(child, rows);
  }

  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
  std::vector<int> announced_;
};

TEST_F(HallMallCoinListTest, ATapAnnouncesItsOfferOnceAndADragNothing) {
  HallMallCoinList* list = openList(ItemTypeCoin, CoinTypeDiamond, 3);
  HallMallCoinListCellUI* second = row(list, 1);
  ASSERT_NE(second, nullptr);
  HallMallDiamondCellUI* cell = second->getCell(1);
  ASSERT_TRUE(testsupport::tap(cell));
  // Time for the scaling after the touch to finish; the check for scale 1.0 below would otherwise
  // read a value in between.
  harness_.step(0.3);
  // Offer index 3 · 1 + 1 = 4: the fifth diamond offer, level 5.
  EXPECT_EQ(announced_, std::vector<int>{5});
  EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);

  // Without this the 5 from the tap would still be there and the drag could not be shown to
  // announce nothing.
  announced_.clear();
  // The list scrolls vertically, so 120 points along y are a scroll that merely starts on the
  // cell. The cell must also return to full scale, although no tap was completed.
  ASSERT_TRUE(testsupport::drag(cell, engine::Vec2(0, 120), 4));
  harness_.step(0.3);
  EXPECT_TRUE(announced_.empty()) << "a scroll must not start a purchase";
  EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
}

TEST_F(HallMallCoinListTest, TheHighlightScalesTheCellDownAndBack) {
  HallMallCoinList* list = openList(ItemTypeCoin, CoinTypeDiamond, 3);
  HallMallDiamondCellUI* cell = row(list, 0)->getCell(0);
  // Taken once, before the press, so that the touch ends exactly where it began and counts as a
  // tap even though the cell has shrunk meanwhile.
  const engine::Vec2 at = testsupport::worldCentre(cell);
  engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
  touches.touchBegan(testsupport::kHarnessTouchId, at);
  harness_.step(0.2);
  EXPECT_FLOAT_EQ(cell->getScale(), 0.9f);
  // The same touch id as in touchBegan() ties the two calls into one touch. The release both
  // restores the scale and announces the offer at index 3 · 0 + 0 = 0, level 1.
  touches.touchEnded(testsupport::kHarnessTouchId, at);
  harness_.step(0.3);
  EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
  EXPECT_EQ(announced_, std::vector<int>{1});
}

TEST_F(HallMallCoinListTest, RowsShowTheirOffersByKindAndTheLastRowHidesItsEmptyCells) {
  // Shows three rows instead of the default two, so that row index 2 is created. It covers offer
  // indices 6 to 8, and the catalogue ends at 7.
  HallMallCoinList* list = openList(ItemTypeCoin, CoinTypeDiamond, 3, 3);
  HallMallCoinListCellUI* last = row(list, 2);
  ASSERT_NE(last, nullptr);
  // Offers 6 and 7 exist, 8 does not.
  EXPECT_TRUE(isShown(last->getCell(0)));
  EXPECT_TRUE(isShown(last->getCell(1)));
  EXPECT_FALSE(last->getCell(2)->isVisible());
  HallMallDiamondCellUI* diamond = row(list, 0)->getCell(0);
  // Level 1 in the catalogue: 1 · 60 coins for a price of 1 · 6.
  EXPECT_EQ(find<engine::Label>(diamond, "m_coinLabel")->getString(), "60");
  EXPECT_EQ(diamond->getPriceLabel()->getString(), "6");
  EXPECT_NE(find(diamond, "m_itemLogo")->getChildByTag(HallMallDiamondCellUI::kSparkleTag), nullptr);

  // The item kind goes before the coin kind: ItemTypeItem with CoinTypeDiamond still gets the item
  // layout. Only for ItemTypeCoin does the coin type choose. EXPECT_STREQ compares the characters,
  // so the constants need not share an address.
  EXPECT_STREQ(HallMallDiamondCellUI::layoutFor(ItemTypeItem, CoinTypeDiamond), HallMallDiamondCellUI::kItemLayout);
  EXPECT_STREQ(HallMallDiamondCellUI::layoutFor(ItemTypeCoin, CoinTypeGold), HallMallDiamondCellUI::kGoldLayout);
  EXPECT_STREQ(HallMallDiamondCellUI::layoutFor(ItemTypeCoin, CoinTypeDiamond), HallMallDiamondCellUI::kDiamondLayout);
}

TEST_F(HallMallCoinListTest, ShopItemsAreGreyWhenBoughtOrNoneLeftAndCarryNoSparkle) {
  // Four items need two rows; row 0 holds the first three, among them the bought one in cell 1.
  HallMallCoinList* list = openList(ItemTypeItem, CoinTypeDiamond, 2);
  HallMallCoinListCellUI* first = row(list, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(find<engine::Label>(first->getCell(0), "m_unitLabel")->getString(), "2");
  EXPECT_TRUE(isShown(find(first->getCell(0), "m_unitLabel")));
  EXPECT_EQ(first->getCell(0)->getPriceLabel()->getString(), "120");
  EXPECT_EQ(find(first->getCell(0), "m_itemLogo")->getChildByTag(HallMallDiamondCellUI::kSparkleTag), nullptr);
  EXPECT_FALSE(isShown(find(first->getCell(0), "m_additionalNode")));
  auto grey = [](HallMallDiamondCellUI* cell) { return find<engine::Sprite>(cell, "m_itemLogo")->isGrey(); };
  EXPECT_FALSE(grey(first->getCell(0)));
  EXPECT_TRUE(grey(first->getCell(1))) << "bought once";
  // No purchases left: every item is grey once the rows are filled again.
  RechargeInfo::instance(true)->setBuyRemainingTimes(0);
  // The row is filled again by hand, which is the step that reads the remaining purchases anew.
  first->setData(0, ItemTypeItem, CoinTypeDiamond);
  EXPECT_TRUE(grey(first->getCell(0)));
  // The same row refilled with diamond offers: not grey, with their sparkle.
  first->setData(0, ItemTypeCoin, CoinTypeDiamond);
  // Cell 1 was grey as a bought item, so this catches a grey state or a missing sparkle left over
  // from the earlier filling of the same cell.
  EXPECT_FALSE(grey(first->getCell(1)));
  EXPECT_NE(find(first->getCell(1), "m_itemLogo")->getChildByTag(HallMallDiamondCellUI::kSparkleTag), nullptr);
  first->setData(0, ItemTypeItem, CoinTypeDiamond);
  // A bought item is still announced.
  ASSERT_TRUE(testsupport::tap(first->getCell(1)));
  harness_.step(0.3);
  EXPECT_EQ(announced_.size(), 1u);
}

}  // namespace
