// The race course driven through the shared screen harness against the
// loopback game server: its four tabs and their pages made once; the group
// stage's entrants, zone buttons, drop list and first request; the finals'
// empty tip and round choice; the battle rows' score, marks, time and
// playback link, also when a row is recycled, and the link into the video
// screen's recorded list; the two top-ten lists; and the rules panel's
// layout from the bottom up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextNode.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/NumberLabel.h"
#include "Common/component/TabView.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LanguageManager.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionRaceCourseUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoPages.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseChildUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseWaitingListUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RulesOfCompetitionUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

using testsupport::find;
using testsupport::tap;

std::string text(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

// The comma goes in front of every object but the first, so entrants(2) gives
// [{"NN":"e1"},{"NN":"e2"}]. entrants(0) gives "[]", which is not an empty string: groupData then
// still writes "PL", with an empty array, where "" leaves the key out. The group stage test has a
// case for each.
std::string entrants(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + std::string(R"({"NN":"e)") + std::to_string(i) + "\"}";
  return "[" + list + "]";
}
// One battle of a reply; an empty `score` leaves "P" out.
std::string battle(int id, const std::string& score, int win, int video, const std::string& time = "20:00") {
  // Side A has four names, the second one empty, and side B has one, so a single battle covers an
  // empty name, a missing name and a name too many. The id, winner and recording go in as bare
  // numbers, the time and score as strings.
  std::string row = R"({"SId":)" + std::to_string(id) + R"(,"W":)" + std::to_string(win) + R"(,"L":)" +
                    std::to_string(video) + R"(,"T":")" + time + R"(","A":[{"NN":"a1"},{"NN":""},{"NN":"a3"},{"NN":"a4"}],"B":[{"NN":"b1"}])";
  if (!score.empty()) row += R"(,"P":")" + score + "\"";
  return row + "}";
}
// Gives just the "data" part of a reply; a test that needs whole bodies wraps it in a status
// itself. `battles` is put between the brackets as it stands, so "" makes an empty "BL" array.
std::string groupData(int now, int most, const std::string& battles, const std::string& list = "") {
  return R"({"MaxZId":)" + std::to_string(most) + R"(,"NowZId":)" + std::to_string(now) + R"(,"BL":[)" + battles + "]" +
         (list.empty() ? "" : R"(,"PL":)" + list) + "}";
}
// The same shape with round keys in place of the zone keys. "Last" is left out, not sent as 0,
// when `last` is false, so the rows are also checked without the key.
std::string finalsData(int now, int most, const std::string& battles, bool last = false) {
  return R"({"MaxRId":)" + std::to_string(most) + R"(,"NowRId":)" + std::to_string(now) + R"(,"BL":[)" + battles + "]" +
         (last ? R"(,"Last":1)" : "") + "}";
}

class RaceCourseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded before any screen opens: the screens' labels and the expected strings from text()
    // must come from the same language table.
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    harness_.openScreenScene();
  }
  void TearDown() override {
    // The views are taken down here, while harness_ still exists; as a member it is destroyed only
    // after TearDown has returned.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
  }
  void settle() { harness_.settle(); }
  CompetitionRaceCourseUI* open() {
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded with
    // EXPECT and passed on as null; each caller ends its own test with ASSERT_NE.
    CompetitionRaceCourseUI* screen = CompetitionRaceCourseUI::showUI();
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    settle();
    return screen;
  }
  template <class Page>
  static Page* page(CompetitionRaceCourseUI* screen, int tab) {
    // The cast gives null both for a tab whose page is not made yet and for a page of another
    // class, so one ASSERT_NE on the result checks both.
    return dynamic_cast<Page*>(screen->getTabView()->getPage(tab));
  }
  void select(CompetitionRaceCourseUI* screen, int tab) {
    // A failed ASSERT leaves only this helper, with the test marked as failed; the calling test
    // runs on.
    ASSERT_TRUE(tap(screen->getTabButton(tab)));
    settle();
  }
  std::vector<std::string> bodies(const char* func) const {
    // The parameters of every call of `func` so far, oldest first. Nothing here resets the record
    // between the cases of a loop, so a looping test compares with the count it took before its
    // action.
    std::vector<std::string> out;
    for (const auto& call : harness_.callsOf(func)) out.push_back(call.param);
    return out;
  }
  // The row showing index `index` of the page's list; null when none.
  static RaceCourseChildCell* row(RaceCourseBrowser* shown, int index) {
    engine::Node* container = shown->getRaceList()->getContainer();
    for (engine::Node* child : container->getChildren()) {
      auto* cell = dynamic_cast<RaceCourseChildCell*>(child);
      // The visibility check passes over a cell that still carries the wanted index but is hidden
      // at the moment.
      if (cell && cell->getIndex() == index && cell->isVisible()) return cell;
    }
    return nullptr;
  }
  // Picks the drop-down's entry showing `entry`, and waits for what it asks.
  bool choose(DropListButton* drop, const std::string& entry) {
    // The result is kept before the wait, so what is returned tells whether the entry could be
    // picked and not how its request ended.
    const bool chosen = harness_.chooseInDropList(drop, entry);
    settle();
    return chosen;
  }

  // gtest builds a new fixture for each test, so the replies and the record of calls start afresh
  // with this member.
  testsupport::ScreenHarness harness_;
};

