// The unit refit screen, its skin list and its refit rows against the
// loopback game server: what each skin shows, when leaving stores the skin
// ("10406"), and a row's refit ("10405") with its toasts and the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "engine/base/Integer.h"
#include "engine/label/Label.h"
#include "engine/widgets/TableViewCell.h"
#include "SoldierScreensTest.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinList.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"

namespace {

using soldiertest::SoldierScreensTest;

// The literal in unitsWithSkins() and the expected request bodies repeat this id, so they have to
// change together.
constexpr int kUnit = 21002;

// The unit owns the plain look and skins 1 (complete: bonuses 150 and 7),
// 2 (two of three refitted) and 3 (not open for refit); skin 1 is in use
// unless the test says otherwise.
std::string unitsWithSkins(int inUse) {
  // The raw string is split only to insert the skin in use. S marks a refitted attribute, A is its
  // bonus in hundredths, and each IT and IN pair names a material and the amount needed. Skin 2
  // lacks its second attribute, which takes 5 of 30001 and 2 of 40010; the tests that refit or
  // refuse depend on these amounts.
  return R"({"L":[{"UT":21002,"LT":1,"USK":)" + std::to_string(inUse) + R"(,"SK":[
    {"I":1,"CF":1,"AT":[{"I":1,"S":1,"A":150,"IT1":30001,"IN1":2},{"I":2,"S":1,"A":7,"IT1":30002,"IN1":1}]},
    {"I":2,"CF":1,"AT":[{"I":1,"S":1,"A":200,"IT1":30001,"IN1":2},
                        {"I":2,"S":0,"A":300,"IT1":30001,"IN1":5,"IT2":40010,"IN2":2},
                        {"I":3,"S":1,"A":50,"IT1":30002,"IN1":1}]},
    {"I":3,"CF":0,"AT":[{"I":1,"S":0,"A":100,"IT1":30001,"IN1":1}]}]}]})";
}

// The tests drive the real screen: open() stores the units, queues the server's answers and pushes
// the view, select() touches a skin and leave() presses the return button. Results are then read
// from the widgets, the recorded requests, the events heard, the toasts and the unit store.
class SoldierModifiedUITest : public SoldierScreensTest {
 protected:
  // Answers are queued before the push because opening already sends the counts request. The
  // default counts hold 3 of material 30001, too few for the open attribute of skin 2, which needs
  // 5.
  SoldierModifiedUI* open(int inUse, const std::string& counts = R"({"LS":[{"IId":30001,"IN":3},{"IId":40010,"IN":2}]})") {
    ownUnits(unitsWithSkins(inUse));
    harness_.reply(SoldierModifiedUI::kCountsRequest, counts);
    harness_.reply(SoldierModifiedUI::kSkinRequest, "{}");
    SoldierModifiedUI* view = SoldierModifiedUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setUnitType(kUnit);
    view->pushSelfToViewStack();
    settle();
    harness_.step(0.5);
    return view;
  }
  // Touches the list entry of that index.
  void select(SoldierModifiedUI* view, int index) {
    // A missing cell ends select() but not the calling test, which goes on with the old selection.
    engine::TableViewCell* cell = view->getSkinList()->getMainTableView()->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << index;
    testsupport::tap(cell->getChildByTag(ModifiedSkinList::kCellTag));
    harness_.frame();
  }
  bool shown(const std::string& name) const { return testsupport::isShown(harness_.find(name)); }
  bool refitPanelShown() const { return shown("refitPanel"); }
  std::string text(const std::string& name) const { return harness_.find<engine::Label>(name)->getString(); }
  // Rows count from 0 while the attributes count from 1, so row(1) is attribute 2.
  SoldierModifiedItem* row(int i) const {
    return harness_.find<SoldierModifiedItem>("m_pModifiedItem" + std::to_string(i));
  }
  void leave() {
    // The first call waits for the reply to a possible store request, the step for the screen to
    // close.
    tapAndSettle(harness_.find("m_pBtnReturn"));
    harness_.step(0.5);
  }
};

