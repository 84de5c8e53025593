// The battle scene's life cycle on the stand-in engine: the replay road played
// through a scene against the headless runner, the order of its steps, the
// map built once, the start animation's zoom, the reconnect bar, the result
// screen's battle class, the room type the logic reads, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SceneTestKit.h"
#include "battle/logic/StreamTestKit.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "engine/draw/DrawNode.h"
#include "battle/scene/UnitBatchNode.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "support/FrameStepping.h"
#include "support/LoopbackBattleServer.h"
#include "support/ToastProbe.h"

namespace {

using namespace scenetest;

constexpr int kTwinRivers = 1;     // the packaged map the bundled recording was made on (data 1001)
constexpr int kUnknownMap = 9999;  // no map table row, no map data

class BattleSceneTest : public SceneFixture {};

// The headless run comes first because its end time tells the scene how far to play. If the two
// stopped at different battle times, the lists would differ in length even with identical logic.
TEST_F(BattleSceneTest, AReplayThroughTheSceneHashesAsTheHeadlessRunnerAtEveryThinkTick) {
  std::vector<TickHash> headless;
  const BattleReplayResult result = playHeadless(kTwinRivers, headless);
  ASSERT_TRUE(result.ok) << result.error;
  // Guards against an empty success: two runs that recorded almost nothing would compare equal
  // too.
  ASSERT_GT(headless.size(), 100u);

  std::vector<std::string> steps;
  StepScene* scene = playReplay(kTwinRivers, steps, result.battleTime);
  // Comparing the lengths first separates a run that stopped early or skipped ticks from one whose
  // state drifted apart.
  ASSERT_EQ(scene->hashes.size(), headless.size());
  EXPECT_EQ(scene->hashes, headless);
}

TEST_F(BattleSceneTest, AReplayBuildsItsMapInsideInitBattleLogicAndOnlyOnce) {
  std::vector<std::string> steps;
  placeRecording();
  engine::RefPtr<StepScene> scene(StepScene::create(kTwinRivers, true, steps));
  // The playback length is given before the scene is entered, since entering is what starts the
  // recording.
  scene->playBack(kLongReplaySeconds);
  scene->enter();
  ASSERT_TRUE(framesUntil([&] { return scene->getViewerUI() != nullptr; }, 50));
  // The recording plays its start message at once, so the spectator HUD comes
  // from inside the playback.
  EXPECT_EQ(steps, (std::vector<std::string>{"initBattleLogic", "initMap", "initTriangles", "initViewerUI",
                                              "initBattleLogic done"}));
  engine::ScrollView* view = scene->getMapView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(scene->getUnitLayer(), nullptr);
  EXPECT_EQ(scene->getBattleLogic()->getMapManager().getTilesPerSide() >= 2, true);
  // The counts are taken before the second calls, so a repeated initMap or initTriangles that
  // added a node anywhere in the scene or the container would show up, even if the view's pointer
  // stayed the same.
  const size_t children = scene->getChildrenCount();
  const size_t content = view->getContainer()->getChildrenCount();
  scene->initMap();
  scene->initTriangles();
  EXPECT_EQ(scene->getMapView(), view);
  EXPECT_EQ(scene->getChildrenCount(), children);
  EXPECT_EQ(view->getContainer()->getChildrenCount(), content);
  // The container holds the two debug draw nodes, the background and the unit layer.
  EXPECT_EQ(content, 4u);
  EXPECT_EQ(screens.calls.front(), "create loading");
}

TEST_F(BattleSceneTest, ALiveBattleBuildsItsMapWhileTheLinkChecksTheBattleThenItsHud) {
  testsupport::LoopbackBattleServer server(streamtest::twoPlayerStart().encode(), {streamtest::kFirst});
  server.start();
  ASSERT_TRUE(server.listening());
  // The own player is found by this id, so it is set before the scene is entered and has to be one
  // of the ids in the server's start message. The object is shared, hence the reset to 0 at the
  // end of the test.
  PlayerInfo::instance(true)->setPlayerId(streamtest::kFirst);
  std::vector<std::string> steps;
  engine::RefPtr<StepScene> scene(StepScene::create(kTwinRivers, false, steps, server.port()));
  scene->enter();
  // Frames are stepped while a real connection on the loopback delivers the messages, so the wait
  // is given the server's traffic and a stall limit instead of a fixed number of frames.
  ASSERT_TRUE(testsupport::stepFramesUntil(
      [&] { return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->isStarted(); },
      [&server] { return server.traffic(); }, testsupport::kStallLimit, kFrameSeconds));
  EXPECT_EQ(steps, (std::vector<std::string>{"initBattleLogic", "initBattleLogic done", "initMap", "initTriangles",
                                              "initBattleUI"}));
  ASSERT_NE(scene->getBattleUI(), nullptr);
  ASSERT_NE(scene->getOwnPlayer(), nullptr);
  EXPECT_EQ(scene->getOwnPlayer()->getPlayerId(), streamtest::kFirst);
  EXPECT_EQ(scene->getViewerUI(), nullptr);
  EXPECT_NE(scene->getMapView(), nullptr);
  EXPECT_EQ(scene->getBattleLogic()->getBattleRoomType(), E_ROOM_CLASS_4);
  const std::vector<std::string> hud = {"create hud", "hud.onMoneyUpdate", "hud.onPopulationUpdate"};
  // std::search looks for the three calls as one unbroken run, so another screen call between
  // creating the HUD and its first two updates would fail the test.
  EXPECT_NE(std::search(screens.calls.begin(), screens.calls.end(), hud.begin(), hud.end()), screens.calls.end());

  // Leaving closes the battle connection with the logic.
  SceneBase::create()->enter();
  frame();
  // The scene can still be asked after it was left because the RefPtr above keeps it alive.
  EXPECT_EQ(scene->getBattleLogic(), nullptr);
  EXPECT_FALSE(g_SocketBattle.isRunning());
  PlayerInfo::instance(true)->setPlayerId(0);
}

TEST_F(BattleSceneTest, AReplayTakesNoTouchOnTheMapItHasNoHud) {
  placeRecording();
  std::vector<std::string> steps;
  engine::RefPtr<StepScene> scene(StepScene::create(kTwinRivers, true, steps));
  scene->playBack(kLongReplaySeconds);
  scene->enter();
  ASSERT_TRUE(framesUntil([&] {
    // The replay is run some way in, so that there is a soldier to tap.
    return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->getBattleTime() >= 12000;
  }));
  ASSERT_EQ(scene->getBattleUI(), nullptr);
  Unit* soldier = nullptr;
  for (LogicUnit* listed : scene->getBattleLogic()->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    // Keeps the last living soldier in the list; any one would do. A dead one would make the test
    // meaningless, since a tap that selects nothing is just the result expected.
    if (unit != nullptr && unit->getUnitClass() == kUnitClassSoldier && unit->getHp() > 0) soldier = unit;
  }
  ASSERT_NE(soldier, nullptr);
  // The dispatcher works in screen coordinates while the unit's position is on the map, so without
  // the conversion the tap could miss the soldier and the test would pass for the wrong reason.
  engine::TouchDispatcher::getInstance().tap(scene->mapToScreen(soldier->getPosition()));
  frame();
  EXPECT_TRUE(BattleUnitManager::instance(true)->getSelectedUnits().empty());
}

TEST_F(BattleSceneTest, ASpectatorSwitchesToAPlayerByItsWholeId) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  std::vector<int64_t> ids;
  for (const BattlePlayer& player : scene->getBattleLogic()->getPlayers()) {
    // The list can hold entries without a positive id, which are left out here. The recording has
    // two players that remain, and the assertion keeps the indices below valid.
    if (player.getPlayerId() > 0) ids.push_back(player.getPlayerId());
  }
  ASSERT_EQ(ids.size(), 2u);
  scene->SwitchPlayer(ids[1]);
  ASSERT_NE(scene->getOwnPlayer(), nullptr);
  EXPECT_EQ(scene->getOwnPlayer()->getPlayerId(), ids[1]);
  // An id above 2^32 that ends in the other player's low bits names nobody.
  scene->SwitchPlayer((int64_t{1} << 32) + ids[0]);
  EXPECT_EQ(scene->getOwnPlayer()->getPlayerId(), ids[1]);
  scene->SwitchPlayer(ids[0]);
  EXPECT_EQ(scene->getOwnPlayer()->getPlayerId(), ids[0]);
}

