/*
 * Runs one battle on the stage and ties its logic to the network link, map view, HUD, fog and
 * minimap. Entering creates the logic and the link; a live battle then starts the link, while a
 * replay builds the map and triangles at once. From there battleUpdate drives fog and tutorials on
 * battle time, and sceneUpdate drives guide lines and minimap on frame time. Map and HUD can
 * arrive in either order, so much of the code tests for null pointers. Leaving takes the link down
 * before the logic it points to.
 */
#include "battle/robot/BattleRobot.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MapBuildingPlan.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSetting.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
#include "battle/map/NavTriangle.h"
#include "battle/map/TileData.h"
#include "battle/scene/AttackNavigationLine.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/scene/BattleMapLayer.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/MoveNavigationLine.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/TextureSprite.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "BattleScene";
constexpr const char* kStoredResultRequest = "10303";
constexpr float kMinZoom = 0.8f;
constexpr float kMaxZoom = 1.0f;
constexpr float kStartZoomSeconds = 4.0f;
// 200 steps of 0.02 seconds cover the 4 seconds of the zoom. Change the three values together, or
// the camera stops following home before the zoom ends or keeps being pulled back after it.
constexpr unsigned kStartHomeSteps = 200;
constexpr float kStartHomeStepSeconds = 0.02f;
constexpr float kMiniMapRefreshSeconds = 0.5f;
constexpr int kMiniMapSize = 290;
// Screens lie above the HUD, so the loading screen, the start overlay and the results cover it.
constexpr int kScreenZOrder = 2;
constexpr int kHudZOrder = 1;
constexpr int kDebugDrawZOrder = 1000;
// Above the unit layers and the fog, under the debug drawing.
constexpr int kBuildingPlanZOrder = 900;
// Where showResultUI reads an int16 from a battle report, so a report needs 28 bytes to hold it.
constexpr int kReportRoomTypeOffset = 26;

// A layer that takes every touch (the start overlay and the reconnect dim).
void swallowTouches(engine::Node* node) {
  engine::TouchListener* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch, and with swallowing on it goes no further to the listeners
  // below.
  listener->onTouchBegan = [](engine::Touch*, engine::TouchEvent*) { return true; };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, node);
}

}  // namespace

// If init fails, release gives up the reference that new created and the caller gets null. On
// success the scene is autoreleased, so a caller that doesn't put it on the stage soon has to
// retain it.
BattleScene* BattleScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new BattleScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// The services exist before any logic does. The logic gets a bare pointer to them, and the
// destructor resets the logic before the members go, so that pointer stays valid for the logic's
// whole life.
BattleScene::BattleScene() : services_(std::make_unique<BattleSceneServices>()) {}

BattleScene::~BattleScene() {
  // Normally gone at the exit; a scene destroyed without ever leaving the
  // stage still must not leave its logic behind.
  battleNetwork_.reset();
  battleLogic_.reset();
  // Gives back the references the scene still holds on units.
  if (lastTappedUnit_ != nullptr) lastTappedUnit_->release();
  for (Unit* unit : pendingUnits_) unit->release();
}

// Only stores what battle to run and hooks up the touches. Logic and connection are made in
// onEnter, so a scene that is never shown opens no connection.
bool BattleScene::init(const std::string& host, int port, int mapId, bool fog, bool replay) {
  if (!SceneBase::init()) return false;
  engine::TouchListener* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
  listener->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
    onTouchCancelled(touch, event);
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
  host_ = host;
  port_ = port;
  mapId_ = mapId;
  fog_ = fog;
  replay_ = replay;
  return true;
}

// Creates the layer on the first call and returns the same one afterwards. The method is const for
// its callers, hence the const_cast for adding the child.
engine::Node* BattleScene::getUILayer() const {
  if (uiLayer_ == nullptr) {
    uiLayer_ = engine::Layer::create();
    uiLayer_->setContentSize(engine::Director::getInstance()->getWinSize());
    uiLayer_->setIgnoreAnchorPointForPosition(true);
    uiLayer_->setPosition(engine::Vec2(0.0f, 0.0f));
    const_cast<BattleScene*>(this)->addChild(uiLayer_, kUILayerZOrder);
  }
  return uiLayer_;
}

// ---------------------------------------------------------------------------
// Entering and leaving the stage

void BattleScene::onEnter() {
  SceneBase::onEnter();
  lastFogSlot_ = 0;
  // While this is false, the first battleUpdate refreshes the fog even if its slot is 0, the same
  // as the starting lastFogSlot_.
  fogRefreshedOnce_ = false;
  miniMapClock_ = 0.0f;
  schedule(&BattleScene::sceneUpdate, kSceneUpdateInterval);
  BattleSetting::instance(true)->reload();
  initBattleLogic();
}