TEST_F(SoldierModifiedUITest, TheFirstReplyFillsTheListOnTheSkinInUse) {
  SoldierModifiedUI* view = open(2);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(harness_.callsOf(SoldierModifiedUI::kCountsRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SoldierModifiedUI::kCountsRequest)[0].param, R"({"PId":7000000001,"IId":[]})");
  std::vector<int> skins;
  for (const auto& entry : view->getSkinList()->getEntries()) skins.push_back(entry.skinId);
  // The list puts the plain look, 0, ahead of the three skins the unit owns. Index and skin id
  // therefore coincide in this fixture, which does not hold for every unit.
  EXPECT_EQ(skins, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(view->getSkinList()->getSelectIndex(), 2);
  EXPECT_EQ(view->getSelectedSkin(), 2);
  EXPECT_TRUE(shown("m_pSoldierImg"));
  EXPECT_TRUE(refitPanelShown());
  // Two of the three attributes of skin 2 are refitted.
  EXPECT_EQ(text("m_pInstructions"), lang("SoldierModifiedUI_Instructions", {"2", "3"}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(testsupport::isShown(row(i))) << i;
}

TEST_F(SoldierModifiedUITest, ACompleteSkinPrintsItsBonusesFromHundredths) {
  SoldierModifiedUI* view = open(1);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(shown("m_pCompleteNode"));
  EXPECT_FALSE(refitPanelShown());
  // 150 hundredths print as 1.5 and 7 as 0.07, without trailing zeros.
  EXPECT_EQ(text("m_pModificationInfo0"), lang("SoldierModifiedEffectName1") + " + 1.5");
  EXPECT_EQ(text("m_pModificationInfo1"), lang("SoldierModifiedEffectName2") + " + 0.07");
  EXPECT_EQ(text("m_pModificationInfo2"), lang("SoldierModifiedEffect0"));
  EXPECT_EQ(text("m_pModificationInfo3"), lang("SoldierModifiedEffect1"));
  // The two bonuses and the two effect texts take the first four lines, so the fifth has to be
  // blank.
  EXPECT_EQ(text("m_pModificationInfo4"), "");
}

// What leaving stores after the skins touched in turn.
struct LeaveCase {
  const char* name;
  int inUse;
  // When empty, the selection made on opening stands.
  std::vector<int> touched;  // list indices, in order
  // Both panels are hidden for the plain look and for a skin not open for refit, so the two flags
  // are not opposites.
  bool refitPanel;           // after the last touch
  bool completePanel;
  const char* stored;        // the "10406" body; "" when nothing is sent
};

class Leaving : public SoldierModifiedUITest, public ::testing::WithParamInterface<LeaveCase> {};

// Touches the skins, checks the panels, then leaves. The screen closes either way; the request,
// the event, the toast and the change in the store come together or not at all.
TEST_P(Leaving, StoresOnlyAUsableSkinThatIsNotInUse) {
  const LeaveCase& c = GetParam();
  SoldierModifiedUI* view = open(c.inUse);
  ASSERT_NE(view, nullptr);
  for (int index : c.touched) select(view, index);
  EXPECT_EQ(refitPanelShown(), c.refitPanel);
  EXPECT_EQ(shown("m_pCompleteNode"), c.completePanel);
  // Measured before leaving, so that depth - 1 means this screen alone was closed.
  const size_t depth = stackDepth();
  leave();
  const auto calls = harness_.callsOf(SoldierModifiedUI::kSkinRequest);
  EXPECT_EQ(stackDepth(), depth - 1) << "the screen closed";
  // Looks at the first character, so stored must be an empty string and not null when nothing is
  // to be sent.
  if (!c.stored[0]) {
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(heard("event_SoldierSkin"), 0);
    return;
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param, c.stored);
  EXPECT_EQ(heard("event_SoldierSkin"), 1);
  // The whole list is compared, so an additional toast fails the case too.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:" + lang("SoldierModifiedUI_tip")});
  EXPECT_NE(HaveSoldierInfo::instance(true)->getSoldierItem(kUnit).valueUSK, c.inUse) << "the store took the skin";
}

// Only the last selection counts: after {1, 3} nothing is sent, although skin 1 could have been
// stored. With the unknown skin 9 in use the list falls back to the plain look, and since 0
// differs from 9, leaving stores 0 without a touch. GoogleTest needs the case names to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Skins, Leaving,
    ::testing::Values(
        LeaveCase{"completeSkinInUseSendsNothing", 1, {}, false, true, ""},
        LeaveCase{"anotherCompleteSkinIsStored", 2, {1}, false, true, R"({"UT":21002,"SK":1})"},
        LeaveCase{"skinInProgressIsNotStored", 1, {2}, true, false, ""},
        LeaveCase{"closedSkinAfterACompleteOneSendsNothing", 2, {1, 3}, false, false, ""},
        LeaveCase{"closedSkinShowsNothingOfTheRefit", 1, {3}, false, false, ""},
        LeaveCase{"thePlainLookIsStorable", 1, {0}, false, false, R"({"UT":21002,"SK":0})"},
        LeaveCase{"anUnknownSkinInUseShowsThePlainLook", 9, {}, false, false, R"({"UT":21002,"SK":0})"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(SoldierModifiedUITest, LeavingStoresTheSkinOnceAtATimeAndMayBeTriedAgainAfterARefusal) {
  SoldierModifiedUI* view = open(2);
  ASSERT_NE(view, nullptr);
  select(view, 1);
  const size_t depth = stackDepth();
  // A whole body is given here so that its status can carry the refusal; the accepted answer
  // further down replaces it.
  harness_.replyBody(SoldierModifiedUI::kSkinRequest, R"({"status":{"flag":2,"content":"busy"}})");
  // Nothing is pumped between the two taps, so the second one finds the first request still
  // unanswered.
  testsupport::tap(harness_.find("m_pBtnReturn"));
  testsupport::tap(harness_.find("m_pBtnReturn"));
  settle();
  EXPECT_EQ(harness_.callsOf(SoldierModifiedUI::kSkinRequest).size(), 1u) << "the second press came while one was on its way";
  EXPECT_EQ(stackDepth(), depth) << "a refusal keeps the screen open";
  EXPECT_EQ(heard("event_SoldierSkin"), 0);

  harness_.reply(SoldierModifiedUI::kSkinRequest, "{}");
  testsupport::tap(harness_.find("m_pBtnReturn"));
  testsupport::tap(harness_.find("m_pBtnReturn"));
  settle();
  harness_.step(0.5);
  // The total covers both rounds: one refused request and one accepted.
  EXPECT_EQ(harness_.callsOf(SoldierModifiedUI::kSkinRequest).size(), 2u) << "after the refusal the skin is sent again, once";
  EXPECT_EQ(heard("event_SoldierSkin"), 1);
  const std::vector<std::string> toasts = testsupport::toastTexts();
  // Toasts from the refusal may be in the list as well, so just the success text is counted.
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "N:" + lang("SoldierModifiedUI_tip")), 1);
  EXPECT_EQ(stackDepth(), depth - 1);
}

TEST_F(SoldierModifiedUITest, LaterRepliesKeepTheSelectionAndRedrawIt) {
  SoldierModifiedUI* view = open(1);
  ASSERT_NE(view, nullptr);
  // Skin 1 is in use, so a reply that went back to the skin in use would show as index 1 below.
  select(view, 2);
  harness_.reply(SoldierModifiedUI::kCountsRequest, R"({"LS":[{"IId":30001,"IN":9},{"IId":40010,"IN":2}]})");
  // The event makes the screen ask for its counts again, and the answer now holds 9 of material
  // 30001.
  harness_.director().getEventDispatcher()->dispatchCustomEvent(SoldierModifiedUI::kUpdateEvent);
  settle();
  EXPECT_EQ(view->getSkinList()->getSelectIndex(), 2);
  auto* slot = testsupport::find<EffectsLayer>(row(1), "m_pItemOne");
  ASSERT_NE(slot, nullptr);
  // The label reads owned/needed: 9 in stock against the 5 this attribute takes.
  EXPECT_EQ(dynamic_cast<engine::Label*>(slot->getChildByTag(3))->getString(), "9/5");
}

// --- The skin list on its own ---

TEST_F(SoldierModifiedUITest, EachFillReportsItsSelectionOnce) {
  // The ids have gaps on purpose: the entries are 0, 2 and 4, so skin 4 sits at index 2 and an
  // index reported in place of an id would be noticed. The second unit has no skins and names one
  // in use that its list lacks.
  ownUnits(R"({"L":[{"UT":21002,"USK":4,"SK":[{"I":2,"CF":1,"AT":[]},{"I":4,"CF":0,"AT":[]}]},{"UT":23001,"USK":7,"SK":[]}]})");
  ModifiedSkinList* list = ModifiedSkinList::create();
  list->initTableView(engine::Size(1080, 300), engine::ScrollView::Direction::Horizontal,
                      engine::TableView::VerticalFillOrder::TopDown, nullptr);
  list->setDefaultCellSize(engine::Size(216, 291));
  std::vector<int> reports;
  // The selection arrives as an Integer holding the skin id; null or another type is recorded as
  // -1, which no expectation contains.
  list->setCallback([&reports](engine::Object* skin) {
    reports.push_back(dynamic_cast<engine::Integer*>(skin) ? static_cast<engine::Integer*>(skin)->getValue() : -1);
  });
  harness_.scene()->addChild(list);
  list->assignmentList(21002);
  EXPECT_EQ(list->getSelectIndex(), 2);
  EXPECT_EQ(reports, std::vector<int>{4});
  // A refill must report even when nothing changed, so a listener hears of every fill.
  list->assignmentList(21002);
  EXPECT_EQ(reports, (std::vector<int>{4, 4})) << "the same data selects the same entry again";
  list->assignmentList(23001);
  ASSERT_EQ(list->getEntries().size(), 1u) << "a unit without skins shows the plain look only";
  EXPECT_EQ(list->getSelectIndex(), 0) << "an unknown skin in use selects the plain look";
  EXPECT_EQ(reports, (std::vector<int>{4, 4, 0}));
  harness_.frame();
}

// --- A refit row ---

TEST_F(SoldierModifiedUITest, ARefitSendsTheRowsKeysStoresTheStateAndTellsTheScreen) {
  // Exactly the 5 and 2 that the attribute needs, so the refit is allowed with nothing to spare.
  SoldierModifiedUI* view = open(2, R"({"LS":[{"IId":30001,"IN":5},{"IId":40010,"IN":2}]})");
  ASSERT_NE(view, nullptr);
  harness_.reply(SoldierModifiedItem::kRefitRequest, "{}");
  tapAndSettle(testsupport::find(row(1), "m_pBtnModified"));
  const auto calls = harness_.callsOf(SoldierModifiedItem::kRefitRequest);
  ASSERT_EQ(calls.size(), 1u);
  // AI is the attribute's number counted from 1; the store below holds the same attribute at index
  // 1, counted from 0.
  EXPECT_EQ(calls[0].param, R"({"UT":21002,"AI":2,"SK":2})");
  EXPECT_EQ(HaveSoldierInfo::instance(true)->getModifiedInfo(kUnit, 2).attributes[1].valueS, 1);
  EXPECT_EQ(heard("event_Update_SoldierModified"), 1);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:" + lang("AttributeUpgradeTip")});
  settle();
  // One request came from opening the screen, the second from the refit.
  EXPECT_EQ(harness_.callsOf(SoldierModifiedUI::kCountsRequest).size(), 2u) << "the screen re-read its counts";
  // Attributes 1 and 3 were refitted already, so this one makes three of three and the panel
  // changes.
  EXPECT_TRUE(shown("m_pCompleteNode")) << "the last attribute completed the skin";
}

// A second press on a row's refit button, before its reply or after it but
// before the screen has redrawn the row from the counts it asks again.
struct SecondRefitCase {
  const char* name;
  // False sends the second press while the refit request is open. True waits until the reply has
  // been handled but the counts are still held back.
  bool afterTheReply;
};

class SecondRefit : public SoldierModifiedUITest, public ::testing::WithParamInterface<SecondRefitCase> {};

// Both cases must end alike: one request, one event and one toast, however the two presses fall
// around the reply.
TEST_P(SecondRefit, RefitsTheAttributeOnce) {
  SoldierModifiedUI* view = open(2, R"({"LS":[{"IId":30001,"IN":5},{"IId":40010,"IN":2}]})");
  ASSERT_NE(view, nullptr);
  harness_.reply(SoldierModifiedItem::kRefitRequest, "{}");
  // The counts the refit makes the screen ask for come late: the row still shows its button.
  harness_.game().holdAnswers(SoldierModifiedUI::kCountsRequest, std::chrono::milliseconds(10000));
  // Kept for both presses, so the second hits the very button the first one did.
  engine::Node* button = testsupport::find(row(1), "m_pBtnModified");
  testsupport::tap(button);
  if (GetParam().afterTheReply) {
    ASSERT_TRUE(harness_.pump([this] { return heard("event_Update_SoldierModified") == 1; }));
    harness_.frame();
    // Without this check the second tap could land on a hidden button and the case would pass
    // without testing anything.
    ASSERT_TRUE(testsupport::isShown(button));
  }
  testsupport::tap(button);
  // Accepts more than one event, so that a duplicate refit reaches the exact counts below instead
  // of timing out here.
  ASSERT_TRUE(harness_.pump([this] { return heard("event_Update_SoldierModified") >= 1; }));
  harness_.frame();
  // Lets the late counts through; the row and the panel are redrawn only after that, and the last
  // check needs it.
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(harness_.callsOf(SoldierModifiedItem::kRefitRequest).size(), 1u);
  EXPECT_EQ(heard("event_Update_SoldierModified"), 1);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:" + lang("AttributeUpgradeTip")});
  EXPECT_TRUE(shown("m_pCompleteNode"));
}

INSTANTIATE_TEST_SUITE_P(Presses, SecondRefit,
                         ::testing::Values(SecondRefitCase{"beforeTheReply", false},
                                           SecondRefitCase{"afterTheReplyBeforeTheRedraw", true}),
                         [](const ::testing::TestParamInfo<SecondRefitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SoldierModifiedUITest, ShortMaterialsRefuseTheRefitAndLeadToTheirShop) {
  // The first material is short, 3 of 5, while the second is just enough, 2 of 2. The row needs
  // both.
  SoldierModifiedUI* view = open(2, R"({"LS":[{"IId":30001,"IN":3},{"IId":40010,"IN":2}]})");
  ASSERT_NE(view, nullptr);
  SoldierModifiedItem* refit = row(1);
  EXPECT_FALSE(refit->getMaterialsEnough());
  auto* one = testsupport::find<EffectsLayer>(refit, "m_pItemOne");
  auto* two = testsupport::find<EffectsLayer>(refit, "m_pItemTwo");
  EXPECT_EQ(dynamic_cast<engine::Label*>(one->getChildByTag(3))->getString(), "3/5");
  EXPECT_EQ(dynamic_cast<engine::Label*>(two->getChildByTag(3))->getString(), "2/2");
  EXPECT_EQ(text("m_pEffect").empty(), false);
  tapAndSettle(testsupport::find(refit, "m_pBtnModified"));
  EXPECT_TRUE(harness_.callsOf(SoldierModifiedItem::kRefitRequest).empty());
  // The refusal happens before anything is sent: a toast with the prefix "E:" and no request.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("SoldierUpgradeNotTip")});
  // The sufficient material is tapped first, while no shop is open, so the check for none on top
  // means something.
  testsupport::tap(two);
  harness_.frame();
  EXPECT_EQ(harness_.top<SellItemUI>(), nullptr) << "enough of the second material";
  testsupport::tap(one);
  harness_.frame();
  ASSERT_NE(harness_.top<SellItemUI>(), nullptr);
  // The shop opens with the shortage already filled in: 5 needed less 3 owned is 2.
  EXPECT_EQ(harness_.top<SellItemUI>()->getCount(), 2);

  // A refitted attribute keeps its icons and bonus but hides the button and counts.
  SoldierModifiedItem* done = row(0);
  EXPECT_FALSE(testsupport::isShown(testsupport::find(done, "m_pBtnModified")));
  EXPECT_TRUE(testsupport::isShown(testsupport::find(done, "m_pComplete")));
  auto* doneSlot = testsupport::find<EffectsLayer>(done, "m_pItemOne");
  EXPECT_FALSE(testsupport::isShown(doneSlot->getChildByTag(3)));
  EXPECT_FALSE(testsupport::isShown(testsupport::find(done, "m_pItemTwo"))) << "no second material";
  // 200 hundredths print as a whole number, with no decimals.
  EXPECT_EQ(testsupport::find<engine::Label>(done, "m_pEffect")->getString(), "+2");
}

}  // namespace
