// The campaign screens driven as a player would, over a three-chapter stage
// table and the loopback game server: the hub's chapter progress and its
// locks, the chapter map's points, arrows and box claim with the unit-reward
// layer, the way back to the hub, the reward layer on the virtual clock, the
// opening animation's complete function and the developer's stage list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGPve.h"
#include "foundation/LanguageManager.h"
#include "support/CampaignScenario.h"
#include "support/LogCapture.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignObtainSoldierUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignSelectUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStartUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/HallCampaignUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/RewardSoldierUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

using testsupport::tap;

constexpr const char* kLockedChapter = "E:请先通关前面的章节";
constexpr const char* kLockedBox = "E:通关该关卡后才能领取奖励";

// next is the stage that follows, 0 after the last one; awards is the box content as JSON text,
// empty for a stage without a box.
CFGPve stageRow(int id, int chapter, int next, const std::string& awards) {
  CFGPve row;
  row.id = id;
  row.chapter = chapter;
  row.nextStageId = next;
  row.awards = awards;
  return row;
}

// Three chapters of three stages, each leading to the next; chapters 4 and 5
// have no rows. Stage 2002's box holds a unit of type 4, gold and a unit of
// type 51.
void useThreeChapters() {
  // Row order matters as well as the ids: the stage list numbers its rows from 0 in this order,
  // which makes "campaignRow3" stage 2001.
  CFGPve::array = {
      stageRow(1010, 1, 1011, ""),
      stageRow(1011, 1, 1012, R"([{"T":1,"ID":3,"N":100}])"),
      stageRow(1012, 1, 2001, ""),
      stageRow(2001, 2, 2002, R"([{"T":51,"ID":21001,"N":1}])"),
      stageRow(2002, 2, 2003, R"([{"T":4,"ID":21002,"N":1},{"T":1,"ID":3,"N":500},{"T":51,"ID":22001,"N":1}])"),
      stageRow(2003, 2, 3001, R"([{"T":1,"ID":3,"N":800}])"),
      stageRow(3001, 3, 3002, ""),
      stageRow(3002, 3, 3003, ""),
      stageRow(3003, 3, 0, ""),
  };
  CFGPve::loaded = true;
}

// "11702" data naming these stages with their states.
std::string progress(const std::vector<std::pair<int, int>>& states) {
  // progress({{1010, 2}, {1011, 1}}) gives {"L":[{"Id":1010,"S":2},{"Id":1011,"S":1}]}, and no
  // states give an empty list. State 1 is a cleared stage whose box still waits, 2 one whose box
  // is claimed; a stage that is left out counts as not cleared.
  std::string list;
  for (const auto& [id, state] : states) {
    list += (list.empty() ? "" : ",") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"S":)" +
            std::to_string(state) + "}";
  }
  return R"({"L":[)" + list + "]}";
}

class CampaignScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HallTopBar::installLoader();
    CampaignNode::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    useThreeChapters();
    harness_.openScreenScene();
  }

  // Waits until the game server has had `count` calls of `func` and every reply is handled.
  void awaitCalls(const std::string& func, size_t count) {
    // count is a running total, not the number of new calls: a second progress request is awaited
    // with 2. More calls than that also pass, so a test that needs an exact number checks it
    // afterwards. A failed ASSERT here leaves only this helper, not the test.
    ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(func).size() >= count; })) << func;
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }

  HallCampaignUI* openHub(const std::string& reply) {
    // The reply is set up before the hub is opened, because opening it sends the progress request.
    // EXPECT with a return stands in for ASSERT, which cannot be used in a function that returns a
    // value.
    harness_.reply(campaign::kProgressRequest, reply);
    HallCampaignUI* hub = HallCampaignUI::showUI();
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    hub->pushSelfToViewStack();
    awaitCalls(campaign::kProgressRequest, 1);
    return hub;
  }

  // What the hub shows of chapter k: "x" closed, "done" cleared in full, else its percentage.
  std::string chapterShown(int k) {
    // Reads the button by tags: its child 1 is the box, and inside that 1 is the picture, 5 the
    // percentage with its label as child 1, and 6 the mark for a full chapter. Missing or
    // contradictory parts give a text in angle brackets, which matches no expected value and shows
    // up in the failure.
    engine::Node* button = harness_.find("chapterButton" + std::to_string(k));
    engine::Node* box = button ? button->getChildByTag(1) : nullptr;
    if (!box) return "<none>";
    auto* picture = dynamic_cast<engine::Sprite*>(box->getChildByTag(1));
    if (testsupport::isShown(box->getChildByTag(6))) return "done";
    if (!testsupport::isShown(box->getChildByTag(5))) return picture && picture->isGrey() ? "x" : "<hidden, lit>";
    auto* label = dynamic_cast<engine::Label*>(box->getChildByTag(5)->getChildByTag(1));
    // A percentage on a grey picture reads "grey 33%" and so differs from the plain "33%" of a
    // chapter that looks open.
    return (picture && picture->isGrey() ? "grey " : "") + (label ? label->getString() : "<no label>");
  }
  std::vector<std::string> hubShown() {
    std::vector<std::string> shown;
    for (int k = 1; k <= HallCampaignUI::kChapters; ++k) shown.push_back(chapterShown(k));
    return shown;
  }

  CampaignChapterUI* openChapter(int chapter, const std::string& reply) {
    harness_.reply(campaign::kProgressRequest, reply);
    CampaignChapterUI* map = CampaignChapterUI::showUI(chapter);
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    map->pushSelfToViewStack();
    awaitCalls(campaign::kProgressRequest, 1);
    return map;
  }

  static std::vector<std::string> pointFrames(const CampaignChapterUI& map) {
    std::vector<std::string> frames;
    for (const CampaignNode* point : map.getPointNodes()) frames.push_back(point->getPointFrame());
    return frames;
  }
  static int colouredArrows(const CampaignChapterUI& map) {
    int coloured = 0;
    for (const engine::Sprite* arrow : map.getArrowNodes()) coloured += arrow->isGrey() ? 0 : 1;
    return coloured;
  }
  int bobbingArrows() {
    int shown = 0;
    for (engine::Node* arrow : testsupport::findAll(harness_.scene(), "campaignArrow")) {
      // Exactly one running action is required: if a reused arrow had its bobbing started twice,
      // it would run two actions and no longer be counted.
      shown += testsupport::isShown(arrow) && arrow->getNumberOfRunningActions() == 1 ? 1 : 0;
    }
    return shown;
  }

  static void clearToasts() {
    // Both the tip on screen and those waiting are removed; one left over would break the
    // comparisons with an exact list.
    MessageTip::instance(true)->clearCurTip();
    MessageTip::clearTipQueue();
  }

  // Steps the virtual clock until the reward layer may be closed (the "soldier" frame and the fades).
  void untilClosable(const RewardSoldierUI& layer) {
    // At most 200 steps of 0.05 s, 10 seconds of virtual time, so a layer that never becomes
    // closable fails the test and does not hang it.
    for (int i = 0; i < 200 && !layer.canClose(); ++i) harness_.frame(0.05);
    ASSERT_TRUE(layer.canClose());
  }

  // Declared before harness_, so it exists before SetUp replaces the stage rows and is destroyed
  // after the harness.
  testsupport::HeldTable<CFGPve> heldStages_;
  testsupport::ScreenHarness harness_;
};