// The battle sounds play for the watched player; once the battle is left
// its players are gone, and the next battle's sounds must not read them.
TEST_F(BattleSceneTest, TheWatchedPlayerLeavesTheBattleSoundsWithItsBattle) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  int64_t watched = 0;
  for (const BattlePlayer& player : scene->getBattleLogic()->getPlayers()) {
    if (player.getPlayerId() > 0) watched = player.getPlayerId();
  }
  ASSERT_GT(watched, 0);
  scene->SwitchPlayer(watched);
  ASSERT_NE(BattleSound::instance(true)->getPlayer(), nullptr);
  // The sounds hold the very object the scene watches, not a copy with the same id. It belongs to
  // the battle, so the pointer has to be null once the logic is gone.
  EXPECT_EQ(BattleSound::instance(true)->getPlayer(), scene->getOwnPlayer());
  SceneBase::create()->enter();
  frame();
  EXPECT_EQ(scene->getBattleLogic(), nullptr);
  EXPECT_EQ(BattleSound::instance(true)->getPlayer(), nullptr);
}

TEST_F(BattleSceneTest, SwitchingThePlayerMovesTheCirclesToTheOtherSide) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  BattleLogic* logic = scene->getBattleLogic();
  std::vector<int64_t> ids;
  for (const BattlePlayer& player : logic->getPlayers()) {
    if (player.getPlayerId() > 0) ids.push_back(player.getPlayerId());
  }
  ASSERT_EQ(ids.size(), 2u);
  // Collects afresh on each call from the logic's current units. Entries that are no Unit, no
  // soldier or have no owner are passed over, as both conversions may yield null.
  const auto soldiersOf = [logic](int64_t owner) {
    std::vector<Soldier*> soldiers;
    for (LogicUnit* listed : logic->getUnits()) {
      Unit* unit = Unit::fromLogic(listed);
      Soldier* soldier = unit != nullptr ? unit->asSoldier() : nullptr;
      if (soldier != nullptr && soldier->getPlayer() != nullptr && soldier->getPlayer()->getPlayerId() == owner) {
        soldiers.push_back(soldier);
      }
    }
    return soldiers;
  };
  // Both sides are watched in turn, with 1 - watched as the other side. One round could pass on
  // the state the replay started with; the second makes the circles change in both directions.
  for (int watched = 0; watched < 2; ++watched) {
    SCOPED_TRACE(watched);
    scene->SwitchPlayer(ids[static_cast<size_t>(watched)]);
    const std::vector<Soldier*> own = soldiersOf(ids[static_cast<size_t>(watched)]);
    const std::vector<Soldier*> others = soldiersOf(ids[static_cast<size_t>(1 - watched)]);
    // Both lists must hold something, or the loops below would check nothing and still pass.
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(others.empty());
    for (const Soldier* soldier : own) {
      // An own soldier may have no circle at all or a hidden one. For the other side the circle
      // has to exist and be visible.
      EXPECT_TRUE(soldier->getSelectCircle() == nullptr || !soldier->getSelectCircle()->isVisible());
    }
    for (const Soldier* soldier : others) {
      ASSERT_NE(soldier->getSelectCircle(), nullptr);
      EXPECT_TRUE(soldier->getSelectCircle()->isVisible());
    }
  }
}

