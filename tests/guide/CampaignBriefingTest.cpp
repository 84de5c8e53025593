// The campaign briefing on the screen harness: the command desk's lookups,
// dialog groups, explanation, view and start button, and the campaign,
// command and training-camp loading screens with their stepped bars.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Common/component/DialogText.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/EfRichText.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "engine/label/Label.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "guide/CampaignLoadingUI.h"
#include "guide/CommandLoadingUI.h"
#include "guide/CommandUI.h"
#include "guide/GuideFixture.h"
#include "guide/RecordingBattleSounds.h"
#include "guide/TrainingCampLoadingUI.h"
#include "info/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/ScreenHarness.h"

namespace {

using guidetest::RecordingBattleSounds;

using guidetest::styled;

// Shared setup for the tests below. A panel is handed to the base fixture through `add`, and time
// passes only when a test steps `screens_`.
class CampaignBriefingTest : public guidetest::OverlayTest {
 protected:
  CampaignBriefingTest() {
    // A known odd head and nickname go into the shared player object before any screen is built;
    // tests that depend on the head set it again themselves.
    PlayerInfo::instance(true)->setHead(1);
    PlayerInfo::instance(true)->setNick("Vale");
  }
  // Overwrites one language entry, so a test compares against wording it chose itself.
  static void text(const char* key, const std::string& shown) {
    LanguageManager::instance(true)->setLanguage(key, shown.c_str());
  }
  // A box without rich text yields an empty string, so a caller may poll it before its first line.
  static std::string shownText(const DialogText* box) {
    return box->getRichText() != nullptr ? box->getRichText()->getString() : std::string();
  }
  // Steps until `done` holds or `seconds` pass; the time it took (or -1).
  double stepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before the first frame, so one that already holds returns 0 without
    // advancing time.
    for (double t = 0.0; t <= seconds; t += 0.05) {
      if (done()) return t;
      screens_.frame(0.05);
    }
    return -1.0;
  }
};

// --- Command desk: lookups -----------------------------------------------------

TEST_F(CampaignBriefingTest, KeysAndVoicesFollowTheHeadsSexWithFallbacksAndShortDataIsGuarded) {
  // Entry 3 exists both as r1 and as plain r, but not as r2. Head 7 therefore finds its own text,
  // while head 8 has to fall back.
  text("GuideCommandDialog_r1_3", "odd commander");
  text("GuideCommandDialog_r_3", "plain commander");
  text("GuideCommandDialog_rx", "no underscore");
  text("GuideCommandDialog_n1_1", "officer");
  text("GuideCommandExplain_r_5", "goal for {S0}");
  struct Case {
    const char* name;
    int head;
    std::string shown;     // the text or path the call gives
    std::string expected;
    const char* log;       // a log line expected once ("" none)
  };
  // Sets the head immediately before the lookup. Braced initialisers run in order, so each row of
  // the table below sees its own head.
  const auto dialog = [](int head, const char* key) {
    PlayerInfo::instance(true)->setHead(head);
    return CommandUI::dialogText(key);
  };
  const auto voice = [](int head, const char* name) {
    PlayerInfo::instance(true)->setHead(head);
    return CommandUI::getVoicePath(name);
  };
  // Must exist before the table, because the lookups run while the table is being filled and log
  // their messages then, not in the loop.
  testsupport::LogCapture log;
  // Voice example: "r_0102_a" keeps its last five characters, "102_a", and gets the prefix "r1"
  // for head 7, giving "r1102_a". "r_1" has three characters, too few to cut, so the path is
  // empty.
  const Case cases[] = {
      {"odd head: sex-specific text", 7, dialog(7, "r_3"), "odd commander", ""},
      {"even head: falls back to the plain key", 8, dialog(8, "r_3"), "plain commander", ""},
      {"a commander key without _ takes the plain key", 7, dialog(7, "rx"), "no underscore",
       "commander key \"rx\" has no \"_\""},
      {"officer key: plain lookup", 7, dialog(7, "n1_1"), "officer", ""},
      {"explanation: nickname as parameter", 7, CommandUI::explainText("r_5"), "goal for Vale", ""},
      {"voice of head 7: r1 and the last five", 7, voice(7, "r_0102_a"), "sound/battle/campaign/r1102_a.mp3", ""},
      {"voice of head 8: r2", 8, voice(8, "r_0102_a"), "sound/battle/campaign/r2102_a.mp3", ""},
      {"officer voice: the whole name", 8, voice(8, "n1_1"), "sound/battle/campaign/n1_1.mp3", ""},
      {"a commander voice of three characters: none", 7, voice(7, "r_1"), "",
       "commander voice \"r_1\" is shorter than 5 characters"},
      {"no r or n: none", 7, voice(7, "x_1"), "", ""},
      {"empty: none", 7, voice(7, ""), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown, c.expected);
    // An empty log entry means the log is not checked for that row; it does not assert silence.
    if (*c.log != '\0') {
      EXPECT_EQ(log.count(c.log), 1u);
    }
  }
  EXPECT_EQ(CommandUI::getSexIdByHeadId(7), 1);
  EXPECT_EQ(CommandUI::getSexIdByHeadId(8), 2);
}