TEST_F(CampaignScreensTest, HubDrawsTheProgressOfEachChapterAndOpensOnlyTheReachedOnes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> states;
    std::vector<std::string> shown;
    // The last chapter a tap may enter; 0 when even the first is closed.
    int openChapter;
    int current;  // the stage made current; 0 for none
  };
  // Percentages drop the fraction: one of three stages is 33%, two are 66%. States 1 and 2 both
  // count as cleared. The current stage is the one after the last cleared: 1010 leads to 1011,
  // 1012 into chapter 2 at 2001, and 3003 has next 0, so none is current. Chapters 4 and 5 have no
  // rows and stay "x".
  const std::vector<Case> cases = {
      {"nothing cleared", {}, {"x", "x", "x", "x", "x"}, 0, 0},
      {"stage 1 cleared: later chapters look open", {{1010, 2}}, {"33%", "0%", "0%", "x", "x"}, 1, 1011},
      {"two of three, an unknown id passed over", {{1010, 2}, {1011, 1}, {9999, 2}}, {"66%", "0%", "0%", "x", "x"}, 1, 1012},
      {"a whole chapter: the mark", {{1010, 2}, {1011, 2}, {1012, 1}}, {"done", "0%", "0%", "x", "x"}, 2, 2001},
      {"the last stage cleared: no current stage",
       {{1010, 2}, {1011, 2}, {1012, 2}, {2001, 2}, {2002, 2}, {2003, 2}, {3001, 2}, {3002, 2}, {3003, 1}},
       {"done", "done", "done", "x", "x"}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.game().answer(campaign::kProgressRequest, progress(c.states));
    HallCampaignUI* hub = openHub(progress(c.states));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hubShown(), c.shown);
    EXPECT_EQ(hub->getOpenChapter(), c.openChapter);
    int current = 0;
    for (const CampaignStageInfo& stage : hub->getStageList()) current = stage.isCurrent ? stage.stageId : current;
    EXPECT_EQ(current, c.current);
    // Every chapter past the open one answers with the locked toast and starts nothing.
    const size_t battlesBefore = harness_.callsOf("11701").size();
    // This includes chapters that show "0%" and look open: with only 1010 cleared, 2 and 3 must
    // refuse a tap just as 4 and 5 do.
    for (int k = c.openChapter + 1; k <= HallCampaignUI::kChapters; ++k) {
      clearToasts();
      ASSERT_TRUE(tap(harness_.find("chapterButton" + std::to_string(k))));
      EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{kLockedChapter}) << "chapter " << k;
    }
    EXPECT_EQ(harness_.callsOf("11701").size(), battlesBefore);
    EXPECT_EQ(harness_.top<HallCampaignUI>(), hub) << "a locked chapter opened a map";
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    harness_.game().answer(campaign::kProgressRequest, "{}");
  }
}

TEST_F(CampaignScreensTest, ChapterMapDrawsStatesClaimsAWaitingBoxOnceAndPlaysItsUnits) {
  // 2001 is claimed, 2002 is cleared with its box waiting, and 2003 is left out, so it is the
  // stage that can be played next.
  CampaignChapterUI* map = openChapter(2, progress({{2001, 2}, {2002, 1}}));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(pointFrames(*map), (std::vector<std::string>{"CampaignUI/point_user.png", "CampaignUI/point_user.png",
                                                         "CampaignUI/point_available.png"}));
  EXPECT_EQ(colouredArrows(*map), 2);
  EXPECT_EQ(bobbingArrows(), 1);
  const std::vector<engine::Node*> boxes = testsupport::findAll(map, "m_attachmentsBtn");
  // The indexes follow the stages, 2001 to 2003; all three have awards in the table, so all three
  // have a box.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_FALSE(testsupport::isShown(boxes[0])) << "a claimed box hides";

  // A box not yet won toasts and sends nothing.
  clearToasts();
  ASSERT_TRUE(tap(boxes[2]));
  harness_.frame();
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{kLockedBox});
  EXPECT_TRUE(harness_.callsOf(campaign::kBoxRequest).empty());

  // The waiting box: a double tap sends one claim, the waiting cover takes the second.
  harness_.reply(campaign::kBoxRequest, testsupport::campaignBoxJson());
  harness_.reply(campaign::kProgressRequest, progress({{2001, 2}, {2002, 2}}));
  ASSERT_TRUE(tap(boxes[1]));
  // This frame lies between the taps so that the waiting cover is up for the second one, whose
  // result is ignored.
  harness_.frame();
  tap(boxes[1]);
  awaitCalls(campaign::kProgressRequest, 2);
  ASSERT_EQ(harness_.callsOf(campaign::kBoxRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(campaign::kBoxRequest)[0].param, R"({"StageId":2002})");

  // The reward layer plays the two units of the box in list order, the gold not.
  RewardSoldierUI* layer = map->getRewardPopup();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(layer->shownUnit(), 21002);
  EXPECT_EQ(layer->queued(), std::vector<int>{22001});
  EXPECT_EQ(bobbingArrows(), 1) << "the arrow is reused across progress replies";
  EXPECT_EQ(colouredArrows(*map), 2);
  // boxes still points at the nodes found before the reply, so the map must update them in place.
  EXPECT_FALSE(testsupport::isShown(boxes[1])) << "the claimed box hides once the server says so";
}