// The order matters: the scheduled update stops first so that it can't run on half-cleared state,
// then the link closes, then the logic goes.
void BattleScene::onExit() {
  unschedule(&BattleScene::sceneUpdate);
  MessageTip::clearTipQueue();
  GameController::instance(false)->clearBattleScene(this);
  SceneBase::onExit();
  // A battle that is no longer shown keeps no connection to its server.
  if (battleNetwork_ != nullptr) battleNetwork_->closeAndStop();
  // The link was built with a bare pointer to the logic, so it must be gone before battleLogic_ is
  // reset.
  battleNetwork_.reset();
  // A watched player handed to the battle sounds goes with this battle.
  BattleSound* sound = BattleSound::instance(true);
  // The player is read here, so this must run before the logic is reset. A player of another
  // battle is left in place, because its getLogic() differs.
  if (battleLogic_ != nullptr && sound->getPlayer() != nullptr && sound->getPlayer()->getLogic() == battleLogic_.get()) {
    sound->setPlayer(nullptr);
  }
  battleLogic_.reset();
  forgetLastTappedUnit();
  dropOrderFeedback();
  // Fingers still down at the exit must not count as part of a later gesture.
  touches_.clear();
  gesture_ = false;
  if (battleGuide_ != nullptr) {
    BattleGuides::get().remveGuide(battleGuide_);
    battleGuide_ = nullptr;
  }
}

std::unique_ptr<BattleLogic> BattleScene::createBattleLogic() { return std::make_unique<BattleLogic>(); }

void BattleScene::initBattleLogic() {
  // The link, the loading screen and the robots all get this object, so it has to be created
  // first.
  battleLogic_ = createBattleLogic();
  battleLogic_->setServices(services_.get());
  BattleRobot::install(*battleLogic_);
  battleLogic_->setScene(this);
  // The room type halves building hit points in room class 1: it is battle
  // state, set from the scene kind, never from what a screen is told later.
  battleLogic_->setBattleRoomType(getLogicRoomType());
  // A missing map row is only logged; the set-up goes on.
  if (!HeadlessBattleHost::setMap(*battleLogic_, mapId_)) IV_LOGW(kTag, "map %d has no row in the map table", mapId_);
  battleNetwork_ = std::make_unique<BattleNetwork>(battleLogic_.get(), g_SocketBattle, this);
  battleNetwork_->setServer(host_, static_cast<unsigned short>(port_));
  battleLogic_->setOpenFogTwo(fog_);

  // Some scenes show no loading screen, so null is a normal value and users of loadingScreen_ test
  // for it.
  loadingScreen_ = showsBattleLoadingUI() ? BattleScreens::get().showLoadingUI() : nullptr;
  if (loadingScreen_ != nullptr) {
    loadingScreen_->setBattleLogic(battleLogic_.get());
    addChild(loadingScreen_->getScreenNode(), kScreenZOrder);
  }

  if (replay_) {
    // A recording builds its map before anything plays.
    initMap();
    initTriangles();
    // A replay scene that plays no recordings still gets its map and triangles, but no playback is
    // started here.
    if (playsRecordings()) {
      // The length comes from playBack, which therefore has to be called before the scene enters
      // the stage.
      battleLogic_->replayGame(replayLength_);
      g_SocketBattle.playback();
    }
  } else {
    // The battle link builds the map while it checks the battle.
    battleNetwork_->start();
  }
  BattleScreens::get().setGameStartRankLv(PlayerInfo::instance(true)->getMilitaryRank());
}

// ---------------------------------------------------------------------------
// The map

void BattleScene::initMap() {
  // Builds the map once per scene. The flag is set before loading, so a failed load isn't tried
  // again: it shows the error tip and leaves mapView_ null.
  if (mapInitialised_ || battleLogic_ == nullptr) return;
  mapInitialised_ = true;
  if (!HeadlessBattleHost::loadMap(*battleLogic_)) {
    MessageTip::addShowErrorTip("mapdata load error!", 1, 2.0f);
    return;
  }
  BattleUnitManager::instance(true)->setBattleLogic(battleLogic_.get());
  buildMapView(battleLogic_->getMapManager().getMapSize());
  // Needs the view built just above, because the fog layer goes into its container.
  if (battleLogic_->getOpenFogTwo()) initFogLayer();
  const int guideMode = battleLogic_->getGuideMode();
  battleGuide_ = BattleGuides::get().addBattleGuide(guideMode, this);
}