// --- Command desk: dialog ------------------------------------------------------

TEST_F(CampaignBriefingTest, ADialogPlaysGroupByGroupAndEndsOnlyAfterTheLastHold) {
  text("GuideCommandDialog_r_1", styled("one"));
  text("GuideCommandDialog_r_2", styled("two"));
  text("GuideCommandDialog_n1_1", styled("three"));
  text("GuideCommandDialog_r_3", styled("four"));
  RecordingBattleSounds sounds;
  CommandUI* panel = add(CommandUI::showUI(), 97);
  // Both boxes exist from the start, and a panel with nothing loaded already counts as ended. The
  // end flag therefore tells something only after a load.
  ASSERT_NE(panel->getDialogText(1), nullptr);
  ASSERT_NE(panel->getDialogText(2), nullptr);
  EXPECT_FALSE(panel->m_dialogNode1->isVisible());
  EXPECT_TRUE(panel->isDialogEnd());

  // The arguments are comma-separated keys, voices and times. Neighbouring keys of one speaker
  // form a group: r_1 and r_2 together, then n1_1, then r_3. The first update takes the whole
  // first group, which leaves two keys waiting.
  panel->dialogLoad("r_1,r_2,n1_1,r_3", "", "");
  panel->updateDialogList();
  EXPECT_TRUE(panel->m_dialogNode1->isVisible());
  EXPECT_FALSE(panel->m_dialogNode2->isVisible());
  EXPECT_EQ(panel->getDialogList(), (std::deque<std::string>{"n1_1", "r_3"}));

  // Which box shows which text, in order, and when the dialog reports its end.
  std::vector<std::pair<int, std::string>> spoken;
  double lastStart = 0.0;
  double endedAt = -1.0;
  double now = 0.0;
  // The 40-second limit turns a dialog that never ends into a failed assertion instead of an
  // endless loop.
  for (; now < 40.0 && endedAt < 0.0; now += 0.05) {
    for (int box = 1; box <= 2; ++box) {
      const std::string shown = shownText(panel->getDialogText(box));
      // This polls every frame, so a line is recorded only if it differs from the last entry;
      // otherwise it would be added once per frame. Skipping an exiting box keeps its old text
      // from being recorded again after the other box has spoken.
      if (!panel->getDialogText(box)->isExit() && !shown.empty() &&
          (spoken.empty() || spoken.back() != std::make_pair(box, shown))) {
        spoken.emplace_back(box, shown);
        lastStart = now;
      }
    }
    // Sampled before the frame advances, so the end and the start of the last line are read from
    // the same clock.
    if (panel->isDialogEnd()) endedAt = now;
    screens_.frame(0.05);
  }
  // Commander lines go to box 1 and officer lines to box 2. "two" follows "one" in the same box
  // because they share a group.
  const std::vector<std::pair<int, std::string>> expected{
      {1, styled("one")}, {1, styled("two")}, {2, styled("three")}, {1, styled("four")}};
  EXPECT_EQ(spoken, expected);
  ASSERT_GT(endedAt, 0.0) << "the dialog ends";
  // The last line types (under a second) and holds the default 2 s.
  EXPECT_GE(endedAt - lastStart, 2.0);
  EXPECT_TRUE(sounds.played.empty()) << "empty voices: silent lines";
  EXPECT_TRUE(panel->getVoiceList().empty());
  EXPECT_TRUE(panel->getTimeList().empty());
}