TEST_F(RaceCourseTest, OpeningAsksOnlyTheGroupStageAndEachPageIsMadeOnceAndAsksOnEverySelection) {
  // The answers name zone 2 and round 1, while a first request asks for 0. That difference lets
  // the second visit show that a page asks for the id its reply gave and not for 0 again.
  harness_.reply(RaceCourseChildUI::kRequest, groupData(2, 3, battle(1, "", 0, 0)));
  harness_.reply(FinalsRaceCourseChildUI::kRequest, finalsData(1, 2, battle(9, "", 0, 0)));
  harness_.reply(RaceCourseWaitingListUI::kFirstRequest, R"({"L":[]})");
  harness_.reply(RaceCourseWaitingListUI::kSecondRequest, R"({"L":[]})");
  CompetitionRaceCourseUI* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(bodies("40103"), (std::vector<std::string>{R"({"ZId":0})"}));
  for (const char* other : {"40104", "40105", "40106"}) EXPECT_TRUE(bodies(other).empty()) << other;
  // A null page here shows that a tab's page is made on its first selection and not together with
  // the screen.
  for (int tab : {1, 2, 3}) EXPECT_EQ(screen->getTabView()->getPage(tab), nullptr) << tab;
  RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
  ASSERT_NE(group, nullptr);

  select(screen, CompetitionRaceCourseUI::kFinalsTab);
  EXPECT_EQ(bodies("40105"), (std::vector<std::string>{R"({"RId":0})"}));
  FinalsRaceCourseChildUI* finals = page<FinalsRaceCourseChildUI>(screen, 2);
  ASSERT_NE(finals, nullptr);
  select(screen, CompetitionRaceCourseUI::kFirstListTab);
  select(screen, CompetitionRaceCourseUI::kSecondListTab);
  // Both lists send the same parameter, ten places, and differ in the request code alone. The
  // alternate type checked below shows that tab 3 holds the second list.
  EXPECT_EQ(bodies("40104"), (std::vector<std::string>{R"({"PC":10})"}));
  EXPECT_EQ(bodies("40106"), (std::vector<std::string>{R"({"PC":10})"}));
  EXPECT_EQ(page<RaceCourseWaitingListUI>(screen, 3)->getAlternateType(), 2);

  // Coming back asks for what was shown last, on the same pages.
  select(screen, CompetitionRaceCourseUI::kGroupTab);
  select(screen, CompetitionRaceCourseUI::kFinalsTab);
  select(screen, CompetitionRaceCourseUI::kFirstListTab);
  // The group page asked for 0 and was told "NowZId" 2, so it now asks for 2; the finals asked for
  // 0, were told "NowRId" 1 and now ask for 1.
  EXPECT_EQ(bodies("40103"), (std::vector<std::string>{R"({"ZId":0})", R"({"ZId":2})"}));
  EXPECT_EQ(bodies("40105"), (std::vector<std::string>{R"({"RId":0})", R"({"RId":1})"}));
  EXPECT_EQ(bodies("40104").size(), 2u);
  // The same pointers as on the first visit: selecting a tab again reuses its page.
  EXPECT_EQ(page<RaceCourseChildUI>(screen, 0), group);
  EXPECT_EQ(page<FinalsRaceCourseChildUI>(screen, 2), finals);
}

