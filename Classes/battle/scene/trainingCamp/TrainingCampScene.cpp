/*
 * Layers the camp's own behaviour over the steps of the base battle scene. The logic takes its
 * guide mode from the map row, and the loading screen goes up right after the logic exists and
 * comes down at the start animation. The camera is placed when the map is set up and again in the
 * HUD step, where the player's first soldier supplies the start tile. That search reads the
 * logic's units, so they must be there before the HUD step runs.
 */
#include "battle/scene/trainingCamp/TrainingCampScene.h"

#include "Common/component/ControlButtonBase.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/GiveUpBox.h"
#include "engine/base/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGMap.h"

namespace {
// Tags 0 to 8 each get an entry in the module map; a higher tag is left out unless it is listed as
// shown.
constexpr int kModuleCount = 9;
// The HUD modules the camp keeps: the bottom bar and the top left.
constexpr int kShownModules[] = {6, 8};
constexpr float kCardBaseDelay = 3.0f;
constexpr float kCardDelayStep = 0.2f;
}  // namespace

TrainingCampScene* TrainingCampScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new TrainingCampScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

TrainingCampScene::TrainingCampScene() {
  addCustomListener(kBattleStartEvent, [this](engine::CustomEvent* event) { toResponseBattleStartEvent(event); });
}

void TrainingCampScene::toResponseBattleStartEvent(engine::CustomEvent* /*event*/) {}

// A map without a row leaves the guide mode as the logic's constructor set it.
std::unique_ptr<BattleLogic> TrainingCampScene::createBattleLogic() {
  auto logic = std::make_unique<TrainingCampBattleLogic>();
  // The guide mode of the camp's map row (the headless drivers read the same row).
  if (const CFGMap* row = CFGMap::getConfig(getMapId())) logic->setGuideMode(row->value13);
  return logic;
}

// The cast holds because `createBattleLogic` makes no other kind of logic; a null logic stays
// null.
TrainingCampBattleLogic* TrainingCampScene::getTrainingLogic() const {
  return static_cast<TrainingCampBattleLogic*>(getBattleLogic());
}

void TrainingCampScene::initBattleLogic() {
  BattleScene::initBattleLogic();
  // A replay gets no loading screen, so `loadingUI_` stays null there and the start animation has
  // nothing to remove.
  if (isReplay() || getBattleLogic() == nullptr) return;
  loadingUI_ = BattleGuides::get().createTrainingCampLoadingUI();
  if (loadingUI_ == nullptr) return;
  addChild(loadingUI_->getScreenNode(), kLoadingZOrder, kLoadingTag);
  loadingUI_->showLoading(kLoadingSeconds);
}

void TrainingCampScene::initMap() {
  BattleScene::initMap();
  goToStartTile();
}

// Setting the tile alone moves nothing: this step turns it into the map point that `locationHome`
// centres on.
void TrainingCampScene::goToStartTile() {
  if (getBattleLogic() == nullptr || getMapView() == nullptr) return;
  playerInitPos_ = getBattleLogic()->getMapManager().tileToPoint(playerInitTile_);
  locationHome();
}

void TrainingCampScene::locationHome() {
  if (getBattleLogic() == nullptr || getMapView() == nullptr) return;
  centreOn(playerInitPos_);
}

void TrainingCampScene::initBattleUI(BattlePlayer& player) {
  BattleScene::initBattleUI(player);
  if (BattleHud* hud = getBattleUI()) {
    std::map<int32_t, bool> modules;
    // Hide all first, then show: in the other order this loop would hide modules 6 and 8 again.
    for (int tag = 0; tag < kModuleCount; ++tag) modules[tag] = false;
    for (const int shown : kShownModules) modules[shown] = true;
    hud->showFunctionalModules(modules);
    hud->setBaseDelay(kCardBaseDelay);
    hud->setDelayTime(kCardDelayStep);
    hud->setNeedMark(false);
  }
  TrainingCampBattleLogic* logic = getTrainingLogic();
  if (logic == nullptr) return;
  // The camera starts on the own army's first soldier, the one its ring is
  // set out around (it keeps its tile).
  for (const LogicUnit* unit : logic->getUnits()) {
    // Buildings and other players' units are passed over. If no unit matches, the start tile and
    // the camera stay as they were.
    if (unit->getUnitClass() != kUnitClassSoldier || unit->getPlayer() != &player) continue;
    setPlayerInitTile(unit->getTile());
    goToStartTile();
    break;
  }
  // The armies of the start message are set out at the first think tick,
  // inside the logic frame: the headless drivers ask for the same.
  logic->requestSoldierPosition();
}

void TrainingCampScene::gameStartAnimation() {
  if (loadingUI_ != nullptr) {
    removeChildByTag(kLoadingTag);
    // Cleared together with the removal, so no pointer to a removed screen is kept and a second
    // call skips this block.
    loadingUI_ = nullptr;
  }
  BattleScene::gameStartAnimation();
}

void TrainingCampScene::onRecoverFinish() {
  BattleScene::onRecoverFinish();
  showLeaveButton();
}

void TrainingCampScene::showLeaveButton() {
  BattleHud* hud = getBattleUI();
  if (leaveButton_ != nullptr || hud == nullptr) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kLeaveSheet);
  engine::NineSliceSprite* picture = engine::NineSliceSprite::createWithSpriteFrameName(kLeaveFrame);
  // If the frame is missing, a button without a picture is made, so the handler and position below
  // still have an object.
  leaveButton_ = picture != nullptr ? ControlButtonBase::create(picture) : ControlButtonBase::create();
  leaveButton_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
      engine::Control::kEventTouchUpInside);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Node* hudNode = hud->getScreenNode();
  // The corner is computed in window coordinates but the button is the HUD's child, hence the
  // conversion. A 1280 by 720 window gives the window point (1220, 660).
  leaveButton_->setPosition(
      hudNode->convertToNodeSpace(engine::Vec2(window.width - kLeaveInset, window.height - kLeaveInset)));
  hudNode->addChild(leaveButton_);
}

void TrainingCampScene::toTouchButton(engine::Object* /*sender*/, int /*controlEvent*/) { giveupbox::show(*this); }

void TrainingCampScene::showResultUI(const void* /*report*/, unsigned /*size*/) {
  TrainingResultScreen* screen = BattleScreens::get().showTrainingCampResultUI();
  if (screen == nullptr) return;
  // The report is ignored: the screen works from the logic, which it must have before it is
  // pushed.
  screen->setBattleLogic(getBattleLogic());
  screen->pushSelfToViewStack();
  getUILayer()->setLocalZOrder(kResultUILayerZOrder);
  if (getBattleUI() != nullptr) getBattleUI()->getScreenNode()->setVisible(false);
}