TEST_F(BattleSceneTest, ReplayButtonsPauseAndSpeedByTheirTag) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  engine::Scheduler& scheduler = *director().getScheduler();
  engine::RefPtr<engine::Node> button(engine::Node::create());
  struct Case {
    int tag;
    float scale;
  };
  // Tags 1 to 4 double the speed step by step: 1, 2, 4, 8. Tags 5 and -1 come after the 8 on
  // purpose, because only then does an unchanged 8 show that an unknown tag is ignored and not
  // mapped to a speed of its own.
  for (const Case& c : {Case{1, 1.0f}, Case{2, 2.0f}, Case{3, 4.0f}, Case{4, 8.0f}, Case{5, 8.0f}, Case{-1, 8.0f}}) {
    button->setTag(c.tag);
    scene->replayPause(button.get(), engine::Control::kEventTouchUpInside);
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), c.scale) << "tag " << c.tag;
  }
  // Tag 0 is the pause button and works as a toggle, so the same call is made twice.
  button->setTag(0);
  scene->replayPause(button.get(), engine::Control::kEventTouchUpInside);
  EXPECT_TRUE(scene->getBattleLogic()->isLocalPaused());
  scene->replayPause(button.get(), engine::Control::kEventTouchUpInside);
  EXPECT_FALSE(scene->getBattleLogic()->isLocalPaused());
  // The time scale belongs to the director's scheduler and not to the scene, so it is put back for
  // whatever runs next.
  scheduler.setTimeScale(1.0f);
}