TEST_F(RaceCourseTest, TheGroupStageShowsTwelveEntrantPlacesWithTheSelectingTextAfterFewerThanEleven) {
  struct Case {
    const char* name;
    std::string list;  // "" for no "PL"
    int named;
    int selectingAt;  // 0 for none
  };
  // The counts lie around the two limits. Five names put the selecting text at place 6; eleven
  // leave place 12 blank without the text; of fourteen only the first twelve are shown. A missing
  // list and an empty one both put the text at place 1.
  const std::vector<Case> cases = {
      {"no list", "", 0, 1}, {"none", entrants(0), 0, 1},  {"five", entrants(5), 5, 6},
      {"eleven", entrants(11), 11, 0}, {"twelve", entrants(12), 12, 0}, {"fourteen", entrants(14), 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply(RaceCourseChildUI::kRequest, groupData(1, 2, "", c.list));
    CompetitionRaceCourseUI* screen = open();
    ASSERT_NE(screen, nullptr);
    RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
    ASSERT_NE(group, nullptr);
    for (int place = 1; place <= 12; ++place) {
      // Stays empty for a place that is neither named nor the selecting one. With five entrants,
      // places 1 to 5 expect e1 to e5, place 6 the text and places 7 to 12 nothing.
      std::string expected;
      if (place <= c.named) expected = "e" + std::to_string(place);
      if (place == c.selectingAt) expected = text("CompetitionRaceCourseUI_selecting");
      EXPECT_EQ(find<engine::Label>(group, "m_entryName" + std::to_string(place))->getString(), expected) << place;
    }
    // Each case opens a screen of its own, so the one just checked must be off the stack before
    // the next round.
    PopUpViewManager::instance(true)->removeAllViews();
  }
}

TEST_F(RaceCourseTest, TheZoneButtonsStopAtTheFirstAndLastZoneAndTheDropListAsksTheZoneChosen) {
  struct Case {
    const char* name;
    int now;
    int most;
    bool previous;
    bool next;
    std::string previousBody;  // what the previous button asks
  };
  // The previous button is off at zone 1 and the next button is off where the current zone equals
  // the last. With 0 of 0 the first condition does not hold, so previous stays enabled, and its
  // press asks for zone 0, not for a negative one.
  const std::vector<Case> cases = {
      {"first of three", 1, 3, false, true, ""},
      {"last of three", 3, 3, true, false, R"({"ZId":2})"},
      {"only zone", 1, 1, false, false, ""},
      {"no zones", 0, 0, true, false, R"({"ZId":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply(RaceCourseChildUI::kRequest, groupData(c.now, c.most, battle(1, "", 0, 0)));
    CompetitionRaceCourseUI* screen = open();
    ASSERT_NE(screen, nullptr);
    RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(testsupport::isShown(group->getPreviousButton()));
    EXPECT_EQ(group->getPreviousButton()->isEnabled(), c.previous);
    EXPECT_EQ(group->getNextButton()->isEnabled(), c.next);
    EXPECT_EQ(find<engine::Label>(group, "m_raceDescription")->getString(),
              text("CompetitionRaceCourseUI_raceDescription1", {std::to_string(c.now)}));
    if (c.previous) {
      // The opening of this case and the cases before it have asked too, so the press is measured
      // as one more than the count at this point.
      const size_t before = bodies("40103").size();
      ASSERT_TRUE(tap(group->getPreviousButton()));
      settle();
      ASSERT_EQ(bodies("40103").size(), before + 1);
      EXPECT_EQ(bodies("40103").back(), c.previousBody);
    }
    PopUpViewManager::instance(true)->removeAllViews();
  }
  // The drop list holds one entry per zone; entry 2 asks for zone 3 and is
  // then the one selected, without a second request.
  harness_.reply(RaceCourseChildUI::kRequest, groupData(1, 3, battle(1, "", 0, 0)));
  CompetitionRaceCourseUI* screen = open();
  ASSERT_NE(screen, nullptr);
  RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
  DropListButton* drop = group->getDropList();
  ASSERT_NE(drop, nullptr);
  // Counted after the screen's own first request, so that the choice below must account for
  // exactly one more.
  const size_t asked = bodies("40103").size();
  // Set only now, after the opening was answered with zone 1, and before the choice, because
  // choose() waits for the answer. It names zone 3, the zone the chosen entry stands for.
  harness_.reply(RaceCourseChildUI::kRequest, groupData(3, 3, battle(1, "", 0, 0)));
  ASSERT_TRUE(choose(drop, text("CompetitionRaceCourseUI_dropListTitle1", {"3"})));
  EXPECT_EQ(bodies("40103").back(), R"({"ZId":3})");
  // The reply for zone 3 updates the drop list in place: the pointer taken before the choice must
  // still be the page's own.
  EXPECT_EQ(group->getDropList(), drop);
  EXPECT_EQ(group->getShownId(), 3);
  EXPECT_EQ(bodies("40103").size(), asked + 1);
}

TEST_F(RaceCourseTest, AZoneWithFewerThanThreeBattlesIsFilledWithEmptyRowsButTheFinalsShowTheEmptyTip) {
  harness_.reply(RaceCourseChildUI::kRequest, groupData(1, 1, battle(4, "", 0, 0)));
  CompetitionRaceCourseUI* screen = open();
  ASSERT_NE(screen, nullptr);
  RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
  // One battle came in the reply, so two fillers are added to reach three rows. Index 0 keeps the
  // group stage's type 3, while the fillers at 1 and 2 carry type 1.
  ASSERT_EQ(group->getInfoList().size(), 3u);
  EXPECT_EQ(group->getInfoList()[0].competitionType, 3);
  const std::string noBody = text("CompetitionRaceCourseUI_noBody");
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(group->getInfoList()[i].competitionType, 1);
    RaceCourseChildCell* filler = row(group, static_cast<int>(i));
    ASSERT_NE(filler, nullptr);
    EXPECT_TRUE(testsupport::isShown(filler->getVsLogo()));
    EXPECT_EQ(find<engine::Label>(filler, "m_playerNick1")->getString(), noBody);
  }
  // A real row keeps the no-body text where its name is empty or missing.
  RaceCourseChildCell* first = row(group, 0);
  ASSERT_NE(first, nullptr);
  // Label 2 belongs to the empty second name of side A, label 5 to the second name side B does not
  // have. Label 4 shows "b1", so side B starts there and the fourth name of side A does not run
  // over into it.
  EXPECT_EQ(find<engine::Label>(first, "m_playerNick2")->getString(), noBody);
  EXPECT_EQ(find<engine::Label>(first, "m_playerNick5")->getString(), noBody);
  EXPECT_EQ(find<engine::Label>(first, "m_playerNick4")->getString(), "b1");

  // The bodies are handed out in order: the selection of the tab gets the round without battles,
  // the choice in the drop list gets the one with a battle.
  harness_.replyBodies(FinalsRaceCourseChildUI::kRequest,
                       {R"({"status":{"flag":0},"data":)" + finalsData(1, 2, "") + "}",
                        R"({"status":{"flag":0},"data":)" + finalsData(2, 2, battle(8, "2:0", 1, 0)) + "}"});
  select(screen, CompetitionRaceCourseUI::kFinalsTab);
  FinalsRaceCourseChildUI* finals = page<FinalsRaceCourseChildUI>(screen, 2);
  ASSERT_NE(finals, nullptr);
  EXPECT_TRUE(finals->getInfoList().empty());
  EXPECT_TRUE(testsupport::isShown(finals->getNullTip()));
  // Round entry 0 asks for round 1; the reply with rows hides the tip.
  ASSERT_TRUE(choose(finals->getDropList(), text("CompetitionRaceCourseUI_dropListTitle2", {"1"})));
  // Round 1 was already the one shown, yet choosing its entry asks again.
  EXPECT_EQ(bodies("40105").back(), R"({"RId":1})");
  // One battle makes one row: the finals are not filled up to three as the group stage is.
  EXPECT_EQ(finals->getInfoList().size(), 1u);
  EXPECT_FALSE(testsupport::isShown(finals->getNullTip()));
}

TEST_F(RaceCourseTest, ARowShowsTheScoreAndTheWinnersMarkOrTheVersusMarkAndTimeAndTheLinkOfARecording) {
  struct Case {
    const char* name;
    std::string score;
    int win;
    bool last;
    int video;
    bool mark;
    float markFromCentre;
    bool time;
    bool link;
  };
  // The mark needs both a score and a winner: with "1:1" and winner 0 there is none, and without a
  // score a winner of 2 is ignored. The time needs the absence of both a score and a recording.
  // The link depends on the recording alone, whether or not a score is there.
  const std::vector<Case> cases = {
      {"side B won", "2:1", 2, false, 0, true, 80.0f, false, false},
      {"side A won", "2:1", 1, false, 0, true, -80.0f, false, false},
      {"no winner", "1:1", 0, false, 0, false, 0.0f, false, false},
      {"last round", "2:0", 2, true, 1, true, 80.0f, false, true},
      {"not played", "", 2, false, 0, false, 0.0f, true, false},
      {"not played, recorded", "", 0, false, 1, false, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply(FinalsRaceCourseChildUI::kRequest, finalsData(1, 1, battle(5, c.score, c.win, c.video), c.last));
    CompetitionRaceCourseUI* screen = open();
    ASSERT_NE(screen, nullptr);
    select(screen, CompetitionRaceCourseUI::kFinalsTab);
    RaceCourseChildCell* cell = row(page<FinalsRaceCourseChildUI>(screen, 2), 0);
    ASSERT_NE(cell, nullptr);
    // The versus mark and the score share the row by turns: exactly one of them is shown.
    EXPECT_EQ(testsupport::isShown(cell->getVsLogo()), c.score.empty());
    EXPECT_EQ(testsupport::isShown(cell->getScoreLabel()), !c.score.empty());
    EXPECT_EQ(testsupport::isShown(cell->getWinLogo()), c.mark);
    if (c.mark) {
      // Measured from the middle of the row, so the expectation does not depend on the row's
      // width: 80 to the right for side B, 80 to the left for side A. Rows without a mark have no
      // meaningful position and are skipped.
      EXPECT_FLOAT_EQ(cell->getWinLogo()->getPositionX() - cell->getContentSize().width * 0.5f, c.markFromCentre);
    }
    // Checked for hidden marks as well: the frame follows "Last" alone, whatever the score and
    // winner are.
    EXPECT_EQ(cell->getWinFrame(), c.last ? RaceCourseChildCell::kWinMark : RaceCourseChildCell::kAdvanceMark);
    EXPECT_EQ(testsupport::isShown(cell->getBattleTime()), c.time);
    if (c.time) {
      EXPECT_EQ(cell->getBattleTime()->getString(), "20:00");
    }
    // A row without a recording has no pressable entry at all in its link text.
    EXPECT_EQ(cell->getPlaybackLink()->getHotEntries().empty(), !c.link);
    PopUpViewManager::instance(true)->removeAllViews();
  }
}

TEST_F(RaceCourseTest, ARecycledRowKeepsNoLinkNorMarkOfTheRowItShowedBefore) {
  // The first zone's row has a score, a winner and a recording, the second zone's row none of
  // them, so everything the first one showed has to be taken back.
  harness_.replyBodies(RaceCourseChildUI::kRequest,
                       {R"({"status":{"flag":0},"data":)" + groupData(1, 2, battle(1, "2:1", 2, 1)) + "}",
                        R"({"status":{"flag":0},"data":)" + groupData(2, 2, battle(2, "", 0, 0)) + "}"});
  CompetitionRaceCourseUI* screen = open();
  ASSERT_NE(screen, nullptr);
  RaceCourseChildUI* group = page<RaceCourseChildUI>(screen, 0);
  RaceCourseChildCell* linked = row(group, 0);
  ASSERT_NE(linked, nullptr);
  // These two must hold first; if the link and the mark had not been there, their absence at the
  // end would prove nothing.
  ASSERT_FALSE(linked->getPlaybackLink()->getHotEntries().empty());
  ASSERT_TRUE(testsupport::isShown(linked->getWinLogo()));
  ASSERT_TRUE(tap(group->getNextButton()));
  settle();
  ASSERT_EQ(bodies("40103"), (std::vector<std::string>{R"({"ZId":0})", R"({"ZId":2})"}));
  RaceCourseChildCell* again = row(group, 0);
  ASSERT_NE(again, nullptr);
  // The cell must be the very same object. A newly made cell would have no link or mark anyway,
  // and the checks below would not test the clearing.
  EXPECT_EQ(again, linked);
  EXPECT_TRUE(again->getPlaybackLink()->getHotEntries().empty());
  EXPECT_FALSE(testsupport::isShown(again->getWinLogo()));
  EXPECT_TRUE(testsupport::isShown(again->getVsLogo()));
}

TEST_F(RaceCourseTest, ThePlaybackLinkOpensTheRecordedListOnTheRowsBattle) {
  struct Case {
    const char* name;
    int tab;
    int32_t type;
    int32_t zone;
  };
  const std::vector<Case> cases = {{"group stage, zone 2", 0, 3, 2}, {"finals", 2, 4, 0}};
  // Both stages use battle id 61, so the type and zone tell the cases apart. The group reply
  // stands at zone 2 and not at the first zone, which shows that the row's own zone is handed on.
  harness_.reply(RaceCourseChildUI::kRequest, groupData(2, 3, battle(61, "2:1", 1, 1)));
  harness_.reply(FinalsRaceCourseChildUI::kRequest, finalsData(2, 3, battle(61, "2:1", 1, 1)));
  // The list may be empty, since the test compares only the type, zone and battle id that the
  // recorded page was given.
  harness_.reply("40108", R"({"MaxZId":3,"MaxRId":3,"L":[]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompetitionRaceCourseUI* screen = open();
    ASSERT_NE(screen, nullptr);
    // The screen opens on the group tab, so only the finals case has to select one.
    if (c.tab != 0) select(screen, c.tab);
    // The two tabs' pages are of different classes; their common base is enough to reach the list
    // of rows.
    RaceCourseChildCell* cell = row(dynamic_cast<RaceCourseBrowser*>(screen->getTabView()->getPage(c.tab)), 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->getPlaybackLink()->getHotEntries().empty());
    // The tap goes to the node of the link's first entry, the part of the text that reacts, and
    // not to the text as a whole.
    ASSERT_TRUE(tap(cell->getPlaybackLink()->getHotEntries().front().node));
    settle();
    auto* video = harness_.top<CompetitionVideoUI>();
    ASSERT_NE(video, nullptr);
    auto* recorded = dynamic_cast<CompetitionVideoOffLiveUI*>(video->getTabView()->getPage(CompetitionVideoUI::kRecordedTab));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->getCompetitionType(), c.type);
    // A finals row hands over round 0, which the recorded list replaces by its first round.
    if (c.type == 3) {
      EXPECT_EQ(recorded->getZoneId(), c.zone);
    }
    EXPECT_EQ(recorded->getMatchId(), 61);
    PopUpViewManager::instance(true)->removeAllViews();
  }
}

TEST_F(RaceCourseTest, ATopTenListShowsTenRowsWithTheNoBodyTextAfterTheEntries) {
  harness_.reply(RaceCourseChildUI::kRequest, groupData(1, 1, ""));
  // One entry is complete, one has no name and one has no score. A missing name shows as an empty
  // label and a missing score as "0"; the no-body text is kept for places without an entry.
  harness_.reply(RaceCourseWaitingListUI::kSecondRequest, R"({"L":[{"NN":"x","P":12},{"P":7},{"NN":"z"}]})");
  CompetitionRaceCourseUI* screen = open();
  ASSERT_NE(screen, nullptr);
  select(screen, CompetitionRaceCourseUI::kSecondListTab);
  RaceCourseWaitingListUI* list = page<RaceCourseWaitingListUI>(screen, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(find<engine::Label>(list, "m_alternateDescription")->getString(),
            text("RaceCourseWaitingListUI_alternateDescription2"));
  const std::string noBody = text("CompetitionRaceCourseUI_noBody");
  const std::vector<std::string> names = {"x", "", "z"};
  const std::vector<std::string> scores = {"12", "7", "0"};
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const std::string name = find<engine::Label>(list, "m_entryName" + std::to_string(i))->getString();
    const std::string score = find<engine::Label>(list, "m_scoreText" + std::to_string(i))->getString();
    // Places count from 1 and the vectors from 0: place 2 reads names[1], which is "", while place
    // 4 is past the entries and expects the no-body text.
    EXPECT_EQ(name, i <= 3 ? names[static_cast<size_t>(i - 1)] : noBody);
    EXPECT_EQ(score, i <= 3 ? scores[static_cast<size_t>(i - 1)] : noBody);
  }
}

TEST_F(RaceCourseTest, TheRulesAreLaidOutFromTheBottomUpAndOpenAtTheTop) {
  RulesOfCompetitionUI* rules = RulesOfCompetitionUI::showUI();
  ASSERT_NE(rules, nullptr);
  rules->pushSelfToViewStack();
  settle();
  const std::vector<engine::Label*>& paragraphs = rules->getParagraphs();
  ASSERT_EQ(paragraphs.size(), 5u);
  // This node is the layout's only measure: its y is the margin and its height is the gap between
  // paragraphs.
  const engine::Node* marker = find(rules, "m_initPosNode");
  ASSERT_NE(marker, nullptr);
  const float y0 = marker->getPosition().y;
  const float gap = marker->getContentSize().height;
  // Paragraph 4 starts at the marker; each higher one sits a gap above the one below.
  EXPECT_FLOAT_EQ(paragraphs[4]->getPosition().y, y0);
  std::vector<float> heights;
  for (int n = 4; n >= 0; --n) heights.push_back(paragraphs[static_cast<size_t>(n)]->getContentSize().height);
  // Starts at 3 because paragraph 4 has none below it. Each expected position builds on the actual
  // position and height of the one beneath, so a text of any length fits.
  for (int n = 3; n >= 0; --n) {
    const engine::Label* below = paragraphs[static_cast<size_t>(n + 1)];
    EXPECT_FLOAT_EQ(paragraphs[static_cast<size_t>(n)]->getPosition().y,
                    below->getPosition().y + below->getContentSize().height + gap);
  }
  EXPECT_EQ(paragraphs[0]->getString(), text("RulesOfCompetitionUI_rules0"));
  float sum = 0.0f;
  for (float h : heights) sum += h;
  // Five paragraphs have four gaps between them, and the margin y0 counts once below and once
  // above.
  EXPECT_FLOAT_EQ(rules->getRulesBg()->getContentSize().height, 2 * y0 + sum + 4 * gap);
  // Opened at the top: the content's top edge meets the viewport's.
  const engine::ScrollView* scroll = rules->getScrollView();
  ASSERT_NE(scroll, nullptr);
  // The offset is negative when the content is taller than the view: content of 1000 in a view of
  // 600 stands at -400, and -400 + 1000 meets the view's height.
  EXPECT_FLOAT_EQ(scroll->getContentOffset().y + scroll->getContainer()->getContentSize().height,
                  scroll->getViewSize().height);
}

TEST(RulesHeightTest, TheBackgroundAddsTheHeightsAGapBetweenEachAndTheMarginTwice) {
  struct Case {
    const char* name;
    std::vector<float> heights;
    float y0;
    float gap;
    float expected;
  };
  // The first case comes to 40 + 210 + 48 = 298. A single paragraph has no gap, so 40 + 30 = 70.
  // Paragraphs without height still count for the gaps: five of them give 4 * 10 = 40.
  const std::vector<Case> cases = {
      {"five paragraphs", {30, 60, 0, 90, 30}, 20, 12, 2 * 20 + 210 + 4 * 12},
      {"one paragraph", {30}, 20, 12, 70},
      {"empty paragraphs keep their gaps", {0, 0, 0, 0, 0}, 0, 10, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(RulesOfCompetitionUI::backgroundHeight(c.heights, c.y0, c.gap), c.expected);
  }
}

}  // namespace