TEST_F(CampaignBriefingTest, ALineSpeaksItsVoiceAndAKeyWithoutSpeakerIsDroppedWithItsVoice) {
  text("GuideCommandDialog_x_1", styled("nobody"));
  text("GuideCommandDialog_r_1", styled("commander"));
  RecordingBattleSounds sounds;
  PlayerInfo::instance(true)->setHead(7);
  CommandUI* panel = add(CommandUI::showUI(), 97);
  // Voices and times pair with keys by position: n9_9 and 500 belong to x_1, r_abcde and 1500 to
  // r_1. Loading just fills the lists; the updates consume them.
  panel->dialogLoad("x_1,r_1", "n9_9,r_abcde", "500,1500");
  EXPECT_EQ(panel->getTimeList(), (std::deque<int32_t>{500, 1500}));
  panel->updateDialogList();  // groups x and r: x is dropped, r waits
  EXPECT_FALSE(panel->m_dialogNode1->isVisible());
  panel->updateDialogList();
  EXPECT_TRUE(panel->m_dialogNode1->isVisible());
  screens_.step(0.2);
  // Exactly one path proves that the dropped key took n9_9 with it. Had the voice stayed behind,
  // r_1 would have been paired with the wrong one. Head 7 turns r_abcde into r1abcde.
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"sound/battle/campaign/r1abcde.mp3"}));
}

// --- Command desk: explanation, view, button -------------------------------------

TEST_F(CampaignBriefingTest, AnExplanationShownWhileOneRunsIsAppendedBehindIt) {
  text("GuideCommandExplain_n1_1", styled("first"));
  text("GuideCommandExplain_n1_2", styled("second"));
  CommandUI* panel = add(CommandUI::showUI(), 97);
  EXPECT_TRUE(panel->isExplainEnd());
  panel->explainShow("n1_1", "", "");
  EXPECT_FALSE(panel->isExplainEnd());
  EXPECT_TRUE(panel->m_viewExplain->isVisible());
  EXPECT_TRUE(panel->m_viewExplainBg->isVisible());
  screens_.step(0.5);
  panel->explainShow("n1_2", "", "");
  EXPECT_EQ(shownText(panel->getExplainText()), styled("first")) << "the running line is not restarted";
  EXPECT_EQ(panel->getExplainText()->queuedCount(), 1u);
  // The wait starts 0.5 s after the first line was shown, so that half second is added back below.
  // A timeout gives -1, and the sum of -0.5 then fails the check as well.
  const double ended = stepUntil([&] { return panel->isExplainEnd(); }, 20.0);
  EXPECT_GT(0.5 + ended, 4.0) << "two lines of 2 s hold each";
  EXPECT_FALSE(panel->m_viewExplain->isVisible());
  EXPECT_FALSE(panel->m_viewExplainBg->isVisible());
}

