// The unit details against the packaged tables (a few rows edited where a
// case needs a value the tables lack): the attribute texts, the weapon
// switch and the radar, the positioning page, where each button leads with
// the unit, and the tutorial's button names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "SoldierScreensTest.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGUnit.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierInfoUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierStoryUI.h"
#include "ui/Panels/hallUI/HallSoldier/TechnologyTreeUI.h"

namespace {

using soldiertest::SoldierScreensTest;

// The text expected for a value the unit lacks: a dash inside rich-text markup. The tests compare
// the raw string, so the markup has to match as well as the dash.
constexpr const char* kNone = "#fdc=8#-#/fdc#";

// The flak tank and the grizzly are owned; the grizzly wears skin 1, refitted
// +150 attack and +7 hit points.
constexpr const char* kUnits = R"({"L":[{"UT":22002,"LT":1,"USK":0,"SK":[{"I":1,"CF":0,"AT":[]}]},
  {"UT":22001,"LT":1,"USK":1,"SK":[{"I":1,"CF":1,"AT":[{"I":1,"S":1,"A":150},{"I":2,"S":1,"A":7}]}]}]})";

// Every test opens the details through open() and then reads the widgets by name from the harness.
// GoogleTest builds a new fixture for each test, so the unit table and the owned units are set up
// again each time.
class SoldierInfoUITest : public SoldierScreensTest {
 protected:
  // The base set-up comes first, then the unit table, then the owned units that refer to its rows.
  void SetUp() override {
    SoldierScreensTest::SetUp();
    CFGUnit::load(false);
    ownUnits(kUnits);
  }
  // The unit, the permission to show the action button and the ownership are set before the push,
  // so the screen opens with them. EXPECT is used because ASSERT cannot return from a function
  // with a result; callers that use the pointer must assert it themselves.
  SoldierInfoUI* open(int unitType, bool showAction, bool owned) {
    SoldierInfoUI* view = SoldierInfoUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setUnitType(unitType, showAction, owned);
    view->pushSelfToViewStack();
    harness_.step(0.5);
    return view;
  }
  // Returns the string with its colour markup, which is why the expected values spell the markup
  // out.
  std::string value(int i) const { return harness_.find<EfRichText>("m_pEfRichText" + std::to_string(i))->getString(); }
  std::string text(const std::string& name) const { return harness_.find<engine::Label>(name)->getString(); }
  bool shown(const std::string& name) const { return testsupport::isShown(harness_.find(name)); }
  std::string title(const std::string& name) const {
    return harness_.find<ControlButtonBase>(name)->getTitleForState(engine::Control::kStateNormal);
  }
  // Tied to the fixture, and so to one test, because a case writes straight into the shared
  // CFGUnit::array.
  testsupport::HeldTable<CFGUnit> heldUnits_;
};

TEST_F(SoldierInfoUITest, TheAttributePageReadsTheUnitRowItsBulletsAndTheSkinInUse) {
  struct Row {
    const char* name;
    int unitType;
    // Changes the packaged row before the screen opens; null leaves the row as it is.
    std::function<void(CFGUnit&)> edit;
    std::vector<std::string> values;  // rich texts 0 to 7
    // 2 is the ground weapon, 1 the air weapon and 0 none. A unit with both starts on 2.
    int weapon;
    // The switch button appears just for the unit that has both bullets.
    bool conversion;
  };
  // Values 0 and 1 are the ground and air attack, so a unit with one bullet shows a dash for the
  // other. Bonuses are stored in hundredths: 150 prints as +1.5 and 7 as +0.07. Production time
  // loses its fraction, so 12,500 ms reads 12 seconds, not 13.
  const Row rows[] = {
      {"ground bullet, bonuses of the skin in use", 22001, nullptr,
       {"60#fdc=9# +1.5#/fdc#", kNone, "6", "450#fdc=9# +0.07#/fdc#", "0.5次/秒", "2.2", "8秒", "2"}, 2, false},
      {"air bullet only", 22002, nullptr, {kNone, "30", "7", "350", "0.83次/秒", "2.4", "8秒", "2"}, 1, false},
      {"both bullets", 21005, nullptr, {"30", "25", "6", "350", "1次/秒", "2", "8秒", "2"}, 2, true},
      {"a range from 2", 22008, nullptr, {"120", kNone, "2-9", "280", "0.33次/秒", "2", "11秒", "3"}, 2, false},
      {"production of 12,500 ms", 22009, [](CFGUnit& row) { row.buildTime = 12500; },
       {"20", kNone, "6", "500", "1次/秒", "2.6", "12秒", "4"}, 2, false},
      {"no bullet", 23005, nullptr, {kNone, kNone, "0", "600", kNone, "3", "10秒", "2"}, 0, false},
  };
  for (const Row& row : rows) {
    // The edit must come before open(), since the page takes its texts from the row when it is
    // shown.
    if (row.edit) {
      for (CFGUnit& unit : CFGUnit::array) {
        if (unit.id == row.unitType) row.edit(unit);
      }
    }
    SoldierInfoUI* view = open(row.unitType, true, true);
    ASSERT_NE(view, nullptr) << row.name;
    // The index into values is unchecked, so each row must list at least kValues strings.
    for (int i = 0; i < SoldierInfoUI::kValues; ++i) EXPECT_EQ(value(i), row.values[i]) << row.name << " value " << i;
    EXPECT_EQ(view->getWeaponIndex(), row.weapon) << row.name;
    EXPECT_EQ(shown("m_pConversionBtn"), row.conversion) << row.name;
    // All rows share one test and the same widget names, so this screen has to be gone before the
    // next row looks them up.
    view->popSelfFromViewStack();
    harness_.step(0.5);
  }
}