TEST_F(BattleSceneTest, TheMapRowsHiddenHudNodesAreHiddenAtTheEndOfTheHud) {
  // Map 2001's row names "m_radarBtn".
  std::vector<std::string> steps;
  engine::RefPtr<StepScene> scene(StepScene::create(2001, true, steps));
  engine::Node* radar = engine::Node::create();
  radar->setName("m_radarBtn");
  engine::Node* other = engine::Node::create();
  other->setName("m_menuBtn");
  // The named nodes hang below a HUD node, not directly under the scene, so hiding them takes a
  // search through the deeper levels. The scene is never entered; initUIEnd needs only the map's
  // row and the tree.
  engine::Node* hud = engine::Node::create();
  hud->addChild(radar);
  hud->addChild(other);
  scene->addChild(hud);
  scene->initUIEnd();
  EXPECT_FALSE(radar->isVisible());
  EXPECT_TRUE(other->isVisible());
}

TEST_F(BattleSceneTest, TheHudHidesWhileTheBattleCatchesUpAndFollowsTheWatchedPlayer) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  BattlePlayer* player = nullptr;
  for (const BattlePlayer& listed : scene->getBattleLogic()->getPlayers()) {
    // The list is read-only here, so the first player with a positive id is fetched again through
    // getPlayer, which gives the changeable object that initBattleUI takes.
    if (listed.getPlayerId() > 0 && player == nullptr) player = scene->getBattleLogic()->getPlayer(listed.getPlayerId());
  }
  ASSERT_NE(player, nullptr);
  // A replay has no battle HUD of its own, so the test builds one by hand.
  scene->initBattleUI(*player);
  ASSERT_NE(scene->getBattleUI(), nullptr);
  engine::Node* hud = scene->getBattleUI()->getScreenNode();
  EXPECT_EQ(hud->getParent(), scene.get());
  // Cleared so that the list at the end holds just what recovering and switching caused. It is
  // compared whole: a missing, an extra or a reordered HUD call fails.
  screens.calls.clear();
  scene->onRecoverStart();
  EXPECT_FALSE(hud->isVisible());
  scene->onRecoverFinish();
  EXPECT_TRUE(hud->isVisible());
  scene->SwitchPlayer(player->getPlayerId());
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"hud.onRecoverDone", "hud.openGVoiceFunc", "hud.setPlayer"}));
}

