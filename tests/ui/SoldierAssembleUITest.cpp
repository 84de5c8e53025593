// The unit assembly screen against the loopback game server: the "20001"
// counts in the slots, where a touch on a short item leads, the assembly
// from the "20002" reply through the effect chain to the screen closing, a
// double tap, and a purchase in the buy dialog making the screens re-read.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/CurrencyLabel.h"
#include "engine/label/Label.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGUnitPack.h"
#include "SoldierScreensTest.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"

namespace {

using soldiertest::SoldierScreensTest;

// Packs of the fixture table: four materials (30001 ×5, 30002 ×3, 30003 ×2,
// 40010 ×4; drawing 40003 ×5; vehicle factory), one (30001 ×6; drawing 40004
// ×8; barracks) and none (drawing 40005 ×6; air command).
constexpr int kFourMaterials = 22002;
constexpr int kOneMaterial = 21004;
constexpr int kNoMaterial = 23001;
// The counts match the pack's needs exactly, drawing included, so nothing is short. Tests that
// need the assembly to go through start from this reply.
constexpr const char* kAllOfFour =
    R"({"L":[{"I":40003,"N":5},{"I":30001,"N":5},{"I":30002,"N":3},{"I":30003,"N":2},{"I":40010,"N":4}]})";
// Compared for exact equality with a label's text colour: slotText and drawingText turn a match
// into the trailing "!".
const engine::Color4B kRed{255, 0, 0, 255};
const engine::Color4B kEnough{165, 188, 228, 255};

// Opens the screen and reads it back as text. The helpers look nodes up by name and use the result
// without a null check, so the screen has to be open before any of them is called.
class SoldierAssembleUITest : public SoldierScreensTest {
 protected:
  // The reply is scripted first so that it is waiting when the screen asks, and the unit type is
  // set before the push because the request carries it. The null check is EXPECT plus an early
  // return, since gtest's ASSERT macros only work in functions returning void; callers assert on
  // the result instead.
  SoldierAssembleUI* open(int unitType, const std::string& counts) {
    harness_.reply(SoldierAssembleUI::kCountsRequest, counts);
    SoldierAssembleUI* view = SoldierAssembleUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setUnitType(unitType);
    view->pushSelfToViewStack();
    settle();
    harness_.step(0.5);  // the slide in
    return view;
  }
  // The node that is hidden when a pack has no material for the slot, and the one that moves when
  // the material flies.
  engine::Node* container(int slot) const { return part(slot)->getParent(); }
  EffectsLayer* part(int slot) const {
    return harness_.find<EffectsLayer>("m_pParts" + std::to_string(slot));
  }
  // Tag 3 has to be a Label, otherwise the cast gives null and the callers dereference it.
  engine::Label* countOf(int slot) const { return dynamic_cast<engine::Label*>(part(slot)->getChildByTag(3)); }
  // What a slot shows: "" while its container is hidden, else the count and "!" when red.
  std::string slotText(int slot) const {
    // Visibility is tested before the label is read, so a hidden slot reports "" whatever its
    // label still holds.
    if (!testsupport::isShown(container(slot))) return "";
    engine::Label* count = countOf(slot);
    return count->getString() + (count->getTextColor() == kRed ? "!" : "");
  }
  // The drawing's label is the child with tag 2 and holds the count and the name together, so a
  // short one reads "2/6 飞行兵图纸!". Unlike slotText, this doesn't look at whether the node is shown.
  std::string drawingText() const {
    auto* label = dynamic_cast<engine::Label*>(harness_.find("m_pDrawing")->getChildByTag(2));
    return label->getString() + (label->getTextColor() == kRed ? "!" : "");
  }
  // The "20002" reply of an assembly of the unit.
  void scriptAssembly(int unitType) {
    harness_.reply(SoldierAssembleUI::kAssembleRequest,
                   R"({"L":[{"UT":)" + std::to_string(unitType) + R"(,"LT":1,"USK":0,"SK":[]}],"PA":[]})");
  }
};

struct CountCase {
  const char* name;
  int unitType;
  const char* counts;  // the "data" of "20001"
  std::array<const char*, 4> slots;  // "" hidden; "!" marks red
  const char* drawing;
  // Covers the drawing as well as the materials: a pack without materials is still not enough with
  // 2 of 6 drawings.
  bool allEnough;
};

// The fixture is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class Counts : public SoldierAssembleUITest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, FillTheSlotsFromTheReply) {
  const CountCase& row = GetParam();
  SoldierAssembleUI* view = open(row.unitType, row.counts);
  ASSERT_NE(view, nullptr);
  // slotText returns a std::string, so the comparison is by content and not by the pointer in the
  // row.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(slotText(slot), row.slots[static_cast<size_t>(slot)]) << slot;
  EXPECT_EQ(drawingText(), row.drawing);
  EXPECT_EQ(view->getAllEnough(), row.allEnough);
  if (row.allEnough) {
    // The missing "!" only proves the label isn't red, so the exact colour is checked too. Slot 0
    // is in use in both rows that have enough.
    EXPECT_EQ(countOf(0)->getTextColor(), kEnough);
  }
}

