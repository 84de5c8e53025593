// The unit collection against the loopback game server: the cards built from
// the player's units, drawings and the campaign units, the only-owned switch
// across kind tabs, the empty tip, when "10401" is asked, and a card opening
// the unit's details.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/component/BaseButton.h"
#include "Common/component/CollectionView.h"
#include "Common/component/EfRichText.h"
#include "SoldierScreensTest.h"
#include "engine/base/Log.h"
#include "foundation/CFGUnitPack.h"
#include "support/LogCapture.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCell.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierInfoUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"

namespace {

using soldiertest::SoldierScreensTest;
using Card = SoldierCell::SoldierCellData;

// The player owns the flak tank (22002) and holds the drawings of the flak
// tank (40003) and the rocketeer (40005); the rocketeer can be assembled.
constexpr const char* kUnits =
    R"({"L":[{"UT":22002,"LT":1,"USK":0,"SK":[]}],"DI":[{"I":40003},{"I":40005}],"PA":[23001]})";

Card owned(int type) { return {type, true, 0, false, false}; }
Card drawing(int type, int drawingId, bool canAssemble) { return {type, false, drawingId, false, canAssemble}; }
Card campaign(int type) { return {type, false, 0, true, false}; }

std::vector<int> typesOf(const std::vector<Card>& cards) {
  std::vector<int> types;
  for (const Card& card : cards) types.push_back(card.unitType);
  return types;
}

class SoldierUITest : public SoldierScreensTest {
 protected:
  SoldierUI* open(const std::string& units = kUnits) {
    harness_.reply(SoldierUI::kUnitsRequest, units);
    SoldierUI* view = SoldierUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->pushSelfToViewStack();
    harness_.step(0.5);
    settle();
    return view;
  }
  void tab(int index) {
    testsupport::tap(harness_.find<BaseButton>("m_pBtnSoldier" + std::to_string(index)));
    harness_.frame();
  }
  void switchOwnedOnly() {
    testsupport::tap(harness_.find("m_pBtnHaveBox"));
    harness_.frame();
  }
  bool tipShown() const { return testsupport::isShown(harness_.find("m_tip")); }
};

TEST_F(SoldierUITest, CardsComeOwnedThenDrawingsThenCampaignUnitsWithTheirDuplicates) {
  SoldierUI* view = open();
  ASSERT_NE(view, nullptr);
  // All kinds, in display order: an owned unit with a drawing has two cards,
  // and a campaign unit held as a drawing has two as well.
  const std::vector<Card> expected = {owned(22002),       drawing(23001, 40005, true), drawing(22002, 40003, false),
                                      campaign(21001),    campaign(22001),            campaign(23001),
                                      campaign(21002),    campaign(23004),            campaign(23003),
                                      campaign(21005),    campaign(22005),            campaign(22006)};
  EXPECT_EQ(view->getCellDatas(), expected) << ::testing::PrintToString(typesOf(view->getCellDatas()));
  EXPECT_EQ(view->numberOfItemsInCollectionView(view->getCollectionView()), static_cast<int>(expected.size()));
  EXPECT_FALSE(tipShown());

  struct Row {
    const char* name;
    int tab;
    std::vector<Card> cards;
  };
  const Row rows[] = {
      {"infantry", 1, {campaign(21001), campaign(21002), campaign(21005)}},
      {"vehicles", 2, {owned(22002), drawing(22002, 40003, false), campaign(22001), campaign(22005), campaign(22006)}},
      {"aircraft", 3, {drawing(23001, 40005, true), campaign(23001), campaign(23004), campaign(23003)}},
  };
  for (const Row& row : rows) {
    tab(row.tab);
    EXPECT_EQ(view->getTabIndex(), row.tab) << row.name;
    EXPECT_EQ(view->getCellDatas(), row.cards) << row.name << " " << ::testing::PrintToString(typesOf(view->getCellDatas()));
  }
}

TEST_F(SoldierUITest, TheOwnedOnlySwitchHoldsAcrossTabsAndAnEmptyListShowsTheTip) {
  SoldierUI* view = open();
  ASSERT_NE(view, nullptr);
  switchOwnedOnly();
  EXPECT_TRUE(view->getOnlyOwned());
  EXPECT_EQ(view->getCellDatas(), (std::vector<Card>{owned(22002)}));
  tab(3);
  EXPECT_TRUE(view->getCellDatas().empty());
  EXPECT_TRUE(tipShown());
  tab(2);
  EXPECT_EQ(view->getCellDatas(), (std::vector<Card>{owned(22002)}));
  EXPECT_FALSE(tipShown());
  // A refreshed store keeps the tab and the mode.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SoldierUI::kSoldierEvent);
  settle();
  EXPECT_EQ(view->getTabIndex(), 2);
  EXPECT_EQ(view->getCellDatas(), (std::vector<Card>{owned(22002)}));
  switchOwnedOnly();
  EXPECT_FALSE(view->getOnlyOwned());
  EXPECT_EQ(view->getCellDatas().size(), 5u);
}

TEST_F(SoldierUITest, UnitsAreAskedOnEntryAndAfterEachAssemblyOrSkinChange) {
  SoldierUI* view = open(R"({"L":[]})");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(harness_.callsOf(SoldierUI::kUnitsRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SoldierUI::kUnitsRequest)[0].param, "{}");
  // Nothing owned, no drawing: only the ten campaign units are listed.
  EXPECT_EQ(view->getCellDatas().size(), 10u);
  harness_.reply(SoldierUI::kUnitsRequest, kUnits);
  for (const char* event : {SoldierUI::kSoldierEvent, SoldierUI::kSkinEvent}) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    settle();
  }
  EXPECT_EQ(harness_.callsOf(SoldierUI::kUnitsRequest).size(), 3u);
  EXPECT_EQ(view->getCellDatas().size(), 12u);
  // An error reply leaves the store and rebuilds the same list.
  harness_.replyBody(SoldierUI::kUnitsRequest, R"({"status":{"flag":1},"data":[]})");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SoldierUI::kSoldierEvent);
  settle();
  EXPECT_EQ(view->getCellDatas().size(), 12u);
}