TEST_F(CampaignBriefingTest, TheViewEnlargesAtOnceOrOverItsTimeAndPlaysItsCountedAnimation) {
  CommandUI* panel = add(CommandUI::showUI(), 97);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre(window.width * 0.5f, window.height * 0.5f);
  // The desk rests slightly off centre, which makes the move to the centre during an enlargement
  // measurable.
  EXPECT_FLOAT_EQ(panel->m_commandNode->getPositionX(), 0.53f * window.width);

  // With a duration of 0 the end flag and the scale are set within the call; no frame is stepped
  // before the checks.
  panel->commandViewEnlarge(0.0f, 1.5f);
  EXPECT_TRUE(panel->getViewEnlargeEnd());
  EXPECT_FLOAT_EQ(panel->m_commandNode->getScale(), 1.5f);
  EXPECT_FALSE(panel->m_npcNode1->isVisible());
  EXPECT_FALSE(panel->m_deskAniNode->isVisible());

  // The reset clears the end flag and brings the figures back, so the timed enlargement starts
  // from the rest state and not from the finished one.
  panel->resetCommand();
  EXPECT_FALSE(panel->getViewEnlargeEnd());
  EXPECT_TRUE(panel->m_npcNode2->isVisible());
  panel->commandViewEnlarge(0.5f, 2.0f);
  // 0.4 s is still inside the 0.5 s enlargement; the next 0.15 s brings the total to 0.55 s, just
  // past its end.
  screens_.step(0.4);
  EXPECT_FALSE(panel->getViewEnlargeEnd());
  screens_.step(0.15);
  EXPECT_TRUE(panel->getViewEnlargeEnd());
  EXPECT_FLOAT_EQ(panel->m_commandNode->getScale(), 2.0f);
  EXPECT_NEAR(panel->m_commandNode->getPositionX(), centre.x, 0.01f);

  ASSERT_NE(panel->getViewAni(), nullptr);
  EXPECT_FALSE(panel->isViewAniEnd()) << "the rest animation loops";
  // The number selects the animation by name, 2 giving "gbi2". Played once it lasts 1 s, so it is
  // still running after 0.5 s and over after 1.1 s.
  panel->commandViewShowAni(2);
  EXPECT_EQ(panel->getViewAni()->getArmatureDisplay()->getLastAnimationName(), "gbi2");
  screens_.step(0.5);
  EXPECT_FALSE(panel->isViewAniEnd());
  screens_.step(0.6);  // 24 frames at 24 per second, played once
  EXPECT_TRUE(panel->isViewAniEnd());
}

TEST_F(CampaignBriefingTest, TheStartButtonRunsItsArmedActionOnceAndKeepsAnActionArmedByIt) {
  CommandUI* panel = add(CommandUI::showUI(), 97);
  // A null action disarms the button: it and both tips stay hidden even though tip 1 is asked for.
  panel->setClickFunc(nullptr, 1);
  EXPECT_FALSE(panel->m_battleStartBtn->isVisible());
  EXPECT_FALSE(panel->m_tipLabel->isVisible());
  EXPECT_FALSE(panel->m_tipLabel2->isVisible());
  testsupport::tap(panel->m_battleStartBtn);  // hidden and unarmed: nothing

  int first = 0;
  int second = 0;
  // The first action arms a second one while it is itself running. The panel must not clear its
  // stored action after the call returns, or the newly armed one would be lost.
  panel->setClickFunc(
      [&] {
        ++first;
        panel->setClickFunc([&] { ++second; }, 2);
      },
      1);
  EXPECT_TRUE(panel->m_battleStartBtn->isVisible());
  EXPECT_TRUE(panel->m_tipLabel->isVisible());
  EXPECT_FALSE(panel->m_tipLabel2->isVisible());
  testsupport::tap(panel->m_battleStartBtn);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(panel->hasClickFunc()) << "the action armed by the click stays";
  EXPECT_TRUE(panel->m_tipLabel2->isVisible());
  EXPECT_EQ(panel->m_tipLabel2->getString(), LanguageManager::instance(true)->getLanguage("GuideCommandLabel_3"));
  // The first of these taps runs the second action and uses it up; the next finds nothing armed,
  // so the count stays at 1.
  testsupport::tap(panel->m_battleStartBtn);
  testsupport::tap(panel->m_battleStartBtn);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(panel->hasClickFunc());
}

