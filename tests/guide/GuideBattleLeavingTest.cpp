// A guide battle left for the hall while its tutorials still run, by each road
// the battle link takes there: the lost link's box confirmed, the battle-over
// box confirmed, and the battle server's leave frame after the player gave
// up. The hall's set-up clears the tables before the battle scene it replaces
// goes; the tutorials end on the way (the scene's own guide as the scene
// leaves the stage, the stage's guides as the hall is entered) and still read
// their steps: each reports its own start-up step, and the hall opens.
#include <algorithm>
#include <functional>

#include "CampaignSceneFixture.h"
#include "app/HallScene.h"
#include "app/HallSceneLinks.h"
#include "guide/GuideHallLinks.h"
#include "login/StepPostManager.h"

namespace {

using namespace guidetest;

constexpr int kStage = kFirstTestStage + 11;
constexpr int kSceneGuide = kFirstTestStep + 30;  // the stage's guide mode: the scene's own guide
constexpr int kStageGuide = kFirstTestStep + 40;  // the stage's first guide
constexpr int kWaitKind = 14;
constexpr int kSceneGuideReport = 290;
constexpr int kStageGuideReport = 291;
constexpr const char* kLostLinkText = "您与战斗服务器已失去连接，请检查您的网络。";
constexpr const char* kBattleOverText = "战斗已经结束。";

class GuideBattleLeavingTest : public CampaignSceneTest {
 protected:
  void SetUp() override {
    CampaignSceneTest::SetUp();
    GuideHallLinks::install();  // the hall ends the battle's tutorials as it is entered
  }
  void TearDown() override {
    CampaignSceneTest::TearDown();
    HallSceneLinks::install(nullptr);
  }

  static void addWaitingStep(int id, int report) {
    CFGGuide row;
    row.id = id;
    row.param3 = kWaitKind;
    row.param17 = report;
    CFGGuide::array.push_back(row);
  }

  CampaignScene* enterGuideBattle() {
    harness->reply(HallScene::kBattleInfoRequest, "null");
    addWaitingStep(kSceneGuide, kSceneGuideReport);
    addWaitingStep(kStageGuide, kStageGuideReport);
    guideBattle = true;
    CampaignScene* shown = campaign(addStage(kStage, kSceneGuide, 2000, kStageGuide));
    if (shown == nullptr) return nullptr;
    play(1.0);
    return shown;
  }

  // The message box on top once it shows `text` (frames until it does).
  CommonMessageBoxUI* boxShowing(const std::string& text) {
    const auto showing = [&] {
      const CommonMessageBoxUI* box = harness->top<CommonMessageBoxUI>();
      return box != nullptr && box->getContentLabel()->getString() == text;
    };
    harness->pump(showing, [this] { return progress(); });
    return showing() ? harness->top<CommonMessageBoxUI>() : nullptr;
  }

  bool hallShown() const { return dynamic_cast<HallScene*>(harness->scene()) != nullptr; }

  std::vector<std::string> reportedSteps() const {
    std::vector<std::string> steps = harness->paramsOf(StepPostManager::kPlayerStepRequest);
    std::sort(steps.begin(), steps.end());
    return steps;
  }
};

TEST_F(GuideBattleLeavingTest, EveryRoadToTheHallEndsTheTutorialsWithTheirOwnStepsAndOpensTheHall) {
  struct Road {
    const char* name;
    std::function<bool(CampaignScene&)> take;
  };
  const Road roads[] = {
      {"the lost link's box confirmed",
       [this](CampaignScene&) {
         server->disconnect(kPerson);
         CommonMessageBoxUI* box = boxShowing(kLostLinkText);
         EXPECT_NE(box, nullptr);
         return box != nullptr && tap(box->getOkButton());
       }},
      {"the battle-over box confirmed",
       [this](CampaignScene&) {
         // Reconnecting from the lost link's box finds the battle over.
         server->setCheckResult(0);
         server->disconnect(kPerson);
         CommonMessageBoxUI* lost = boxShowing(kLostLinkText);
         EXPECT_NE(lost, nullptr);
         if (lost == nullptr || !tap(lost->getCancelButton())) return false;
         CommonMessageBoxUI* over = boxShowing(kBattleOverText);
         EXPECT_NE(over, nullptr);
         return over != nullptr && tap(over->getOkButton());
       }},
      {"the leave frame after giving up",
       [this](CampaignScene& shown) {
         if (!tap(shown.getExitButton())) return false;
         harness->step(0.5);
         CommonMessageBoxUI* box = harness->top<CommonMessageBoxUI>();
         EXPECT_NE(box, nullptr);
         return box != nullptr && tap(box->getOkButton());
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (&road != roads) restart();
    CampaignScene* shown = enterGuideBattle();
    ASSERT_NE(shown, nullptr);
    const engine::RefPtr<GuideBase> sceneGuide(shown->getBattleGuide());
    const engine::RefPtr<GuideBase> stageGuide(shown->getCampaignGuide(0));
    ASSERT_NE(sceneGuide, nullptr);
    ASSERT_NE(stageGuide, nullptr);
    ASSERT_FALSE(sceneGuide->getIsEnd());
    ASSERT_FALSE(stageGuide->getIsEnd());

    ASSERT_TRUE(road.take(*shown));
    harness->pump([this] { return hallShown(); }, [this] { return progress(); });
    ASSERT_TRUE(hallShown());
    EXPECT_TRUE(shown->getBattleLogic() == nullptr) << "the battle scene left the stage";
    EXPECT_TRUE(sceneGuide->getIsEnd());
    EXPECT_TRUE(stageGuide->getIsEnd());
    EXPECT_EQ(sceneGuide->getConfig()->id, kSceneGuide);
    EXPECT_EQ(stageGuide->getConfig()->id, kStageGuide);
    // The stage's guides go with the scene, after the hall cleared the tables.
    scene.reset();
    engine::AutoreleasePool::getInstance().drain();
    harness->frame(kFrameSeconds);
    harness->settleHttp();
    EXPECT_EQ(reportedSteps(), (std::vector<std::string>{"{\"SPID\":290}", "{\"SPID\":291}"}))
        << "each guide reported its own step once";
  }
}

}  // namespace
