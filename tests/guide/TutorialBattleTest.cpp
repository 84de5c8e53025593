// The packaged tutorial battle: its stage in the stage table, and the battle
// played on the loopback battle server by following the tutorial as a player
// does (touching the arrow tip's click area, the command panel's start button
// and the result's next button), step by step to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "CampaignSceneFixture.h"
#include "battle/logic/BattleWire.h"
#include "app/HallScene.h"
#include "guide/BattleGuide.h"
#include "support/CampaignScenario.h"
#include "support/TutorialFollower.h"

namespace {

using namespace guidetest;

constexpr int kTutorialGuide = 3;
constexpr int kGuideDivisor = 10000;
// Battle time the tutorial may take at most.
constexpr double kLongestSeconds = 240.0;

class TutorialBattleTest : public CampaignSceneTest {
 protected:
  struct Played {
    std::vector<int> steps;
    std::vector<std::string> lines;
    std::vector<TickHash> hashes;
    bool ended = false;
    int winner = 0;
    int ownTeam = 0;
    // The own live harvesters at the first think tick and at the end.
    int harvestersAtStart = -1;
    int harvestersAtEnd = 0;
  };

  static int ownHarvesters(const BattleLogic& logic) {
    const auto own = [&logic](const LogicUnit* unit) {
      return unit->getUnitType() == unittype::kHarvester && unit->getPlayer() == logic.getSelf() && unit->getHp() > 0;
    };
    return static_cast<int>(std::count_if(logic.getUnits().begin(), logic.getUnits().end(), own));
  }

  // The rows of the tutorial, in the order they follow each other.
  static std::vector<int> tutorialRows() {
    std::vector<int> rows;
    for (const CFGGuide* row = CFGGuide::getConfig(kTutorialGuide * kGuideDivisor + 1); row != nullptr;
         row = row->nextId != 0 ? CFGGuide::getConfig(row->nextId) : nullptr) {
      rows.push_back(row->id);
      if (rows.size() > CFGGuide::array.size()) break;
    }
    return rows;
  }

  // Enters the tutorial stage (its map id is the stage id) and follows the
  // tutorial until its last step has ended the battle.
  Played playTutorial() {
    Played played;
    guideBattle = true;
    testsupport::TutorialFollower follower;
    CampaignScene* shown = campaign(testsupport::kTutorialStage, testsupport::kTutorialStage);
    EXPECT_NE(shown, nullptr);
    if (shown == nullptr) return played;
    shown->getBattleLogic()->setThinkTickListener([&](const BattleLogic& logic) {
      played.hashes.push_back({logic.getBattleTime(), BattleStateHash::compute(logic)});
      if (played.harvestersAtStart < 0) played.harvestersAtStart = ownHarvesters(logic);
      follower.observe(shown);
    });
    double now = 0.0;
    for (; now < kLongestSeconds && !shown->getBattleLogic()->isEnded(); now += kFrameSeconds) {
      steadyFrame();
      for (std::string& line : follower.afterFrame(shown, now)) played.lines.push_back(std::move(line));
    }
    played.steps = follower.steps();
    played.ended = shown->getBattleLogic()->isEnded();
    played.winner = shown->getBattleLogic()->getWinnerTeam();
    played.ownTeam = shown->getBattleLogic()->getSelf()->getTeam();
    played.harvestersAtEnd = ownHarvesters(*shown->getBattleLogic());
    return played;
  }