void BattleScene::buildMapView(const engine::Size& mapSize) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mapView_ = engine::ScrollView::create(window);
  mapView_->setPosition(engine::Vec2(0.0f, 0.0f));
  mapView_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  mapView_->setContentSize(mapSize);
  mapView_->setBounceable(false);
  mapView_->setTouchEnabled(true);
  // The view pans with the touches that the scene's own listener, below it,
  // hears too (taps, frames, orders): it must not swallow them.
  mapView_->setSwallowTouches(false);
  mapView_->setMinScale(kMinZoom);
  mapView_->setMaxScale(kMaxZoom);
  mapView_->setZoomScale(kMinZoom);
  addChild(mapView_);
  engine::Node* container = mapView_->getContainer();
  // Both nodes start hidden. Their z-orders of 1000 and 1001 put the drawing above the units, the
  // fog and the building plan.
  for (int i = 0; i < 2; ++i) {
    debugDrawNodes_[i] = engine::DrawNode::create(2.0f);
    debugDrawNodes_[i]->setVisible(false);
    container->addChild(debugDrawNodes_[i], kDebugDrawZOrder + i);
  }
  mapLayer_ = BattleMapLayer::create(battleLogic_->getMapDataId(), mapSize, 1.0f);
  // The ground layer may be null; the units get their layer all the same.
  if (mapLayer_ != nullptr) container->addChild(mapLayer_);
  unitLayer_ = UnitLayer::create();
  container->addChild(unitLayer_);
  // Has an effect only if the HUD came first; otherwise initBattleUI makes the plan later.
  createBuildingPlan();
}

void BattleScene::initFogLayer() {
  // Over every unit sub-layer: added to the map after the unit layer.
  fogLayer_ = BattleFogLayer::create();
  fogLayer_->setBattleLogic(battleLogic_.get());
  // Puts the layer's origin on the map point of tile (0, 0), so fog and tiles share a starting
  // point.
  fogLayer_->setPosition(battleLogic_->getMapManager().tileToPoint(engine::Vec2(0.0f, 0.0f)));
  fogLayer_->initFog();
  mapView_->getContainer()->addChild(fogLayer_);
}

// Needs mapView_, which both callers test first. initMap adds the fog layer in the same call as
// the view, so the fog is there to be handed over if this battle has any.
BattleMiniMap* BattleScene::createMiniMap() {
  // By the map table row: its picture is drawn per map, not per map file.
  BattleMiniMap* miniMap = BattleMiniMap::create(mapId_);
  miniMap->setBattleLogic(battleLogic_.get());
  miniMap->setMapView(mapView_);
  miniMap->initMiniMap(kMiniMapSize, kMiniMapSize);
  if (fogLayer_ != nullptr && fogLayer_->getFogTexture() != nullptr) {
    miniMap->initFog(fogLayer_->getFogTexture()->getData().data());
  }
  return miniMap;
}

// The HUD keeps the minimap it shows; one that shows none leaves the scene without.
void BattleScene::keepMiniMap(BattleMiniMap* miniMap) {
  // A parent shows that the HUD took the minimap. Without one, nothing in the scene holds it, so
  // no pointer is kept and later users find null.
  miniMap_ = miniMap->getParent() != nullptr ? miniMap : nullptr;
}

void BattleScene::refreshMiniMap() {
  if (miniMap_ == nullptr) return;
  // The frame is placed by the map point under the screen's corner (0, 0), so it follows both
  // panning and zoom.
  miniMap_->updateShowFrame(screenToMap(engine::Vec2(0.0f, 0.0f)));
  miniMap_->updateUnit();
}

void BattleScene::showNoticeInMap(const engine::Vec2& tile, int type, int64_t senderId) {
  if (miniMap_ != nullptr) miniMap_->showNoticeInMap(tile, static_cast<NoticeType>(type), senderId);
}

void BattleScene::showNotice(BattlePlayer* player, const std::string& text, int kind, int style, bool coloured,
                             float seconds) {
  if (player == nullptr) return;
  MessageTip::addShowNotice(player->getHeadId(), Unit::getColorByColorId(player->getColor()), text.c_str(), kind, style,
                            coloured, seconds);
}

void BattleScene::initTriangles() {
  // Runs once per scene, like initMap, with the flag set before the work.
  if (trianglesInitialised_ || battleLogic_ == nullptr) return;
  trianglesInitialised_ = true;
  HeadlessBattleHost::buildTriangles(*battleLogic_);
}

void BattleScene::addUnit(LogicUnit* unit) {
  // A logic unit that isn't a Unit has nothing to draw and is passed over.
  auto* shown = dynamic_cast<Unit*>(unit);
  if (unitLayer_ != nullptr && shown != nullptr) unitLayer_->addUnit(shown);
}

void BattleScene::addNode(engine::Node* node, int layer) {
  if (unitLayer_ != nullptr) unitLayer_->addNode(node, layer);
}