TEST_F(CampaignScreensTest, BackFromTheMapAsksTheHubAgainAndChapterOneStartsItsStage) {
  HallCampaignUI* hub = openHub(testsupport::campaignProgressJson());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hubShown(), (std::vector<std::string>{"66%", "33%", "0%", "x", "x"}));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<HallCampaignUI>() == hub; }));
  harness_.step(0.6);
  ASSERT_TRUE(tap(harness_.find("chapterButton2")));
  // The totals in this test: 1 was the hub, 2 is the map, and 3 is the hub asking anew once it is
  // back on top.
  awaitCalls(campaign::kProgressRequest, 2);
  auto* map = harness_.top<CampaignChapterUI>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getChapter(), 2);
  harness_.step(0.6);

  ASSERT_TRUE(tap(harness_.find("m_pBtnReturn")));
  awaitCalls(campaign::kProgressRequest, 3);
  harness_.step(0.6);
  EXPECT_EQ(harness_.top<HallCampaignUI>(), hub);
  EXPECT_EQ(harness_.callsOf(campaign::kProgressRequest).size(), 3u) << "the hub asks once more, the map no more";

  harness_.reply("11701", R"({"State":0})");
  // The button of chapter 1 leads straight to a start request for a stage, here 1010, the first
  // one.
  ASSERT_TRUE(tap(harness_.find("chapterButton1")));
  awaitCalls("11701", 1);
  EXPECT_EQ(harness_.callsOf("11701")[0].param, R"({"StageId":1010})");
}

TEST_F(CampaignScreensTest, RewardLayerWaitsForTheSoldierFrameAndHidesAfterTheLastUnit) {
  auto* layer = RewardSoldierUI::create();
  ASSERT_NE(layer, nullptr);
  harness_.scene()->addChild(layer);
  // Hidden beforehand, so the check shows that an empty list does not bring the layer up.
  layer->setVisible(false);
  layer->showSoldierAni(std::vector<int>{});
  EXPECT_FALSE(layer->isVisible()) << "an empty list shows nothing";

  layer->showSoldierAni(std::vector<int>{21001, 21002, 22001});
  std::vector<std::string> names;
  for (int shown = 0; shown < 3; ++shown) {
    ASSERT_TRUE(layer->isVisible());
    names.push_back(layer->getNameLabel()->getString());
    // Before the "soldier" frame (half a second in) a tap does nothing.
    harness_.frame(0.1);
    ASSERT_TRUE(tap(layer->getButton()));
    EXPECT_EQ(layer->shownUnit(), std::vector<int>({21001, 21002, 22001})[static_cast<size_t>(shown)]);
    untilClosable(*layer);
    // A tap on a closable layer moves on to the next unit; the third finds none left and hides the
    // layer.
    ASSERT_TRUE(tap(layer->getButton()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"步枪兵", "电击兵", "重型坦克"}));
  EXPECT_FALSE(layer->isVisible());
}

TEST_F(CampaignScreensTest, UnitObtainedScreenShowsTheUnitAndItsButtonCallsBack) {
  CampaignObtainSoldierUI* screen = CampaignObtainSoldierUI::showUI();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getViewID(), 89);
  int closed = 0;
  screen->setReturnCallBack([&closed] { ++closed; });
  // The type picks both the name and the picture: 21002 gives "电击兵" and
  // "soldierShow_icon_21002.png".
  screen->setUnitType(21002);
  harness_.scene()->addChild(screen);
  harness_.frame();
  EXPECT_EQ(testsupport::labelTexts(screen), (std::vector<std::string>{"电击兵", "新兵种已加入你的部队"}));
  auto* picture = harness_.find<engine::Sprite>("m_pSoldierImg");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getSourceName(), "soldierShow_icon_21002.png");
  ASSERT_TRUE(tap(harness_.find("m_closeBtn")));
  EXPECT_EQ(closed, 1);
}