TEST_F(SoldierUITest, AnOwnedTypeWithoutAUnitRowGetsNoCardAndALogLine) {
  testsupport::LogCapture log;
  SoldierUI* view = open(R"({"L":[{"UT":29999,"LT":1,"SK":[]},{"UT":22002,"LT":1,"SK":[]}]})");
  ASSERT_NE(view, nullptr);
  for (const Card& card : view->getCellDatas()) EXPECT_NE(card.unitType, 29999);
  EXPECT_EQ(view->getCellDatas().front(), owned(22002));
  EXPECT_TRUE(log.contains("owned unit type 29999 has no unit row"));
}

// A reply whose long lists name unit types the unit table lacks: each list
// costs one warning line with its count, however many rows it has and
// however often the tabs and the switch rebuild the cards; the next reply
// gives its own line.
class SoldierUIUnknownRowsTest : public SoldierUITest {
 protected:
  static constexpr int kRows = 2000;
  void TearDown() override {
    CFGUnitPack::array.resize(packRows_);
    SoldierUITest::TearDown();
  }
  // Drawings 80000 on, each the drawing of a unit type from 70000 on that has no unit row.
  std::string drawingsWithoutUnitRows() {
    CFGUnitPack::load(false);
    packRows_ = CFGUnitPack::array.size();
    std::string list;
    for (int i = 0; i < kRows; ++i) {
      CFGUnitPack pack;
      pack.unitType = 70000 + i;
      pack.drawingId = 80000 + i;
      CFGUnitPack::array.push_back(pack);
      list += (i ? "," : "") + std::string(R"({"I":)") + std::to_string(80000 + i) + "}";
    }
    return R"({"L":[],"DI":[)" + list + "]}";
  }
  static std::string ownedWithoutUnitRows() {
    std::string list;
    for (int i = 0; i < kRows; ++i) {
      list += (i ? "," : "") + std::string(R"({"UT":)") + std::to_string(60000 + i) + R"(,"LT":1,"SK":[]})";
    }
    return R"({"L":[)" + list + "]}";
  }
  static std::vector<std::string> warnings(const testsupport::LogCapture& log) {
    std::vector<std::string> found;
    for (const testsupport::LogCapture::Line& line : log.lines()) {
      if (line.level == engine::LogLevel::Warning) found.push_back(line.tag + ": " + line.message);
    }
    return found;
  }