TEST_F(BattleSceneTest, TheDebugAidsDrawTheMeshAndTheTilesAndToggle) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  const MapManager& map = scene->getBattleLogic()->getMapManager();
  ASSERT_FALSE(map.getTriangles().empty());
  engine::Node* container = scene->getMapView()->getContainer();
  engine::DrawNode* mesh = nullptr;
  for (engine::Node* child : container->getChildren()) {
    // The mesh is told apart from the other children by its z order of 1000. Changing that order
    // in the scene makes this lookup fail.
    if (child->getLocalZOrder() == 1000) mesh = dynamic_cast<engine::DrawNode*>(child);
  }
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->isVisible());
  scene->test();
  EXPECT_TRUE(mesh->isVisible());
  // Three shapes and one child node belong to each triangle, so a mesh of 10 triangles would give
  // 30 shapes and 10 children.
  EXPECT_EQ(mesh->getShapes().size(), 3 * map.getTriangles().size());
  EXPECT_EQ(mesh->getChildrenCount(), map.getTriangles().size());
  scene->test();
  EXPECT_FALSE(mesh->isVisible());

  scene->showObstacleTiles();
  auto* tiles = dynamic_cast<engine::DrawNode*>(container->getChildByTag(BattleScene::kObstacleTilesTag));
  ASSERT_NE(tiles, nullptr);
  size_t existing = 0;
  size_t blocked = 0;
  for (int x = 0; x < map.getTilesPerSide(); ++x) {
    for (int y = 0; y < map.getTilesPerSide(); ++y) {
      const TileData* tile = map.getTileData(x, y);
      // A position within the grid may have no tile data. Such gaps get no shape, so only existing
      // tiles are counted.
      existing += tile != nullptr ? 1 : 0;
      blocked += tile != nullptr && tile->block != 0 ? 1 : 0;
    }
  }
  ASSERT_EQ(tiles->getShapes().size(), existing);
  size_t yellow = 0;
  for (const engine::DrawNode::Shape& shape : tiles->getShapes()) {
    yellow += shape.borderColor == engine::Color4F(1.0f, 1.0f, 0.0f, 1.0f) ? 1 : 0;
  }
  // Blocked tiles are the ones with a yellow border. The check that follows makes sure there are
  // some, since 0 equal to 0 would say nothing about the colour.
  EXPECT_EQ(yellow, blocked);
  EXPECT_GT(blocked, 0u);
  // The second call hides the node instead of removing it, so the pointer is still good for the
  // last check.
  scene->showObstacleTiles();
  EXPECT_FALSE(tiles->isVisible());
}

TEST_F(BattleSceneTest, TheZoomStaysAtOneAfterTheStartAnimation) {
  std::vector<std::string> steps;
  placeRecording();
  engine::RefPtr<StepScene> scene(StepScene::create(kTwinRivers, true, steps));
  scene->playBack(kLongReplaySeconds);
  scene->enter();
  ASSERT_TRUE(framesUntil([&] { return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->isGameBegun(); }));
  // The start animation takes 200 steps of 0.02 s; run well past it.
  for (int i = 0; i < 400; ++i) frame();
  engine::ScrollView* view = scene->getMapView();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
  // With the lower and the upper limit both at 1, the view has no room to zoom after the
  // animation.
  EXPECT_FLOAT_EQ(view->getMinScale(), 1.0f);
  EXPECT_FLOAT_EQ(view->getMaxScale(), 1.0f);
  EXPECT_EQ(scene->getChildByTag(BattleScene::kStartOverlayTag), nullptr);
  EXPECT_EQ(scene->getLoadingScreen(), nullptr);
  // Every unit the battle made is drawn in the sub-layer it was given.
  ASSERT_FALSE(scene->getBattleLogic()->getUnits().empty());
  for (const LogicUnit* logicUnit : scene->getBattleLogic()->getUnits()) {
    const auto* unit = dynamic_cast<const Unit*>(logicUnit);
    ASSERT_NE(unit, nullptr);
    // The unit's own layer index picks the batch node that must be its parent. A unit hung
    // elsewhere would still exist in the battle but be drawn in the wrong layer.
    EXPECT_EQ(unit->getParent(), scene->getUnitLayer()->getBatchNode(unit->getUnitLayerIndex())) << unit->getUnitId();
  }
}