  // A frame once the server holds every request the client has sent: it
  // stamps a command with its next frame, so two runs stamp theirs alike.
  void steadyFrame() {
    server->waitUntil([this] { return server->requestsOf(kPerson).size() >= requests.size(); },
                      testsupport::kSoftStallLimit);
    liveFrame();
  }

  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

TEST_F(TutorialBattleTest, TheTutorialStageIsACommandedStageOfTheTwoTutorials) {
  const CFGPve* stage = CFGPve::getConfig(testsupport::kTutorialStage);
  ASSERT_NE(stage, nullptr);
  // The guide mode makes the stage a commanded one and names its tutorial
  // (the one the skip button rolls); the stage's own guide runs beside it.
  EXPECT_EQ(stage->guideMode, kTutorialGuide * kGuideDivisor + 1);
  EXPECT_GT(stage->guideId1, 9999);
  EXPECT_NE(stage->guideId1 / kGuideDivisor, kTutorialGuide);
  ASSERT_NE(CFGMap::getConfig(testsupport::kTutorialStage), nullptr) << "the stage's id is its map's";
  // The tutorial runs through every step kind of the battle tutorial.
  std::vector<int> kinds;
  for (const int id : tutorialRows()) kinds.push_back(CFGGuide::getConfig(id)->param3);
  for (const CFGGuide* row = CFGGuide::getConfig(stage->guideId1); row != nullptr;
       row = row->nextId != 0 ? CFGGuide::getConfig(row->nextId) : nullptr) {
    kinds.push_back(row->param3);
  }
  const int every[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                       25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  for (const int kind : every) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "kind " << kind;
  }
  std::vector<int> panelSubTypes;
  for (const CFGGuide& row : CFGGuide::array) {
    const bool ours = row.id / kGuideDivisor == kTutorialGuide || row.id / kGuideDivisor == stage->guideId1 / kGuideDivisor;
    if (ours && row.param3 == 29) panelSubTypes.push_back(row.param12);
  }
  std::sort(panelSubTypes.begin(), panelSubTypes.end());
  panelSubTypes.erase(std::unique(panelSubTypes.begin(), panelSubTypes.end()), panelSubTypes.end());
  EXPECT_EQ(panelSubTypes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TutorialBattleTest, FollowingTheArrowPlaysEveryStepAndTheLastStepEndsTheBattleWithTheOwnTeamWinning) {
  const Played played = playTutorial();
  SCOPED_TRACE(joined(played.lines));
  EXPECT_EQ(played.steps.size() >= tutorialRows().size(), true);
  std::vector<int> tutorialSteps;
  for (const int id : played.steps) {
    if (id / kGuideDivisor == kTutorialGuide) tutorialSteps.push_back(id);
  }
  EXPECT_EQ(tutorialSteps, tutorialRows());
  ASSERT_TRUE(played.ended);
  EXPECT_EQ(played.winner, played.ownTeam);
  const auto ends = std::count_if(requests.begin(), requests.end(), [](const std::vector<uint8_t>& request) {
    int32_t id = 0;
    if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
    return id == kReqBattleEndNotice;
  });
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(GuideManage::instance(true)->getEndBackHall()) << "the last step sends the player to the hall";
  // The harvester step waits for one more working harvester than the stage
  // starts with, and the touches that followed the arrow had it produced.
  const auto rows = tutorialRows();
  const auto harvesterStep =
      std::find_if(rows.begin(), rows.end(), [](int id) { return CFGGuide::getConfig(id)->param3 == 17; });
  ASSERT_NE(harvesterStep, rows.end());
  EXPECT_EQ(CFGGuide::getConfig(*harvesterStep)->param9, played.harvestersAtStart + 1);
  EXPECT_EQ(played.harvestersAtEnd, played.harvestersAtStart + 1);
  // The commanded stage's moments, in their order.
  const std::vector<std::string> moments = {"the command loading screen shows",
                                            "the command loading screen ends: the battle time runs",
                                            "the command panel shows, the HUD hidden",
                                            "the command panel hides, the HUD shows",
                                            "the campaign loading screen shows",
                                            "the campaign loading screen hides after 6.0 s"};
  size_t at = 0;
  for (const std::string& line : played.lines) {
    if (at < moments.size() && line == moments[at]) ++at;
  }
  EXPECT_EQ(at, moments.size());
  EXPECT_FALSE(played.hashes.empty());
}

TEST_F(TutorialBattleTest, TheSkipButtonDuringTheDialogRollsTheTutorialToTheDramasEndAndSilencesItsVoices) {
  engine::RecordingAudioEngine audio;
  engine::AudioEngine::install(&audio);
  struct Uninstall {
    ~Uninstall() { engine::AudioEngine::install(nullptr); }
  } uninstall;
  guideBattle = true;
  testsupport::TutorialFollower follower;
  CampaignScene* shown = campaign(testsupport::kTutorialStage, testsupport::kTutorialStage);
  ASSERT_NE(shown, nullptr);
  const int dialog = kTutorialGuide * kGuideDivisor + 3;
  std::vector<std::string> lines;
  for (int frame = 0; frame < 2000 && follower.steps().end() ==
                                          std::find(follower.steps().begin(), follower.steps().end(), dialog);
       ++frame) {
    steadyFrame();
    for (std::string& line : follower.afterFrame(shown, frame * kFrameSeconds)) lines.push_back(std::move(line));
  }
  SCOPED_TRACE(joined(lines));
  ASSERT_EQ(shown->getBattleGuide()->getConfig()->id, dialog);
  // The first step of the tutorial with the panel's sub-type 2 closes the drama.
  const CFGGuide* end = nullptr;
  for (const CFGGuide& row : CFGGuide::array) {
    if (end == nullptr && row.id / kGuideDivisor == kTutorialGuide && row.param3 == 29 && row.param12 == 2) end = &row;
  }
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->param9, 0) << "it hides the panel";
  audio.clearRecords();
  ASSERT_TRUE(tap(shown->getSkipButton()));
  EXPECT_EQ(audio.recordsOf(engine::RecordingAudioEngine::Call::StopAllEffects).size(), 1u);
  follower.observe(shown);
  const std::vector<std::string> after = follower.afterFrame(shown, 100.0);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "tutorial: step " + std::to_string(end->id) + " (rolled from step " +
                               std::to_string(dialog) + ")");
}

TEST_F(TutorialBattleTest, PlayedTwiceTheTutorialBattleHashesAlikeAtEveryThinkTick) {
  const Played first = playTutorial();
  restart();
  const Played second = playTutorial();
  ASSERT_TRUE(first.ended);
  ASSERT_TRUE(second.ended);
  EXPECT_EQ(first.steps, second.steps);
  ASSERT_GT(first.hashes.size(), 100u);
  EXPECT_EQ(first.hashes.size(), second.hashes.size());
  EXPECT_EQ(first.hashes, second.hashes);
}

TEST_F(TutorialBattleTest, TheServersReportSendsThePlayerStraightToTheHallAndTheScenesTutorialsGoWithoutTheirRows) {
  harness->reply(HallScene::kBattleInfoRequest, "null");
  const Played played = playTutorial();
  ASSERT_TRUE(played.ended);
  // The battle server ends the battle with the report naming the winner the
  // tutorial's last step chose; the scene goes straight to the hall, whose
  // start clears the tables before the battle scene it replaces is destroyed.
  testsupport::LoopbackBattleServer::BattleReport report;
  report.winTeam = static_cast<int16_t>(played.winner);
  testsupport::LoopbackBattleServer::ReportRecord own;
  own.playerId = kPerson;
  report.players.push_back(own);
  server->endBattle(report);
  for (int frame = 0; frame < 200 && dynamic_cast<HallScene*>(harness->scene()) == nullptr; ++frame) liveFrame();
  ASSERT_NE(dynamic_cast<HallScene*>(harness->scene()), nullptr);
  EXPECT_FALSE(GuideManage::instance(true)->getEndBackHall()) << "the switch to the hall takes it";
  scene.reset();
}

}  // namespace