engine::Node* BattleScene::createMoveLine(const std::string& arrowFrame) {
  return MoveNavigationLine::create(arrowFrame);
}

void BattleScene::updateMoveLine(engine::Node* line, const engine::Vec2& from, const engine::Vec2& to) {
  // Only lines this scene made are drawn here.
  if (auto* move = dynamic_cast<MoveNavigationLine*>(line)) move->updateLine(to, from);
}

// ---------------------------------------------------------------------------
// Screens

void BattleScene::initBattleUI(BattlePlayer& player) {
  // Keeps the address only, so the player must stay alive while the scene uses it.
  ownPlayer_ = &player;
  battleUI_ = BattleScreens::get().createBattleUI(player);
  if (battleUI_ != nullptr) {
    // Money and population are pushed once by hand, so the HUD has its figures before it is added.
    battleUI_->onMoneyUpdate();
    battleUI_->onPopulationUpdate();
    addChild(battleUI_->getScreenNode(), kHudZOrder);
    if (mapView_ != nullptr) {
      BattleMiniMap* miniMap = createMiniMap();
      battleUI_->addMiniMap(miniMap);
      keepMiniMap(miniMap);
    }
  }
  // Has an effect only if the map view is already there; otherwise buildMapView makes the plan
  // later.
  createBuildingPlan();
  if (fogLayer_ != nullptr) fogLayer_->initFogData();
}

void BattleScene::createBuildingPlan() {
  // The player's HUD and the map view may come in either order (the start
  // message can overtake the map's loading step): the second makes the plan.
  if (mapView_ == nullptr || battleLogic_ == nullptr || ownPlayer_ == nullptr || battleUI_ == nullptr ||
      buildingPlan_ != nullptr) {
    return;
  }
  // The checks above also keep this to one plan per scene. The plan reports back through two
  // callbacks, which may capture this because the plan lives in the scene's own map view.
  buildingPlan_ = MapBuildingPlan::create(this);
  if (buildingPlan_ == nullptr) return;
  buildingPlan_->setMapManager(&battleLogic_->getMapManager());
  buildingPlan_->setPlayer(ownPlayer_);
  buildingPlan_->addTickTargetWithAction([this](int32_t type, const engine::Vec2& tile) { buildTickCallBack(type, tile); });
  buildingPlan_->addCrossTargetWithAction([this](int32_t type, const engine::Vec2& tile) { buildCrossCallBack(type, tile); });
  mapView_->getContainer()->addChild(buildingPlan_, kBuildingPlanZOrder);
}

void BattleScene::initViewerUI(BattleLogic& logic) {
  ownPlayer_ = logic.getSelf();
  viewerUI_ = BattleScreens::get().createViewerUI(logic);
  if (viewerUI_ != nullptr) addChild(viewerUI_->getScreenNode(), kHudZOrder);
  if (viewerUI_ != nullptr && mapView_ != nullptr) {
    BattleMiniMap* miniMap = createMiniMap();
    viewerUI_->addMiniMap(miniMap);
    keepMiniMap(miniMap);
  }
  if (fogLayer_ != nullptr) fogLayer_->initFogData();
  if (mapView_ == nullptr) return;
  // The camera starts on the first player's preferred production building.
  BattleUnitManager* units = BattleUnitManager::instance(true);
  for (const BattlePlayer& player : logic.getPlayers()) {
    // Players without such a building are skipped, so the camera goes to the first one that has
    // it. If nobody has, it stays where it is.
    if (const Unit* building = units->getBuildingPreference(player.getPlayerId())) {
      centreOn(building->getPosition());
      break;
    }
  }
}

// Scales the point and subtracts half the view; the result is negated because the content moves
// opposite to the camera. At zoom 0.8 with a 960 x 640 view, point (1000, 1000) gives x = -(800 -
// 480) = -320 and y = -(800 - 320) - 20 = -500. The casts drop fractions, so before the final 20
// the offset falls on whole points.
void BattleScene::centreOn(const engine::Vec2& point) {
  const float zoom = mapView_->getZoomScale();
  const engine::Size view = mapView_->getViewSize();
  const float x = -static_cast<float>(static_cast<int>(point.x * zoom - view.width / 2.0f));
  const float y = -static_cast<float>(static_cast<int>(point.y * zoom - view.height / 2.0f)) - 20.0f;
  mapView_->setContentOffset(engine::Vec2(x, y), false);
}

