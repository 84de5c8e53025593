// The campaign and training-camp scenes are battle scenes made by their own
// factories: a replay through each builds its map like the base scene's, and
// each runs the logic of its kind.
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "foundation/CFGPve.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"

namespace {

using namespace scenetest;

constexpr int kTwinRivers = 1;  // the packaged map of the bundled recording

class BattleSceneKindsTest : public SceneFixture {
 protected:
  template <class Kind, class Prepare, class Check>
  void expectABattleScene(const Prepare& prepare, const Check& checkLogic) {
    placeRecording();
    engine::RefPtr<Kind> scene(Kind::create("", 0, kTwinRivers, false, true));
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_TRUE(scene->isBattleHost());
    prepare(*scene);
    scene->playBack(kLongReplaySeconds);
    scene->enter();
    EXPECT_TRUE(framesUntil([&] { return scene->getMapView() != nullptr; }, 50));
    checkLogic(*scene);
    director().reset();
  }
};

TEST_F(BattleSceneKindsTest, CampaignAndTrainingCampScenesAreBattleScenes) {
  // The stage is given before the scene is entered, as the controller's link does.
  expectABattleScene<CampaignScene>([](CampaignScene& scene) { scene.setStage(2001); }, [](CampaignScene& scene) {
    CampaignBattleLogic* logic = dynamic_cast<CampaignBattleLogic*>(scene.getBattleLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getStartDelay(), 0);
    EXPECT_EQ(logic->getBattleRoomType(), E_ROOM_CLASS_1);
    ASSERT_NE(logic->getPveConfig(), nullptr);
    EXPECT_EQ(logic->getPveConfig()->id, 2001);
  });
  expectABattleScene<TrainingCampScene>([](TrainingCampScene&) {}, [](TrainingCampScene& scene) {
    TrainingCampBattleLogic* logic = dynamic_cast<TrainingCampBattleLogic*>(scene.getBattleLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getStartDelay(), TrainingCampBattleLogic::kStartDelay);
    EXPECT_EQ(logic->getBattleRoomType(), E_ROOM_CLASS_4);
  });
}

}  // namespace