TEST_F(BattleSceneTest, AMapWithFewerThanTwoTilesShowsTheErrorAndBuildsNoView) {
  engine::RefPtr<StepScene> scene = enterReplay(kUnknownMap);
  EXPECT_EQ(scene->getMapView(), nullptr);
  EXPECT_EQ(scene->getUnitLayer(), nullptr);
  bool shown = false;
  for (const _MessageInfo& tip : testsupport::toastRecords()) {
    // Text and type have to match in the same record. An error tip with another text, or this text
    // shown as another type, does not count.
    shown = shown || (tip.text == "mapdata load error!" && tip.type == _MessageInfo::Type_Error);
  }
  EXPECT_TRUE(shown);
}

TEST_F(BattleSceneTest, FogRefreshesEvery100MsOfBattleTimeBeforeAndAfterTheStart) {
  std::vector<std::string> steps;
  StepScene* scene = playReplay(kTwinRivers, steps, 30000);
  const BattleLogic& logic = *scene->getBattleLogic();
  // At one refresh every 100 ms, 30000 ms allow about 300, so more than 200 shows that the refresh
  // kept running. The first must lie before the start delay is over, which covers the time before
  // the battle begins.
  ASSERT_GT(scene->fogTimes.size(), 200u);
  ASSERT_LT(scene->fogTimes.front(), logic.getStartDelay());
  // The first refresh comes with the first call; the others on the 100 ms grid.
  for (size_t i = 1; i < scene->fogTimes.size(); ++i) {
    ASSERT_EQ(scene->fogTimes[i] % BattleScene::kFogRefreshMs, 0) << "refresh " << i;
    // The step from the first refresh to the second is left out because the first need not lie on
    // the grid. If it came at 30 ms, the next would follow at 100, only 70 ms later.
    if (i > 1) {
      ASSERT_EQ(scene->fogTimes[i] - scene->fogTimes[i - 1], BattleScene::kFogRefreshMs) << "refresh " << i;
    }
  }
  EXPECT_EQ(scene->getFogRefreshCount(), static_cast<int>(scene->fogTimes.size()));
}

TEST_F(BattleSceneTest, TheTutorialsHearTheStartOnceThenEvery100MsOfBattleTime) {
  std::vector<std::string> steps;
  StepScene* scene = playReplay(kTwinRivers, steps, 30000);
  const BattleLogic& logic = *scene->getBattleLogic();
  ASSERT_TRUE(logic.isGameBegun());
  const auto starts = std::count(screens.calls.begin(), screens.calls.end(), "battleStart");
  EXPECT_EQ(starts, 1);
  // Every 100 ms step after the start, each of 0.1 s; the first one is the start itself.
  const int32_t afterStart = logic.getBattleTime() - logic.getStartDelay();
  // For example, 25000 ms after the start allow 250 steps. The margin of two covers the first one,
  // which counts as the start, and a step not yet due at the end.
  EXPECT_NEAR(screens.guideSteps, afterStart / BattleScene::kFogRefreshMs, 2);
  // rfind with position 0 matches only calls that begin with the text. Steps of the usual length
  // are counted in guideSteps, so any battleUpdate in the list is one of another length.
  EXPECT_EQ(std::count_if(screens.calls.begin(), screens.calls.end(),
                          [](const std::string& call) { return call.rfind("battleUpdate", 0) == 0; }),
            0)
      << "a step of another length";
}