TEST_F(SoldierInfoUITest, TheRadarDrawsTheShownWeaponAndTheSwitchTogglesIt) {
  SoldierInfoUI* view = open(21005, true, true);
  ASSERT_NE(view, nullptr);
  // The title's suffix is the index of the weapon shown, here 2 for ground.
  EXPECT_EQ(title("m_pConversionBtn"), lang("BtnConversion_2"));
  // The ground bullet (121): 1, 0.8, 0.5, 0, 0.8 against armour types 1 to 5.
  const auto expectRadar = [&](const std::vector<float>& factors, const char* name) {
    // An ASSERT inside this lambda leaves the lambda alone, not the test. It still keeps the loop
    // below from reading past a list of the wrong size.
    const std::vector<engine::Vec2>& points = view->getRadarPoints();
    ASSERT_EQ(points.size(), 5u) << name;
    // Points run clockwise from the upper left. For the ground bullet, point 0 has k = 1: angle 90
    // + 72 = 162 degrees, radius 85 * 0.8 = 68, so about (-64.7, 21.0). Point 1 has k = 0 and
    // stands straight up at (0, 85).
    const int order[] = {1, 0, 4, 3, 2};  // armour types 2, 1, 5, 4, 3
    for (int i = 0; i < 5; ++i) {
      const int k = order[i];
      const double angle = (90.0 + 72.0 * k) * 3.14159265358979 / 180.0;
      EXPECT_NEAR(points[i].x, 85.0 * factors[k] * std::cos(angle), 1e-3) << name << " point " << i;
      EXPECT_NEAR(points[i].y, 85.0 * factors[k] * std::sin(angle), 1e-3) << name << " point " << i;
    }
    // The chart is a sibling of the radar image, so it is looked up by tag under their common
    // parent.
    engine::Node* holder = harness_.find("m_pRadarImg")->getParent();
    EXPECT_NE(dynamic_cast<engine::DrawNode*>(holder->getChildByTag(SoldierInfoUI::kRadarTag)), nullptr) << name;
  };
  expectRadar({1.0f, 0.8f, 0.5f, 0.0f, 0.8f}, "ground");
  // The label numbers count from 0: number 1 is the second factor, 0.8. Likewise number 3 below is
  // the fourth, 1.5, whose point lies at 127.5, outside the radius of 85 for a factor of 1; it is
  // not clamped.
  EXPECT_EQ(text("m_pArmorEffectNum1"), "80%");
  testsupport::tap(harness_.find("m_pConversionBtn"));
  EXPECT_EQ(view->getWeaponIndex(), 1);
  EXPECT_EQ(title("m_pConversionBtn"), lang("BtnConversion_1"));
  // The air bullet (122): 0.3, 0.3, 0.3, 1.5, 0.2.
  expectRadar({0.3f, 0.3f, 0.3f, 1.5f, 0.2f}, "air");
  EXPECT_EQ(text("m_pArmorEffectNum3"), "150%");
  testsupport::tap(harness_.find("m_pConversionBtn"));
  EXPECT_EQ(view->getWeaponIndex(), 2);
  EXPECT_EQ(title("m_pConversionBtn"), lang("BtnConversion_2"));
  // Each drawing replaces the chart before it.
  engine::Node* holder = harness_.find("m_pRadarImg")->getParent();
  int charts = 0;
  for (engine::Node* child : holder->getChildren()) charts += child->getTag() == SoldierInfoUI::kRadarTag ? 1 : 0;
  EXPECT_EQ(charts, 1);
}

TEST_F(SoldierInfoUITest, ThePositioningPageShowsTheRoleAndTheFirstWordOfEachSpecialty) {
  SoldierInfoUI* view = open(21001, true, false);
  ASSERT_NE(view, nullptr);
  testsupport::tap(harness_.find("m_pPositioningBtn"));
  EXPECT_TRUE(shown("m_pPositioningNode"));
  EXPECT_FALSE(shown("m_pAttributeNode"));
  EXPECT_EQ(text("m_pLocateLabel"), lang("SoldiersLocate_21001"));
  // "特长/廉价 大量/快速/ 灵活 机动": pieces 1 to 3, blanks dropped, first word only.
  EXPECT_EQ(text("m_pSpecialty0"), "廉价");
  EXPECT_EQ(text("m_pSpecialty1"), "快速");
  // This piece begins with a blank, so splitting without dropping empty parts would give an empty
  // first word.
  EXPECT_EQ(text("m_pSpecialty2"), "灵活");
  testsupport::tap(harness_.find("m_pAttributeBtn"));
  EXPECT_TRUE(shown("m_pAttributeNode"));
}