TEST_F(CampaignScreensTest, OpeningAnimationCallsTheCompleteFunctionAtEachCompletion) {
  int completions = 0;
  CampaignStartUI* start = CampaignStartUI::showUI();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->getArmature(), nullptr);
  EXPECT_EQ(start->getViewID(), 78);
  start->pushSelfToViewStack(true, false, PopUpAnimate_None, true, true);
  // No function yet: the first completion does nothing.
  harness_.step(20.5);
  start->setCompleteFunc([&completions] { ++completions; });
  // With an armature present, setting the function must not run it at once, although one
  // completion has already passed.
  EXPECT_EQ(completions, 0);
  harness_.step(20.0);
  EXPECT_EQ(completions, 1) << "a function set after the start runs at the next completion";

  // Without the armature data the function runs once, as soon as it is set.
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.frame();
  // Data already loaded could still be found under other search paths, so the factory is emptied
  // as well as the paths being changed.
  engine::SkeletonFactory::getInstance().clear();
  const std::vector<std::string> searchPaths = harness_.files().getSearchPaths();
  harness_.files().setSearchPaths({"img_zh"});
  CampaignStartUI* bare = CampaignStartUI::showUI();
  // Restored right after creation, before a failed ASSERT can leave the test.
  harness_.files().setSearchPaths(searchPaths);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getArmature(), nullptr);
  bare->pushSelfToViewStack(true, false, PopUpAnimate_None, true, true);
  int bareCompletions = 0;
  bare->setCompleteFunc([&bareCompletions] { ++bareCompletions; });
  EXPECT_EQ(bareCompletions, 1);
  // The second function is not run, neither at once nor in the 30 seconds after.
  bare->setCompleteFunc([&bareCompletions] { ++bareCompletions; });
  harness_.step(30.0);
  EXPECT_EQ(bareCompletions, 1) << "once, however often it is set";
}

TEST_F(CampaignScreensTest, StageListShowsEveryRowAndATapStartsThatStage) {
  CampaignSelectUI* list = CampaignSelectUI::showUI();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getViewID(), 77);
  list->pushSelfToViewStack();
  harness_.step(0.6);
  EXPECT_EQ(list->getTable()->getData().size(), CFGPve::array.size());
  auto* row = harness_.find("campaignRow3");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(testsupport::labelTexts(row), std::vector<std::string>{"战役id:2001"});
  harness_.reply("11701", R"({"State":0})");
  ASSERT_TRUE(tap(row));
  awaitCalls("11701", 1);
  EXPECT_EQ(harness_.callsOf("11701")[0].param, R"({"StageId":2001})");

  // An empty table: no rows, and the back button still closes the list.
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.frame();
  // The first list has been removed by now, so no open table loses the rows it shows.
  CFGPve::array.clear();
  CampaignSelectUI* empty = CampaignSelectUI::showUI();
  ASSERT_NE(empty, nullptr);
  empty->pushSelfToViewStack();
  harness_.step(0.6);
  EXPECT_TRUE(empty->getTable()->getData().empty());
  EXPECT_EQ(harness_.find("campaignRow0"), nullptr);
  ASSERT_TRUE(tap(harness_.find("campaignSelectBack")));
  harness_.step(0.6);
  EXPECT_EQ(harness_.top<CampaignSelectUI>(), nullptr);
}

TEST(CampaignStagesTest, RewardListsAndProgressRepliesAreReadSafely) {
  struct Case {
    const char* name;
    std::string rewards;
    std::vector<int> units;
    const char* log;
  };
  // Types 4 and 51 count as units; type 1 is passed over. In the third row the first element has
  // no T and is skipped, while the second has T 51 but no ID and yields 0.
  const std::vector<Case> cases = {
      {"empty", "", {}, ""},
      {"type 4 read as 51, in order", R"([{"T":4,"ID":21002},{"T":1,"ID":3},{"T":51,"ID":22001}])", {21002, 22001}, ""},
      {"an element without T skipped", R"([{"ID":21001},{"T":51}])", {0}, ""},
      {"not an array", R"({"T":51,"ID":1})", {}, "not a JSON array"},
      {"broken text", "[[[", {}, "not a JSON array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    EXPECT_EQ(campaign::unitRewardsOf(c.rewards), c.units);
    if (*c.log) {
      EXPECT_TRUE(log.contains(c.log));
    }
  }
  std::vector<CampaignStageInfo> stages(2);
  stages[0].stageId = 1010;
  stages[1].stageId = 1011;
  // data must be an object here; an array is refused.
  EXPECT_FALSE(campaign::readProgress(R"({"data":[1]})", stages));
  // Step by step: 1011 without S becomes 0, 1010 becomes 2 and then 1, and the bare 7 is passed
  // over without making the reply fail.
  EXPECT_TRUE(campaign::readProgress(R"({"data":{"L":[{"Id":1011},{"Id":1010,"S":2},{"Id":1010,"S":1},7]}})", stages));
  EXPECT_EQ(stages[0].state, 1) << "each element sets the first matching stage";
  EXPECT_EQ(stages[1].state, 0) << "a missing S reads 0";
}

}  // namespace