// --- Loading screens -------------------------------------------------------------

TEST_F(CampaignBriefingTest, TextIsCutIntoCharactersByTheirLeadBytesWithoutReadingPastTheEnd) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  const std::string four = "\xF0\x9F\x98\x80";
  // The lead byte gives the length: C3 announces two bytes, F0 four. If fewer remain, the piece is
  // whatever is left. The literal "\x80" "a" is split because a hex escape would otherwise take
  // the "a" as another digit.
  const Case cases[] = {
      {"empty", "", {}},
      {"ASCII", "ab", {"a", "b"}},
      {"three-byte characters", "一二三", {"一", "二", "三"}},
      {"a lone continuation byte stands alone", "\x80" "a", {"\x80", "a"}},
      {"mixed", "a\xC3\xA9" + four, {"a", "\xC3\xA9", four}},
      {"a four-byte character cut after two bytes", "a" + four.substr(0, 2), {"a", four.substr(0, 2)}},
      {"a six-byte lead at the end", "\xFD", {"\xFD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list starts with an entry to show that the pieces are appended and existing contents
    // survive.
    std::vector<std::string> list{"kept"};
    CampaignLoadingUI::getIncisionStr(c.text, list);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected);
  }
}

TEST_F(CampaignBriefingTest, TheCampaignScreenShowsItsTextsTypesItsGoalAndHidesAfterItsBar) {
  text("HallCampaign_Name_0", "chapter zero");
  text("HallCampaignPoint_Name_5", "stage five");
  text("CampaignUI_campaignTarget5", "一二三");
  CampaignLoadingUI* screen = add(CampaignLoadingUI::showUI(), 99);
  ASSERT_NE(screen->m_label4, nullptr);
  // Stage 5 selects its own name and goal text and falls in chapter 0; the second argument selects
  // the loading title.
  screen->setData(5, 1);
  EXPECT_EQ(screen->m_label1->getString(), "chapter zero");
  EXPECT_EQ(screen->m_label2->getString(), "stage five");
  EXPECT_EQ(screen->m_label3->getString(),
            LanguageManager::instance(true)->getLanguage("HallCampaign_Loading_Title_1"));
  EXPECT_EQ(screen->m_label5->getString(), "");
  // The first character appears on the first frame, and a further one follows every 0.08 s.
  screens_.frame(0.01);
  EXPECT_EQ(screen->m_label4->getString(), "--一");
  screens_.frame(0.08);
  EXPECT_EQ(screen->m_label4->getString(), "--一二");
  screens_.frame(0.08);
  EXPECT_EQ(screen->m_label4->getString(), "--一二三");
  // The text is complete but the typing action is still alive; it takes one more tick, with
  // nothing left to add, to stop it.
  EXPECT_EQ(screen->m_label4->getNumberOfRunningActions(), 1u);
  screens_.frame(0.08);
  EXPECT_EQ(screen->m_label4->getNumberOfRunningActions(), 0u) << "the fourth tick stops the typing";

  text("CampaignUI_campaignTarget6", "abc");
  // New data restarts the typing from the first character, with nothing of the previous goal left
  // in the label.
  screen->setData(6, 2);
  screens_.frame(0.01);
  EXPECT_EQ(screen->m_label4->getString(), "--a");
  screens_.frame(0.08);
  EXPECT_EQ(screen->m_label4->getString(), "--ab");

  const float travel = screen->m_progressBar->getParent()->getContentSize().width;
  ASSERT_GT(travel, 0.0f);
  const float moveStart = screen->m_progressMove->getPositionX();
  // The bar advances in steps of 0.05 s, so 6 s make 120 steps.
  screen->showLoading(6.0f);
  EXPECT_EQ(screen->getLoadStepCount(), 120);
  screens_.frame(0.01);
  EXPECT_EQ(screen->getLoadStep(), 1) << "the first step runs at once";
  // One frame per step: the first step has already run, so the loop covers steps 2 to 120.
  for (int step = 2; step <= 120; ++step) screens_.frame(0.05);
  EXPECT_EQ(screen->getLoadStep(), 120);
  EXPECT_NEAR(screen->m_progressMove->getPositionX() - moveStart, travel, 0.01f);
  EXPECT_TRUE(screen->isVisible());
  // Full width is reached at step 120 with the screen still visible; hiding takes a step of its
  // own.
  screens_.frame(0.05);
  EXPECT_EQ(screen->getLoadStep(), 121);
  EXPECT_FALSE(screen->isVisible());
  screens_.step(0.5);
  EXPECT_EQ(screen->getLoadStep(), 121) << "the bar has stopped";
}

