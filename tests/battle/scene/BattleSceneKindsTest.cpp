// The campaign and training-camp scenes are battle scenes made by their own
// factories: a replay through each builds its map like the base scene's.
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"

namespace {

using namespace scenetest;

constexpr int kTwinRivers = 1;  // the packaged map of the bundled recording

class BattleSceneKindsTest : public SceneFixture {
 protected:
  template <class Kind>
  void expectABattleScene() {
    placeRecording();
    engine::RefPtr<Kind> scene(Kind::create("", 0, kTwinRivers, false, true));
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_TRUE(scene->isBattleHost());
    scene->playBack(kLongReplaySeconds);
    scene->enter();
    EXPECT_TRUE(framesUntil([&] { return scene->getMapView() != nullptr; }, 50));
    director().reset();
  }
};

TEST_F(BattleSceneKindsTest, CampaignAndTrainingCampScenesAreBattleScenes) {
  expectABattleScene<CampaignScene>();
  expectABattleScene<TrainingCampScene>();
}

}  // namespace