TEST_F(BattleSceneTest, TheReconnectBarUnderTheLoadingScreenIsBuiltOnceAndLeftWithoutText) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  ASSERT_NE(scene->getLoadingScreen(), nullptr);
  scene->showLoadingBar(30);
  engine::Layer* bar = scene->getReconnectBar();
  ASSERT_NE(bar, nullptr);
  scene->showLoadingBar(60);
  // A second call has to reuse the bar. The pointer alone would not show a bar added to the scene
  // twice, so its places among the children are counted too.
  EXPECT_EQ(scene->getReconnectBar(), bar);
  size_t dims = 0;
  for (engine::Node* child : scene->getChildren()) dims += child == bar ? 1 : 0;
  EXPECT_EQ(dims, 1u);
  for (engine::Node* child : bar->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      EXPECT_EQ(label->getString(), "");
    }
  }
  // The progress goes to the loading screen, which gets both values even though the bar was built
  // only by the first call.
  EXPECT_NE(std::find(screens.calls.begin(), screens.calls.end(), "loading.updateReloadProcess(30)"),
            screens.calls.end());
  EXPECT_NE(std::find(screens.calls.begin(), screens.calls.end(), "loading.updateReloadProcess(60)"),
            screens.calls.end());
  scene->removeLoadingBar();
  EXPECT_EQ(scene->getReconnectBar(), nullptr);
  // Removing the bar takes the loading screen with it.
  EXPECT_EQ(scene->getLoadingScreen(), nullptr);
}

TEST_F(BattleSceneTest, AReportsRoomTypeGivesTheResultScreensBattleClass) {
  struct Case {
    int32_t roomType;
    int32_t battleClass;
  };
  // The rows fit two scales: below 100 the class is the room type divided by ten (45 gives 4), and
  // from 100 on it is ten for each full hundred (150 gives 10, 499 gives 40). 0, -1 and 500 lie
  // outside and give 20.
  const Case cases[] = {{0, 20}, {500, 20}, {-1, 20}, {45, 4}, {150, 10}, {10, 1}, {299, 20}, {499, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(BattleScene::battleClassOfRoomType(c.roomType), c.battleClass) << "room type " << c.roomType;
  }

  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  // The 74 bytes are zero except for the room type, a 16-bit number at byte 26. The size comes
  // back in the last expected call, which shows that the report is passed on at full length.
  std::vector<uint8_t> report(36 + 38, 0);
  const int16_t roomType = 45;
  std::memcpy(report.data() + 26, &roomType, sizeof roomType);
  screens.calls.clear();
  scene->showResultUI(report.data(), static_cast<unsigned>(report.size()));
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"battleEnd(4)", "create result0", "result0.setBattleLogic",
                                                      "result0.setBattleType(4)", "result0.setCanPlayBack(false)",
                                                      "result0.setData(74 bytes)"}));
  // A report too short to carry its room type counts as room type 0.
  screens.calls.clear();
  // Twenty bytes end before byte 26, so the room type cannot be read although the buffer behind
  // the pointer still holds 45. Index 3 is the fourth call, setBattleType, as in the list above.
  scene->showResultUI(report.data(), 20);
  EXPECT_EQ(screens.calls[3], "result0.setBattleType(20)");
}