TEST_F(CampaignBriefingTest, TheCommandScreenReachesFullAfterFiftyUpdatesAndHoldsUntilTheBattleTimeStarts) {
  CommandLoadingUI* screen = add(CommandLoadingUI::create(), 100);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  CampaignBattleLogic logic;  // never stepped: its battle time stays 0
  screen->setBattleLogic(&logic);
  // Stops the scheduled updates, so the calls made by hand below are the only ones counted.
  screen->stopAllActions();
  // Each update adds 2 percent, so 49 updates give 98 and the fiftieth gives 100.
  for (int update = 1; update <= 49; ++update) screen->updateProcess();
  EXPECT_EQ(screen->getLoadPercent(), 98);
  screen->updateProcess();
  EXPECT_EQ(screen->getLoadPercent(), 100);
  // The marker travels 400 units, starting 200 left of the window's centre, and so ends 200 right
  // of it.
  EXPECT_FLOAT_EQ(screen->getMoveSprite()->getPositionX(), window.width * 0.5f - 200.0f + 400.0f);
  screen->updateProcess();
  EXPECT_EQ(screen->getLoadPercent(), 100);
  EXPECT_TRUE(screen->isVisible()) << "battle time 0: it holds";

  // Without a battle there is no battle time to release the screen, so it must stay up at 100
  // instead of hiding or failing on the null pointer.
  screen->setBattleLogic(nullptr);
  screen->loading();
  screens_.step(2.0);
  EXPECT_EQ(screen->getLoadPercent(), 100);
  EXPECT_TRUE(screen->isVisible()) << "no battle: it holds";
}

TEST_F(CampaignBriefingTest, TheTrainingCampBarRunsFortyStepsAndHidesAtTheFortyFirst) {
  TrainingCampLoadingUI* screen = add(TrainingCampLoadingUI::showUI(), 99);
  ASSERT_NE(screen->m_progressMove, nullptr);
  ASSERT_NE(screen->m_progressLine, nullptr);
  const float travel = screen->m_progressMove->getParent()->getContentSize().width;
  // At 0.05 s per step, 2 s make 40 steps.
  screen->showLoading(2.0f);
  EXPECT_EQ(screen->getLoadStepCount(), 40);
  screens_.frame(0.01);
  for (int step = 2; step <= 40; ++step) screens_.frame(0.05);
  EXPECT_EQ(screen->getLoadStep(), 40);
  // Here the marker's position itself equals the travel, with no start offset to subtract as on
  // the campaign screen, and the line stretches to the same width.
  EXPECT_NEAR(screen->m_progressMove->getPositionX(), travel, 0.01f);
  EXPECT_NEAR(screen->m_progressLine->getPreferredSize().width, travel, 0.01f);
  EXPECT_TRUE(screen->isVisible());
  screens_.frame(0.05);
  EXPECT_FALSE(screen->isVisible());
}

}  // namespace