// Each text is held/needed: 3 of 30001 against a need of 5 gives "3/5!", while 7 against 5 shows
// "7/5" uncapped and not red. In laterElementWins the id 30001 comes twice, with 1 and then 6;
// "6/6" shows that the last one replaces the first, as adding them would give 7.
INSTANTIATE_TEST_SUITE_P(
    Slots, Counts,
    ::testing::Values(
        CountCase{"shortMaterialIsRed", kFourMaterials,
                  R"({"L":[{"I":40003,"N":5},{"I":30001,"N":3},{"I":30002,"N":3},{"I":30003,"N":2},{"I":40010,"N":4}]})",
                  {"3/5!", "3/3", "2/2", "4/4"}, "5/5 防空坦克图纸", false},
        CountCase{"equalCountsAreEnough", kFourMaterials, kAllOfFour, {"5/5", "3/3", "2/2", "4/4"},
                  "5/5 防空坦克图纸", true},
        CountCase{"missingIdCountsZero", kFourMaterials, R"({"L":[{"I":40003,"N":9},{"I":30001,"N":7}]})",
                  {"7/5", "0/3!", "0/2!", "0/4!"}, "9/5 防空坦克图纸", false},
        CountCase{"laterElementWins", kOneMaterial, R"({"L":[{"I":30001,"N":1},{"I":40004,"N":8},{"I":30001,"N":6}]})",
                  {"6/6", "", "", ""}, "8/8 心灵控制者图纸", true},
        CountCase{"absentMaterialsHideTheirSlots", kNoMaterial, R"({"L":[{"I":40005,"N":2}]})", {"", "", "", ""},
                  "2/6 飞行兵图纸!", false}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(SoldierAssembleUITest, AReplyWithoutDataKeepsTheCountsAndOnlyTheTutorialUnitNamesItsButton) {
  SoldierAssembleUI* view = open(kFourMaterials, kAllOfFour);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(harness_.find("m_pBtnAssemble")->getName(), SoldierAssembleUI::kTutorialButtonName);
  // replyBody scripts the whole body, here with an empty array where the counts object would be.
  harness_.replyBody(SoldierAssembleUI::kCountsRequest, R"({"status":{"flag":0},"data":[]})");
  harness_.director().getEventDispatcher()->dispatchCustomEvent(SoldierAssembleUI::kUpdateEvent);
  settle();
  // One request from opening and one from the event. Without this check the unchanged "5/5" below
  // could simply mean that nothing was asked again.
  EXPECT_EQ(harness_.callsOf(SoldierAssembleUI::kCountsRequest).size(), 2u);
  EXPECT_EQ(harness_.callsOf(SoldierAssembleUI::kCountsRequest)[1].param, R"({"I":22002})");
  EXPECT_EQ(slotText(0), "5/5");
  EXPECT_TRUE(view->getAllEnough());

  // Nothing here closes the first screen, whose button has the tutorial's name, so the search
  // below starts at the new view and not at the whole scene.
  SoldierAssembleUI* other = open(kOneMaterial, R"({"L":[]})");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(testsupport::find(other, SoldierAssembleUI::kTutorialButtonName), nullptr)
      << "only the tutorial unit's button carries the tutorial's name";
}

// --- Jumps ---

struct JumpCase {
  const char* name;
  int unitType;
  const char* counts;
  const char* touched;
  std::vector<int> tabs;  // handed to the hall's main view; empty: no jump
  // Compared only when a jump is expected; 0 goes with the backpack jump, which carries no
  // drawing.
  int drawingId;
  // The shortage, needed minus held: 5 - 3 = 2 for 30001.
  int buyCount;  // the buy dialog's count; 0: no dialog
};

class Jumps : public SoldierAssembleUITest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, LeadWhereTheShortItemIsFound) {
  const JumpCase& row = GetParam();
  ASSERT_NE(open(row.unitType, row.counts), nullptr);
  testsupport::tap(harness_.find(row.touched));
  harness_.frame();
  if (row.tabs.empty()) {
    EXPECT_TRUE(hall_->jumps.empty());
  } else {
    // Has to be an ASSERT, because the next lines index the first jump.
    ASSERT_EQ(hall_->jumps.size(), 1u);
    EXPECT_EQ(hall_->jumps[0], row.tabs);
    EXPECT_EQ(hall_->drawingIds[0], row.drawingId);
    EXPECT_EQ(harness_.top<soldiertest::HallMainStandIn>(), hall_) << "the jump goes back to the hall's main view";
  }
  auto* dialog = harness_.top<SellItemUI>();
  // The rows without a dialog end here; the checks below need one.
  if (row.buyCount == 0) {
    EXPECT_EQ(dialog, nullptr);
    return;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getTitle(), lang("sellitem2"));
  EXPECT_EQ(dialog->getCount(), row.buyCount);
  // The 3 is the held count of 30001 in kShortOfFour, so a new row with a dialog has to hold 3 of
  // its item as well.
  EXPECT_EQ(harness_.find<engine::Label>("m_pRepertory")->getString(), lang("itemNum") + "3");
  EXPECT_EQ(dialog->getTotal().id, 2) << "priced in crystal";
  // One piece costs 20, so the two missing ones come to 40.
  EXPECT_EQ(dialog->getTotal().amount, row.buyCount * 20);
}

// Against needs of 5, 3, 2 and 4 this is short of 30001 by 2 and of 40010 by 3, while the drawing
// and the two middle slots have enough. One reply thus serves the dialog, the backpack jump and
// the touches that do nothing.
const char* const kShortOfFour =
    R"({"L":[{"I":40003,"N":5},{"I":30001,"N":3},{"I":30002,"N":3},{"I":30003,"N":2},{"I":40010,"N":1}]})";

// The empty list makes every count zero, so the drawing is short. The last tab then follows the
// building: 1 for the vehicle factory, 2 for the air command, 0 for the barracks.
INSTANTIATE_TEST_SUITE_P(
    Slots, Jumps,
    ::testing::Values(
        JumpCase{"drawingOfTheVehicleFactory", kFourMaterials, R"({"L":[]})", "m_pDrawing", {1, 1, 1}, 40003, 0},
        JumpCase{"drawingOfTheAirCommand", kNoMaterial, R"({"L":[]})", "m_pDrawing", {1, 1, 2}, 40005, 0},
        JumpCase{"drawingOfAnotherBuilding", kOneMaterial, R"({"L":[]})", "m_pDrawing", {1, 1, 0}, 40004, 0},
        JumpCase{"enoughDrawingsStay", kFourMaterials, kShortOfFour, "m_pDrawing", {}, 0, 0},
        JumpCase{"shopMaterialOpensTheBuyDialog", kFourMaterials, kShortOfFour, "m_pParts0", {}, 0, 2},
        JumpCase{"backpackMaterialGoesToTheBackpack", kFourMaterials, kShortOfFour, "m_pParts3", {1, 0}, 0, 0},
        JumpCase{"enoughMaterialStays", kFourMaterials, kShortOfFour, "m_pParts1", {}, 0, 0}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// --- The assembly ---

TEST_F(SoldierAssembleUITest, ShortItemsRefuseTheAssemblyWithAToast) {
  ASSERT_NE(open(kFourMaterials, kShortOfFour), nullptr);
  tapAndSettle(harness_.find("m_pBtnAssemble"));
  EXPECT_TRUE(harness_.callsOf(SoldierAssembleUI::kAssembleRequest).empty());
  // The whole list is compared, so a second toast would fail as well.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("SoldierAssembleNotTip")});
}

TEST_F(SoldierAssembleUITest, AnAssemblyFillsTheUnitsPlaysTheChainAndCloses) {
  SoldierAssembleUI* view = open(kFourMaterials, kAllOfFour);
  ASSERT_NE(view, nullptr);
  // Taken with the screen already on the stack, so depth - 1 means that exactly this screen has
  // gone.
  const size_t depth = stackDepth();
  scriptAssembly(kFourMaterials);
  tapAndSettle(harness_.find("m_pBtnAssemble"));
  ASSERT_EQ(harness_.callsOf(SoldierAssembleUI::kAssembleRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SoldierAssembleUI::kAssembleRequest)[0].param, R"({"I":22002})");
  EXPECT_EQ(HaveSoldierInfo::instance(true)->getSoldierItem(kFourMaterials).unitType, kFourMaterials);
  EXPECT_EQ(heard("event_Update_Soldier"), 1);
  EXPECT_TRUE(played("soldierBuild"));
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_pBtnReturn")));
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_assembleBox")));

  // The flight step begins 0.2 s after the reply; the fourth material leaves 0.69 s into it.
  const engine::Vec2 home = container(3)->getPosition();
  // Stops at 0.85 s, 0.04 s before the material leaves at 0.89 s; the 0.06 s step further down
  // carries on to 0.91 s. Longer steps would blur which side of the start is being checked.
  harness_.step(0.2 + 0.69 - 0.04);
  EXPECT_EQ(container(3)->getPosition(), home) << "the last material waits 0.69 s";
  EXPECT_NE(container(0)->getPosition(), home);
  harness_.step(0.06);
  EXPECT_NE(container(3)->getPosition(), home) << "and then flies";

  // The name plate ends the chain; the screen closes 2.3 s after it shows.
  double waited = 0.0;
  // Polls frame by frame so that the closing time is measured from the plate's appearance. The 5 s
  // limit keeps a broken chain from looping forever, and the assertion after it reports that case.
  while (!harness_.find("assembleNamePlate") && waited < 5.0) {
    harness_.frame();
    waited += testsupport::ScreenHarness::kFrameSeconds;
  }
  ASSERT_NE(harness_.find("assembleNamePlate"), nullptr) << "the chain stopped before the name plate";
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_pDrawing"))) << "the flash hides the drawing";
  // 2.2 s is just short of the 2.3 s delay, so the screen must still be there. The next step
  // brings the total to 3.0 s, which leaves 0.7 s for the closing.
  harness_.step(2.2);
  EXPECT_EQ(stackDepth(), depth);
  harness_.step(0.2 + 0.6);
  EXPECT_EQ(stackDepth(), depth - 1) << "the screen closed itself";
  EXPECT_EQ(harness_.top<soldiertest::HallMainStandIn>(), hall_);
}

TEST_F(SoldierAssembleUITest, APackWithoutMaterialsStillEndsTheChainAndCloses) {
  // Six drawings of six are enough, and no material flies, so the chain can't depend on a last
  // flight ending to move on.
  ASSERT_NE(open(kNoMaterial, R"({"L":[{"I":40005,"N":6}]})"), nullptr);
  const size_t depth = stackDepth();
  scriptAssembly(kNoMaterial);
  tapAndSettle(harness_.find("m_pBtnAssemble"));
  harness_.step(6.0);
  EXPECT_EQ(stackDepth(), depth - 1);
  EXPECT_EQ(harness_.top<soldiertest::HallMainStandIn>(), hall_);
}

TEST_F(SoldierAssembleUITest, ADoubleTapAssemblesOnceAndClosesOneScreen) {
  ASSERT_NE(open(kFourMaterials, kAllOfFour), nullptr);
  const size_t depth = stackDepth();
  scriptAssembly(kFourMaterials);
  // Nothing settles between the two taps, so the second one lands before the first assembly has
  // finished.
  testsupport::tap(harness_.find("m_pBtnAssemble"));
  testsupport::tap(harness_.find("m_pBtnAssemble"));
  settle();
  EXPECT_EQ(harness_.callsOf(SoldierAssembleUI::kAssembleRequest).size(), 1u)
      << "the second tap came while the assembly was on its way";
  EXPECT_EQ(heard("event_Update_Soldier"), 1);
  harness_.step(6.0);
  // A second close would leave depth - 2 and take the hall's view away too.
  EXPECT_EQ(stackDepth(), depth - 1) << "one screen closed, the view below it stayed";
  EXPECT_EQ(harness_.top<soldiertest::HallMainStandIn>(), hall_);
}

// --- The buy dialog ---

TEST_F(SoldierAssembleUITest, APurchaseMakesTheAssemblyAndTheRefitScreenReRead) {
  ownUnits(R"({"L":[{"UT":21002,"USK":0,"SK":[]}]})");
  harness_.reply(SoldierModifiedUI::kCountsRequest, R"({"LS":[]})");
  SoldierModifiedUI* refit = SoldierModifiedUI::showUI();
  ASSERT_NE(refit, nullptr);
  refit->setUnitType(21002);
  // The refit screen goes on the stack first and ends up under the assembly, so the test also
  // covers a screen that isn't on top when the purchase happens.
  refit->pushSelfToViewStack();
  settle();
  ASSERT_NE(open(kFourMaterials, kShortOfFour), nullptr);
  tapAndSettle(part(0));
  SellItemUI* dialog = harness_.top<SellItemUI>();
  ASSERT_NE(dialog, nullptr);
  harness_.step(0.5);
  // Enough for the price of 2 × 20 = 40 crystal.
  PlayerInfo::instance(true)->setCrystal(1000);
  harness_.reply(SellItemUI::kBuyRequest, "{}");
  // Replaces the short counts before the purchase, so the re-read it causes finds 5 of 30001 where
  // the first read found 3.
  harness_.reply(SoldierAssembleUI::kCountsRequest, kAllOfFour);
  tapAndSettle(harness_.find("m_sellBtn"));
  ASSERT_EQ(harness_.callsOf(SellItemUI::kBuyRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SellItemUI::kBuyRequest)[0].param, R"({"IID":30001,"N":2})");
  settle();
  harness_.step(0.5);
  EXPECT_EQ(heard("event_Update_SoldierAssemble"), 1);
  EXPECT_EQ(heard("event_Update_SoldierModified"), 1);
  EXPECT_EQ(harness_.callsOf(SoldierAssembleUI::kCountsRequest).size(), 2u) << "the assembly re-read its counts";
  EXPECT_EQ(harness_.callsOf(SoldierModifiedUI::kCountsRequest).size(), 2u) << "the refit screen redrew";
  EXPECT_EQ(slotText(0), "5/5");
  EXPECT_EQ(harness_.top<SoldierAssembleUI>() != nullptr, true) << "the dialog closed";
  EXPECT_TRUE(played("buySuccess"));
}

}  // namespace