TEST_F(SoldierInfoUITest, EachButtonOpensItsScreenForThisUnit) {
  struct Row {
    const char* name;
    int unitType;
    bool owned;
    const char* button;
    std::function<int()> openedUnit;  // the unit of the screen on top, -1 when it is not the expected one
  };
  // Generic, so one helper serves screens of different types. A null pointer, which means another
  // type is on top, becomes -1 and cannot equal a unit id.
  const auto unitOf = [this](auto* view) { return view ? view->getUnitType() : -1; };
  // The last two rows press the same button: ownership alone decides whether it leads to assembly
  // or to refit. The lambdas run after the tap, so they see the screen it opened.
  const Row rows[] = {
      {"technology tree", 22001, true, "m_pTechTreeBtn", [&] { return unitOf(harness_.top<TechnologyTreeUI>()); }},
      {"story", 22001, true, "m_pStoryBtn", [&] { return unitOf(harness_.top<SoldierStoryUI>()); }},
      {"training camp", 22001, true, "m_pVedioBtn", [&] { return unitOf(harness_.top<HallTrainingCampUI>()); }},
      {"assembly of a drawing", 21002, false, "m_pButton", [&] { return unitOf(harness_.top<SoldierAssembleUI>()); }},
      {"refit of an owned unit", 22001, true, "m_pButton", [&] { return unitOf(harness_.top<SoldierModifiedUI>()); }},
  };
  for (const Row& row : rows) {
    SoldierInfoUI* view = open(row.unitType, true, row.owned);
    ASSERT_NE(view, nullptr) << row.name;
    // Taken with the details already open, so depth + 1 means one new screen on top and the
    // details still below it.
    const size_t depth = stackDepth();
    testsupport::tap(harness_.find(row.button));
    harness_.step(0.5);
    EXPECT_EQ(stackDepth(), depth + 1) << row.name;
    EXPECT_EQ(row.openedUnit(), row.unitType) << row.name;
    // Closes the new screen and the details under it, leaving one panel for the next row. The loop
    // ends only because each pop lowers the stack depth.
    while (stackDepth() > 1) {
      PopUpViewManager::instance(true)->getPanels().back()->getBaseView()->popSelfFromViewStack();
      harness_.step(0.5);
    }
  }
}

TEST_F(SoldierInfoUITest, TheActionButtonFollowsOwnershipTheCallerAndTheUpdateEvents) {
  // A drawing of the flak tank: the assemble button carries the tutorial's name.
  Singleton<HaveSoldierInfo>::singletonClearFunc();
  SoldierInfoUI* view = open(22002, true, false);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->getIsAssemble());
  EXPECT_EQ(title("m_pButton"), lang("BtnAssemble"));
  ASSERT_NE(harness_.find(SoldierInfoUI::kTutorialButtonName), nullptr);
  // The answer must be in place before the tap, because the assembly screen asks for its counts as
  // it opens.
  harness_.reply(SoldierAssembleUI::kCountsRequest, R"({"LS":[]})");
  testsupport::tap(harness_.find(SoldierInfoUI::kTutorialButtonName));
  harness_.step(0.5);
  settle();
  ASSERT_NE(harness_.top<SoldierAssembleUI>(), nullptr);
  EXPECT_NE(harness_.find(SoldierAssembleUI::kTutorialButtonName), nullptr);
  harness_.top<SoldierAssembleUI>()->popSelfFromViewStack();
  harness_.step(0.5);
  view->popSelfFromViewStack();
  harness_.step(0.5);

  // Opened by the drawing-design page: no action button until an update
  // event redraws the unit as owned, with its skin records.
  view = open(22002, false, true);
  ASSERT_NE(view, nullptr);
  // The caller's flag wins over ownership: the unit is passed as owned, yet no button shows.
  EXPECT_FALSE(shown("m_pButton"));
  EXPECT_EQ(harness_.find(SoldierInfoUI::kTutorialButtonName), nullptr);
  // The store is filled before the event goes out, since the redraw takes the ownership from it.
  ownUnits(kUnits);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_Update_Soldier");
  harness_.frame();
  EXPECT_TRUE(shown("m_pButton"));
  EXPECT_FALSE(view->getIsAssemble());
  EXPECT_EQ(title("m_pButton"), lang("BtnModified"));
  EXPECT_EQ(harness_.find(SoldierInfoUI::kTutorialButtonName), nullptr);

  // A unit neither owned nor held as a drawing says where it is won.
  view->popSelfFromViewStack();
  harness_.step(0.5);
  open(22005, true, false);
  EXPECT_FALSE(shown("m_pButton"));
  EXPECT_EQ(text("m_pInstructions"), HaveSoldierInfo::instance(true)->getSoldierSourceStr(22005));
}

}  // namespace