// Two ways in: a recovering battle jumps straight to full zoom at home, while a fresh one plays
// the 4 second zoom under an overlay that blocks touches.
void BattleScene::gameStartAnimation() {
  if (battleLogic_ == nullptr) return;
  if (battleLogic_->isRecovering()) {
    // While the battle catches up, the loading screen stays and switches to its reload display;
    // removeLoadingBar takes it down later.
    if (loadingScreen_ != nullptr) loadingScreen_->showReloadNode(true);
  } else if (loadingScreen_ != nullptr) {
    loadingScreen_->getScreenNode()->removeFromParent();
    loadingScreen_ = nullptr;
  }
  // A false result ends the method here, before any camera work or overlay.
  if (!beginStartAnimation()) return;
  if (mapView_ == nullptr) return;
  if (battleLogic_->isRecovering()) {
    // Minimum and maximum are both 1.0, which leaves no range to zoom in.
    mapView_->setMinScale(kMaxZoom);
    mapView_->setMaxScale(kMaxZoom);
    mapView_->setZoomScale(kMaxZoom);
    locationHome();
    refreshMiniMap();
    return;
  }
  engine::Layer* overlay = engine::Layer::create();
  overlay->setContentSize(engine::Director::getInstance()->getWinSize());
  swallowTouches(overlay);
  // Added under a tag because no pointer is kept: removeStartOverlay finds it again by that tag.
  addChild(overlay, kScreenZOrder, kStartOverlayTag);
  mapView_->setMinScale(kMinZoom);
  mapView_->setMaxScale(kMaxZoom);
  mapView_->setZoomScale(kMinZoom);
  mapView_->setZoomScaleInDuration(kMaxZoom, kStartZoomSeconds);
  engine::ScrollView* view = mapView_;
  // The offset that centres home depends on the zoom, so locationHome has to be repeated while the
  // zoom grows. Setting it once would let home drift away from the middle.
  runAction(engine::Sequence::create(
      {engine::Repeat::create(engine::Sequence::create({engine::DelayTime::create(kStartHomeStepSeconds),
                                                        engine::CallFunc::create([this] { locationHome(); })}),
                              kStartHomeSteps),
       engine::CallFunc::create([view] {
         // The zoom stays at 1.0 from here on.
         view->setMinScale(kMaxZoom);
         view->setMaxScale(kMaxZoom);
         view->setZoomScale(kMaxZoom);
       })}));
  if (battleUI_ != nullptr) battleUI_->gameStartAni();
}

// The animation itself never takes the overlay down, so touches stay blocked until this is called.
void BattleScene::removeStartOverlay() { removeChildByTag(kStartOverlayTag); }

// ---------------------------------------------------------------------------
// The logic's steps

void BattleScene::battleUpdate() {
  // On the 100 ms grid of battle time, not every fourth call: the logic calls
  // every 25 ms frame during the start delay and once per think tick after it.
  if (battleLogic_ == nullptr) return;
  // Integer division gives the slot: on a 100 ms grid the times 125, 150 and 175 all give 1, and
  // 200 gives 2. Calls within a slot already handled stop before the fog refresh.
  const int32_t slot = battleLogic_->getBattleTime() / kFogRefreshMs;
  // Runs before the fog's early return and keeps its own last slot, so the tutorials don't depend
  // on the fog's state.
  stepGuides(slot);
  if (fogRefreshedOnce_ && slot == lastFogSlot_) return;
  fogRefreshedOnce_ = true;
  lastFogSlot_ = slot;
  refreshFog();
}

void BattleScene::stepGuides(int32_t slot) {
  // The tutorials hear the end of the start delay once, then every 100 ms step.
  if (!battleLogic_->isGameBegun()) return;
  if (!guidesStarted_) {
    guidesStarted_ = true;
    // The slot of the start counts as handled, so the first battleUpdate for the tutorials comes
    // with the next slot.
    lastGuideSlot_ = slot;
    BattleGuides::get().battleStart();
    return;
  }
  if (slot == lastGuideSlot_) return;
  lastGuideSlot_ = slot;
  // Passes the fixed length of one step, 0.1 seconds, and not the time that passed since the last
  // call.
  BattleGuides::get().battleUpdate(static_cast<float>(kFogRefreshMs) * 0.001f, battleLogic_->isRecovering());
}

void BattleScene::refreshFog() {
  // Counts the refreshes even when the battle has no fog layer.
  ++fogRefreshes_;
  if (fogLayer_ != nullptr) fogLayer_->updatePlayerFogData(battleLogic_->isRecovering());
}

void BattleScene::sceneUpdate(float dt) {
  // Guide lines and minimap stand still in these states, and the minimap clock doesn't advance
  // either.
  if (battleLogic_ == nullptr || battleLogic_->isEnded() || battleLogic_->isRecovering() ||
      battleLogic_->isPaused()) {
    return;
  }
  updateGuideLines(dt);
  miniMapClock_ += dt;
  if (miniMapClock_ >= kMiniMapRefreshSeconds) {
    // Restarts from zero and drops any surplus, so refreshes are at least half a second apart: one
    // made at 0.52 doesn't bring the next one forward.
    miniMapClock_ = 0.0f;
    refreshMiniMap();
  }
}