TEST_F(BattleSceneTest, TheLogicReadsTheRoomTypeOfTheSceneKindLiveInTheSceneAndInTheHeadlessReplay) {
  ReplayBattleServices services;
  std::vector<int32_t> headlessRoomTypes;
  BattleReplay::run(recording, &services, kTwinRivers, {}, [&](const BattleLogic& logic, uint64_t) {
    // The callback runs again and again during the replay, but the first reading is enough, so the
    // list ends with one entry.
    if (headlessRoomTypes.empty()) headlessRoomTypes.push_back(logic.getBattleRoomType());
  });
  // Drops what the headless run left in the pool before a scene is built.
  engine::AutoreleasePool::getInstance().drain();
  ASSERT_EQ(headlessRoomTypes, std::vector<int32_t>{E_ROOM_CLASS_4});
  // A campaign battle's host names its own kind.
  BattleLogic campaign;
  // Constructing the host is enough for the logic to read its room type. The host is declared
  // after the logic it refers to, so it is destroyed first.
  HeadlessBattleHost campaignHost(campaign, 0, E_ROOM_CLASS_1);
  EXPECT_EQ(campaign.getBattleRoomType(), E_ROOM_CLASS_1);

  std::vector<std::string> steps;
  placeRecording();
  engine::RefPtr<StepScene> scene(StepScene::create(kTwinRivers, true, steps));
  // Another road labels the result screen with its own room type before entering.
  scene->setBattleRoomType(E_ROOM_CLASS_1);
  scene->enter();
  frame();
  EXPECT_EQ(scene->getBattleRoomType(), E_ROOM_CLASS_1);
  EXPECT_EQ(scene->getBattleLogic()->getBattleRoomType(), E_ROOM_CLASS_4);
  // Set once more with the logic running: the label changes what the scene reports for the result
  // screen, but not what the logic reads. Otherwise a label could alter the rules in the middle of
  // a battle.
  scene->setBattleRoomType(E_ROOM_CLASS_1);
  EXPECT_EQ(scene->getBattleLogic()->getBattleRoomType(), E_ROOM_CLASS_4);
}

TEST_F(BattleSceneTest, LeavingTearsDownAndASecondBattleStartsClean) {
  struct Left {
    long objects;
    size_t touchListeners;
  };
  auto battle = [&](int round) {
    std::vector<std::string> steps;
    // The reference keeps the scene alive past the change of scenes, so the checks below can ask
    // it what was torn down.
    engine::RefPtr<StepScene> scene(playReplay(kTwinRivers, steps, 20000));
    GameController::instance(false)->setCurrentBattle(scene.get());
    EXPECT_TRUE(scene->isSceneUpdateScheduled()) << round;
    EXPECT_NE(scene->getBattleGuide(), nullptr) << round;
    MessageTip::instance(true)->addTip("stacked over the battle", true);
    // Cleared just before leaving, so the call that removes the guide can only come from the
    // teardown.
    screens.calls.clear();

    SceneBase* next = SceneBase::create();
    next->enter();
    frame();
    EXPECT_EQ(scene->getBattleLogic(), nullptr) << round;
    EXPECT_EQ(scene->getBattleNetwork(), nullptr) << round;
    EXPECT_FALSE(scene->isSceneUpdateScheduled()) << round;
    EXPECT_EQ(GameController::instance(false)->getCurrentBattle(), nullptr) << round;
    EXPECT_EQ(MessageTip::instance(true)->uiTipCount(), 0u) << round;
    EXPECT_NE(std::find(screens.calls.begin(), screens.calls.end(), "remveGuide(guide)"), screens.calls.end())
        << round;
    EXPECT_EQ(scene->getBattleGuide(), nullptr) << round;
    EXPECT_EQ(BattleUnitManager::instance(true)->getSelectedUnits().size(), 0u) << round;
    // The order matters for the count: the last reference is dropped, a frame runs, and the pool
    // is drained. Counting earlier would include objects that are only waiting to be released.
    scene = nullptr;
    frame();
    engine::AutoreleasePool::getInstance().drain();
    return Left{engine::Object::liveObjectCount(), engine::TouchDispatcher::getInstance().listenerCount()};
  };
  const Left first = battle(1);
  const Left second = battle(2);
  // The second round is compared with the first and not with the state before any battle, because
  // objects created once and kept would look like a loss there. Anything a battle leaves behind
  // each time makes the second number larger.
  EXPECT_EQ(second.objects, first.objects);
  EXPECT_EQ(second.touchListeners, first.touchListeners);
}

}  // namespace