  size_t packRows_ = CFGUnitPack::array.size();
};

TEST_F(SoldierUIUnknownRowsTest, AListOfUnitsOrDrawingsWithoutUnitRowsCostsOneWarningLineAReply) {
  struct Row {
    const char* name;
    bool drawings;
    std::string line;
  };
  const Row rows[] = {
      {"owned units", false,
       "SoldierUI: 2000 owned unit types have no unit row (the first: 60000): they get no card"},
      {"drawings", true,
       "SoldierUI: 2000 drawings are for unit types that have no unit row (the first: drawing 80000 for unit type "
       "70000): they get no card"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string reply = row.drawings ? drawingsWithoutUnitRows() : ownedWithoutUnitRows();
    testsupport::LogCapture log;
    SoldierUI* view = open(reply);
    ASSERT_NE(view, nullptr);
    for (int index : {1, 2, 3, 0}) tab(index);
    switchOwnedOnly();
    switchOwnedOnly();
    EXPECT_EQ(view->getCellDatas().size(), 10u) << "only the campaign units get cards";
    std::vector<std::string> lines = warnings(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size(), 1u) << "the second: " << lines[std::min<size_t>(1, lines.size() - 1)];
    EXPECT_EQ(lines[0], row.line);
    // The next reply is handled and warned about afresh.
    harness_.reply(SoldierUI::kUnitsRequest, reply);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SoldierUI::kSoldierEvent);
    settle();
    lines = warnings(log);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back(), row.line);
    view->popSelfFromViewStack();
    harness_.frame();
    CFGUnitPack::array.resize(packRows_);
  }
}

TEST_F(SoldierUITest, CardsShowTheirRecordAndOpenTheDetailsOfTheirUnit) {
  SoldierUI* view = open();
  ASSERT_NE(view, nullptr);
  tab(2);
  CollectionView* grid = view->getCollectionView();
  auto* first = dynamic_cast<SoldierCell*>(grid->itemAtIndex(0));
  auto* campaignCard = dynamic_cast<SoldierCell*>(grid->itemAtIndex(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(campaignCard, nullptr);
  EXPECT_EQ(first->getName(), SoldierCell::kTutorialName);
  EXPECT_EQ(campaignCard->getName(), "");
  EXPECT_NE(harness_.find(SoldierCell::kTutorialName), nullptr);
  // A greyed card still shows its description in style 180.
  EXPECT_EQ(campaignCard->getContentText()->getString().rfind("#fdc=180#", 0), 0u);
  EXPECT_TRUE(testsupport::isShown(campaignCard->getChildByName("sourceLine")));
  EXPECT_FALSE(testsupport::isShown(first->getChildByName("sourceLine")));

  testsupport::tap(campaignCard);
  harness_.step(0.5);
  auto* details = harness_.top<SoldierInfoUI>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getUnitType(), 22001);
  EXPECT_FALSE(details->getIsAssemble());
}

TEST(SoldierUISpacing, TallScreensShareTheRowsLeftoverWidth) {
  struct Row {
    const char* name;
    float width;
    float spacing;
  };
  const Row rows[] = {{"two cards", 1000.0f, 152.0f}, {"four cards", 1500.0f, 27.0f}, {"exactly three", 1044.0f, 0.0f}};
  for (const Row& row : rows) EXPECT_FLOAT_EQ(SoldierUI::tallScreenSpacing(row.width), row.spacing) << row.name;
}

}  // namespace