void BattleScene::onRecoverStart() {
  if (fogLayer_ != nullptr) fogLayer_->setVisible(false);
  if (battleUI_ != nullptr) battleUI_->getScreenNode()->setVisible(false);
  // The minimap is hidden only when there is a player's HUD, which matches onRecoverFinish. A
  // viewer's minimap stays visible throughout.
  if (battleUI_ != nullptr && miniMap_ != nullptr) miniMap_->setVisible(false);
  if (battleUI_ != nullptr) battleUI_->closeGVoiceFunc();
}

void BattleScene::onRecoverFinish() {
  if (fogLayer_ != nullptr) fogLayer_->setVisible(true);
  // Without a player's HUD only the fog was hidden, so nothing else needs restoring.
  if (battleUI_ == nullptr) return;
  battleUI_->getScreenNode()->setVisible(true);
  if (miniMap_ != nullptr) miniMap_->setVisible(true);
  battleUI_->onRecoverDone();
  battleUI_->openGVoiceFunc();
}

void BattleScene::onRecoverDone() {
  if (battleUI_ != nullptr) battleUI_->onRecoverDone();
}

engine::Rect BattleScene::getCurScreenRect() const {
  if (mapView_ == nullptr) return engine::Rect();
  const float zoom = mapView_->getZoomScale();
  const engine::Vec2 offset = mapView_->getContentOffset();
  const engine::Size view = mapView_->getViewSize();
  // Undoes pan and zoom to get the visible part in map points. Offset (-320, -500) at zoom 0.8
  // with a 960 x 640 view gives origin (400, 625) and size 1200 x 800.
  return engine::Rect(-offset.x / zoom, -offset.y / zoom, view.width / zoom, view.height / zoom);
}

engine::Vec2 BattleScene::getCurScreenPos() const {
  const engine::Rect screen = getCurScreenRect();
  return engine::Vec2(screen.origin.x + screen.size.width / 2.0f, screen.origin.y + screen.size.height / 2.0f);
}

void BattleScene::showPlayerPosition(const engine::Vec2& position) {
  // A flash on the minimap (the enemy bases at the reveal); the camera stays.
  if (miniMap_ != nullptr) miniMap_->showPlayerPosition(position);
}

void BattleScene::showBattleTip(const std::string& text, BattleTipGo go, int32_t data) {
  BattleScreens::get().showBattleTip(battleUI_, text, go, data);
}

// ---------------------------------------------------------------------------
// Reconnect bar

void BattleScene::showLoadingBar(int percent) {
  // The loading screen, if still up, shows the progress itself; the dim layer below is made in
  // either case to block touches.
  if (loadingScreen_ != nullptr) loadingScreen_->updateReloadProcess(percent);
  if (reconnectLayer_ == nullptr) {
    // The background sprite is looked up by frame name, so its sheet has to be loaded first.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/battleUI.plist");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 40), visible.width, visible.height);
    swallowTouches(dim);
    addChild(dim, 1);
    reconnectLayer_ = dim;
    engine::NineSliceSprite* back = engine::NineSliceSprite::createWithSpriteFrameName(
        "battleUI/reloadBG.png", engine::Rect(110.0f, 0.0f, 20.0f, 0.0f));
    back->setPreferredSize(engine::Size(400.0f, back->getContentSize().height));
    back->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f + 3.0f));
    dim->addChild(back);
    reconnectLabel_ = engine::Label::createWithSystemFont("", "Arial", 30.0f);
    reconnectLabel_->enableBold(true);
    reconnectLabel_->setTextColor(engine::Color4B(203, 203, 203, 255));
    reconnectLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    reconnectLabel_->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    dim->addChild(reconnectLabel_);
  }
  // With a loading screen up, the label keeps its empty text, so the percentage isn't shown twice.
  if (loadingScreen_ == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "游戏重新连接中 %d%% ", percent);
    reconnectLabel_->setString(text);
  }
}

void BattleScene::removeLoadingBar() {
  if (reconnectLayer_ != nullptr) {
    reconnectLayer_->removeFromParent();
    reconnectLayer_ = nullptr;
    // The label is a child of the dim layer and goes with it. Clearing both pointers lets the next
    // showLoadingBar build a new bar.
    reconnectLabel_ = nullptr;
  }
  if (loadingScreen_ != nullptr) {
    loadingScreen_->getScreenNode()->removeFromParent();
    loadingScreen_ = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Spectators, replays, results, leaving

void BattleScene::playBack(int seconds) { replayLength_ = seconds; }

// The logic switches first, because getSelf and the alliance tests below answer for the player now
// being viewed. HUD, sound, circles and fog then follow.
void BattleScene::SwitchPlayer(int64_t playerId) {
  if (battleLogic_ == nullptr) return;
  battleLogic_->switchPlayer(playerId);
  ownPlayer_ = battleLogic_->getSelf();
  if (battleUI_ != nullptr) battleUI_->setPlayer(ownPlayer_);
  BattleSound::instance(true)->setPlayer(ownPlayer_);
  // Circles change side with the viewer: green for its team (hidden until
  // selected), red for the others (shown once a player is watched).
  for (LogicUnit* listed : battleLogic_->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    Soldier* soldier = unit != nullptr ? unit->asSoldier() : nullptr;
    // Only soldiers have their circles changed here; other units are skipped.
    if (soldier == nullptr) continue;
    soldier->updateSelectCircle();
    // A viewed id of 0 means that nobody is being watched, and then the circles of both sides are
    // hidden.
    if (!soldier->isAllianceUnit() && battleLogic_->getViewedPlayerId() != 0) {
      soldier->showSelectCircle();
    } else {
      soldier->hideSelectCircle();
    }
  }
  if (fogLayer_ != nullptr) fogLayer_->SwithPlayer();
  // Has the population display follow the new player at once, without waiting for a change in the
  // number. getSelf may have given null, hence the test.
  if (ownPlayer_ != nullptr) ownPlayer_->sendEvent(BattlePlayer::kPopulationEvent, ownPlayer_);
}

void BattleScene::replayPause(engine::Object* sender, int /*controlEvent*/) {
  const auto* button = dynamic_cast<const engine::Node*>(sender);
  if (button == nullptr || battleLogic_ == nullptr) return;
  const int tag = button->getTag();
  if (tag == 0) {
    battleLogic_->pauseGame();
  } else if (tag >= 1 && tag <= 4) {
    // Tags 1 to 4 double the speed each time: 1, 2, 4 and 8. Other tags apart from 0 do nothing.
    battleLogic_->speedGame(1 << (tag - 1));
  }
}

void BattleScene::SwitchPlayer(engine::Object* sender, int /*controlEvent*/) {
  // The button carries the player's id in its tag.
  if (const auto* button = dynamic_cast<const engine::Node*>(sender)) SwitchPlayer(int64_t{button->getTag()});
}

// Hides the HUD nodes that the map's row lists in text14 as a JSON array of names. An empty column
// hides nothing, and a malformed one is logged and otherwise ignored.
void BattleScene::initUIEnd() {
  const CFGMap* row = CFGMap::getConfig(mapId_);
  if (row == nullptr || row->text14.empty()) return;
  rapidjson::Document names;
  std::string error;
  if (!engine::JsonReader::parse(row->text14, names, &error) || !names.IsArray()) {
    IV_LOGW(kTag, "map %d: the hidden HUD nodes are not a JSON array of names (%s)", mapId_, error.c_str());
    return;
  }
  for (const rapidjson::Value& name : names.GetArray()) {
    // Entries that aren't strings are skipped one by one: [\"a\", 5] still hides the node a.
    if (!name.IsString()) continue;
    // The search starts at this scene, so it finds only nodes already added; call this after the
    // HUD is in place. Unknown names are ignored.
    if (engine::Node* node = seekNodeByName(this, name.GetString())) node->setVisible(false);
  }
}

// Switches the drawing of the navigation triangles on and off. Each showing draws afresh from the
// current triangles, with constrained edges in red and open ones in green.
void BattleScene::test() {
  engine::DrawNode* node = debugDrawNodes_[0];
  if (node == nullptr) return;
  const bool show = !node->isVisible();
  node->setVisible(show);
  node->clear();
  // The number labels are child nodes, which clear doesn't remove; without this they would pile up
  // with each showing.
  node->removeAllChildren();
  if (!show) return;
  const engine::Color4F constrained(1.0f, 0.0f, 0.0f, 1.0f);
  const engine::Color4F open(0.0f, 1.0f, 0.0f, 1.0f);
  const std::vector<NavTriangle>& triangles = battleLogic_->getMapManager().getTriangles();
  for (size_t i = 0; i < triangles.size(); ++i) {
    const NavTriangle& triangle = triangles[i];
    for (int edge = 0; edge < 3; ++edge) {
      // Edge `edge` lies opposite vertex `edge`.
      node->drawSegment(triangle.point[(edge + 1) % 3], triangle.point[(edge + 2) % 3], 0.5f,
                        triangle.constrained[edge] ? constrained : open);
    }
    engine::Label* number = engine::Label::createWithSystemFont(std::to_string(i), "Arial", 14.0f);
    // The mean of the three corners always lies inside the triangle, so each number stands in its
    // own one.
    number->setPosition((triangle.point[0] + triangle.point[1] + triangle.point[2]) * (1.0f / 3.0f));
    node->addChild(number);
  }
}

// Draws the tiles on the first call and only toggles their visibility afterwards, so a tile whose
// block value changes later keeps its first colour.
void BattleScene::showObstacleTiles() {
  if (mapView_ == nullptr) return;
  engine::Node* container = mapView_->getContainer();
  auto* node = dynamic_cast<engine::DrawNode*>(container->getChildByTag(kObstacleTilesTag));
  if (node != nullptr) {
    node->setVisible(!node->isVisible());
    return;
  }
  node = engine::DrawNode::create(1.0f);
  container->addChild(node, 999, kObstacleTilesTag);
  const MapManager& map = battleLogic_->getMapManager();
  const engine::Color4F outline(0.0f, 0.0f, 0.0f, 0.5f);
  const engine::Color4F blocked(1.0f, 1.0f, 0.0f, 1.0f);
  const engine::Color4F none(0.0f, 0.0f, 0.0f, 0.0f);
  for (int x = 0; x < map.getTilesPerSide(); ++x) {
    for (int y = 0; y < map.getTilesPerSide(); ++y) {
      const TileData* tile = map.getTileData(x, y);
      if (tile == nullptr) continue;
      // The diamond above the tile's bottom corner: 70 wide, 42 high.
      const engine::Vec2 bottom = map.tileToPoint(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
      const std::vector<engine::Vec2> diamond = {bottom, bottom + engine::Vec2(35.0f, 21.0f),
                                                 bottom + engine::Vec2(0.0f, 42.0f), bottom + engine::Vec2(-35.0f, 21.0f)};
      // A tile with its bottom corner at (100, 200) has the others at (135, 221), (100, 242) and
      // (65, 221). The fill is fully transparent, so the map shows through.
      node->drawPolygon(diamond, none, 1.0f, tile->block != 0 ? blocked : outline);
    }
  }
}

int32_t BattleScene::battleClassOfRoomType(int32_t roomType) { return getRoomClassByRoomType(roomType); }

// Shows the result of the battle just played from the raw report, which can't be played back from
// here.
void BattleScene::showResultUI(const void* report, unsigned size) {
  BattleGuides::get().battleEnd(4);
  BattleResultScreen* result = BattleScreens::get().showResultUI(0);
  if (result == nullptr) return;
  // A report too short to hold its room type counts as room type 0.
  const BattleWireReader in(report, size);
  const int32_t roomType = in.has(kReportRoomTypeOffset, 2) ? in.i16(kReportRoomTypeOffset) : 0;
  // The screen gets its logic, battle type and playback setting before the data, and is added to
  // the scene only once it is filled.
  result->setBattleLogic(battleLogic_.get());
  result->setBattleType(battleClassOfRoomType(roomType));
  result->setCanPlayBack(false);
  result->setData(report, size);
  result->getScreenNode()->setVisible(true);
  addChild(result->getScreenNode(), kScreenZOrder);
}

// Asks for a stored result by its ids. The screen opens only when the reply reaches
// showStoredResult.
void BattleScene::showResultUI() {
  char body[96];
  // Even with the longest numbers the text takes about 70 characters, so 96 bytes hold it.
  std::snprintf(body, sizeof body, "{\"I\":%lld,\"ID\":%lld,\"RID\":%d}", static_cast<long long>(resultIndex_),
                static_cast<long long>(battleId_), reportId_);
  Model::RequestWithCallBack(this, kStoredResultRequest, body,
                             [this](const std::string& reply) { showStoredResult(reply); }, Model::SYNC_NONE);
}

void BattleScene::showStoredResult(const std::string& reply) {
  BattleResultScreen* result = BattleScreens::get().showResultUI(2);
  if (result == nullptr) return;
  // The class comes from the scene's own field, not from the reply, whereas the raw report carries
  // its room type itself.
  result->setBattleType(battleClass_);
  result->setResultIndex(resultIndex_);
  result->setCanPlayBack(true);
  result->setData(reply);
  result->getScreenNode()->setVisible(true);
  addChild(result->getScreenNode(), kScreenZOrder);
}

// Only asks for the change of scene; the battle is taken down in onExit.
void BattleScene::endBattleScene() {
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle);
}

void BattleScene::switchScene(int scene, int argument) { GameController::instance(false)->switchScene(scene, argument); }

std::string BattleScene::languageText(const std::string& key, const std::string& argument) {
  // getLanguage takes a list of arguments, so the single one is wrapped in a vector.
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{argument});
}
