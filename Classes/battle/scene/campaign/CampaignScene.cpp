/*
 * Runs the battle of a campaign stage together with its tutorials and overlays. The stage id is
 * resolved to a table row that configures the battle logic. initBattleLogic then builds the
 * overlays of a guided stage, initMap registers the row's tutorials or sets a scripted start, and
 * initBattleUI trims the HUD and reveals the buttons. The order matters, because later steps use
 * pointers that earlier ones fill. battleUpdate attempts the start animation, and showResultUI
 * ends the tutorials and shows the result or switches the scene.
 */
#include "battle/scene/campaign/CampaignScene.h"

#include <algorithm>

#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleKind.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/GiveUpBox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "foundation/CFGPve.h"
#include "foundation/NodeHelpers.h"

namespace {

constexpr const char* kTag = "CampaignScene";
constexpr float kStartZoom = 1.0f;
constexpr float kHudMaxWidth = 1920.0f;
constexpr float kButtonInset = 100.0f;
constexpr float kButtonDrop = 60.0f;
constexpr float kHudExitInset = 350.0f;
constexpr float kHudExitDrop = 50.0f;
constexpr int kHudHomeActionTag = 234;
constexpr int kModuleCount = 9;
// The HUD modules a campaign hides: the minimap's side, the soldiers' panel, the top left.
constexpr int kHiddenModules[] = {2, 7, 8};

// The button starts hidden; initBattleUI decides whether the player gets to see it. Both button
// states use the same frame, each with a sprite of its own.
MenuItemBase* guideButton(const char* frame, MenuItemBase::Callback callback, const engine::Vec2& position) {
  MenuItemBase* button = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName(frame),
                                              engine::Sprite::createWithSpriteFrameName(frame), std::move(callback));
  button->setSelectedActionOpen(true);
  button->setPosition(position);
  button->setVisible(false);
  return button;
}

}  // namespace

CampaignScene* CampaignScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new CampaignScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

CampaignScene::CampaignScene() {
  addCustomListener(kBattleStartEvent, [this](engine::CustomEvent* event) { toResponseBattleStartEvent(event); });
}

// The shared BattleGuides was given this scene along with each tutorial, so the tutorials are
// withdrawn before the scene is gone. The novice flag lives there too and is cleared so that it
// does not carry over to a later battle.
CampaignScene::~CampaignScene() {
  BattleGuides& guides = BattleGuides::get();
  if (firstGuide_ != nullptr) guides.remveGuide(firstGuide_);
  if (secondGuide_ != nullptr) guides.remveGuide(secondGuide_);
  guides.setIsNoviceSpecial(false);
}

void CampaignScene::toResponseBattleStartEvent(engine::CustomEvent* /*event*/) {}

std::unique_ptr<BattleLogic> CampaignScene::createBattleLogic() {
  auto logic = std::make_unique<CampaignBattleLogic>();
  // Applies the stage id known so far; one that is set afterwards reaches the logic through
  // setStage.
  applyStage(*logic);
  return logic;
}

CampaignBattleLogic* CampaignScene::getCampaignLogic() const {
  // The unchecked cast relies on createBattleLogic having made the logic. A null pointer stays
  // null, so callers can test the result.
  return static_cast<CampaignBattleLogic*>(getBattleLogic());
}

// Works before or after the logic exists: the id is stored for createBattleLogic and, if there is
// a logic already, applied at once. It does not build overlays, so a guided stage has to be set
// before initBattleLogic reads the guide mode.
void CampaignScene::setStage(int stageId) {
  stageId_ = stageId;
  if (CampaignBattleLogic* logic = getCampaignLogic()) applyStage(*logic);
}

const CFGPve* CampaignScene::stageRow() const {
  const CampaignBattleLogic* logic = getCampaignLogic();
  return logic != nullptr ? logic->getPveConfig() : nullptr;
}

void CampaignScene::applyStage(CampaignBattleLogic& logic) const {
  const CFGPve* row = stageId_ != 0 ? CFGPve::getConfig(stageId_) : nullptr;
  // Stage 0 is a battle that names no stage (the tutorial's first battle,
  // "10305"): it runs as guide mode 0 without a word.
  if (row == nullptr && stageId_ != 0) {
    IV_LOGW(kTag, "campaign stage %d is not in the stage table: no tutorials", stageId_);
  }
  // An unknown stage is configured as well, with a null row, so the logic goes through this call
  // in either case.
  BattleKind::configureCampaign(logic, row);
}

void CampaignScene::initBattleLogic() {
  BattleScene::initBattleLogic();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kCommandSheet);
  frames.addSpriteFramesWithFile(kCommandVagueSheet);
  // The guide mode is read after the base call, when the logic is expected to exist. Below mode 1
  // no overlay is created, which is why the later methods check those pointers for null.
  if (getBattleLogic() != nullptr && getBattleLogic()->getGuideMode() >= 1) addCommandOverlays();
}

void CampaignScene::addCommandOverlays() {
  BattleGuides& guides = BattleGuides::get();
  commandUI_ = guides.createCommandUI();
  if (commandUI_ != nullptr) addChild(commandUI_, kCommandZOrder);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  UIMenu* menu = UIMenu::create();
  menu->setEnableTouchWhenMoving(false);
  menu->setPosition(engine::Vec2(0.0f, 0.0f));
  exitButton_ = guideButton(
      kExitFrame, [this](engine::Object* sender) { onExitGame(sender); },
      engine::Vec2(kButtonInset, window.height - kButtonDrop));
  skipButton_ = guideButton(
      kSkipFrame, [this](engine::Object* sender) { onSkipDrama(sender); },
      engine::Vec2(window.width - kButtonInset, window.height - kButtonDrop));
  menu->addChild(exitButton_);
  menu->addChild(skipButton_);
  addChild(menu, kButtonMenuZOrder);

  campaignLoading_ = guides.createCampaignLoadingUI();
  if (campaignLoading_ != nullptr) {
    campaignLoading_->getScreenNode()->setVisible(false);
    addChild(campaignLoading_->getScreenNode(), kCampaignLoadingZOrder);
  }
  // Unlike the campaign loading screen, which waits hidden for loadingUIShow, this one is not
  // hidden here; commandLoadEnd watches for the moment it becomes invisible.
  commandLoading_ = guides.createCommandLoadingUI();
  if (commandLoading_ != nullptr) {
    commandLoading_->setBattleLogic(getBattleLogic());
    addChild(commandLoading_->getScreenNode(), kCommandLoadingZOrder);
  }
  // The sound stays off while the command overlays lead in; initMap turns it back on when the
  // stage has no tutorial to do so.
  getBattleLogic()->setBattleSoundOn(false);
}

void CampaignScene::initMap() {
  BattleScene::initMap();
  CampaignBattleLogic* logic = getCampaignLogic();
  if (logic == nullptr || getMapView() == nullptr) return;
  if (const CFGPve* row = stageRow()) {
    BattleGuides& guides = BattleGuides::get();
    // Ids below kFirstCampaignGuide register nothing. The returned pointers serve twice: the check
    // below uses them to see whether a tutorial exists, and the destructor uses them to remove it.
    if (row->guideId1 >= kFirstCampaignGuide) firstGuide_ = guides.addBattleGuide(row->guideId1, this);
    if (row->guideId2 >= kFirstCampaignGuide) secondGuide_ = guides.addBattleGuide(row->guideId2, this);
  }
  // Without a tutorial to let it begin, the battle begins at the scripted
  // time, as it does in a headless run and its replay, and a commanded stage
  // is left as the tutorial's battle-start step leaves it: the commander
  // panel down and the battle's sound on.
  if (firstGuide_ == nullptr && secondGuide_ == nullptr) {
    logic->setScriptedStartTime(BattleKind::kScriptedCampaignStart);
    if (commandUI_ != nullptr) commandUI_->setVisible(false);
    logic->setBattleSoundOn(true);
  }
}

void CampaignScene::initBattleUI(BattlePlayer& player) {
  BattleScene::initBattleUI(player);
  BattleHud* hud = getBattleUI();
  // Without a HUD nothing below runs: both buttons stay hidden and initUIEnd is not called.
  if (hud == nullptr) return;
  std::map<int32_t, bool> modules;
  // Tags 0 to 8 are switched on first and the hidden ones then overwritten, which leaves 0, 1, 3,
  // 4, 5 and 6 visible.
  for (int tag = 0; tag < kModuleCount; ++tag) modules[tag] = true;
  for (const int hidden : kHiddenModules) modules[hidden] = false;
  hud->showFunctionalModules(modules);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (BattleGuides::get().getNovice() < 1) {
    if (exitButton_ != nullptr) exitButton_->setVisible(true);
    if (engine::Node* exit = seekNodeByName(hud->getScreenNode(), kHudExitName)) {
      // The width is capped so that the exit does not drift outwards on wide windows: 2400 by 1080
      // gives (1570, 1030), while a width of 1280 gives x = 930.
      exit->setPosition(engine::Vec2(std::min(window.width, kHudMaxWidth) - kHudExitInset, window.height - kHudExitDrop));
      exit->setVisible(true);
    }
  }
  const CFGPve* row = stageRow();
  // Skipping needs a stage row, and its value2 must be neither of the two no-skip classes; a
  // battle without a row never shows the button here.
  if (row != nullptr && row->value2 != kNoSkipClassOne && row->value2 != kNoSkipClassTwo && skipButton_ != nullptr) {
    skipButton_->setVisible(true);
  }
  hud->getScreenNode()->stopActionByTag(kHudHomeActionTag);
  initUIEnd();
}

void CampaignScene::gameStartAnimation() {
  // battleUpdate calls this on each of its runs, so it is the answer of beginStartAnimation that
  // decides whether the steps below run again.
  if (getBattleLogic() == nullptr || !beginStartAnimation()) return;
  if (engine::ScrollView* view = getMapView()) {
    view->setZoomScale(kStartZoom);
    // The minimum equals the starting zoom, so the player can zoom in from here but not further
    // out.
    view->setMinScale(kStartZoom);
  }
  // A recovering battle moves the view home instead of sending the tutorials their opening notice.
  if (getBattleLogic()->isRecovering()) {
    locationHome();
  } else {
    BattleGuides::get().notifyGuide(0.0f, 0, false);
  }
  refreshMiniMap();
}

void CampaignScene::battleUpdate() {
  BattleScene::battleUpdate();
  gameStartAnimation();
}

// The commander panel and the HUD take turns: showing one hides the other. The HUD is switched
// even when the panel was never created.
void CampaignScene::commandUIShow(bool show) {
  if (commandUI_ != nullptr) commandUI_->setVisible(show);
  if (getBattleUI() != nullptr) getBattleUI()->getScreenNode()->setVisible(!show);
}

// True only when the loading overlay exists and has been hidden; a stage without one reports
// false, not finished.
bool CampaignScene::commandLoadEnd() const {
  return commandLoading_ != nullptr && !commandLoading_->getScreenNode()->isVisible();
}

void CampaignScene::loadingUIShow(float seconds) {
  // The buttons go first, so they are hidden even when there is no loading screen to show.
  if (exitButton_ != nullptr) exitButton_->setVisible(false);
  if (skipButton_ != nullptr) skipButton_->setVisible(false);
  if (campaignLoading_ == nullptr) return;
  campaignLoading_->getScreenNode()->setVisible(true);
  const CFGPve* row = stageRow();
  if (row != nullptr) campaignLoading_->setData(row->value2, row->chapter);
  campaignLoading_->showLoading(seconds);
}

void CampaignScene::onSkipDrama(engine::Object* /*sender*/) {
  GuideBase* guide = getBattleGuide();
  BattleGuides& guides = BattleGuides::get();
  const CFGGuide* step = guides.getGuideConfig(guide);
  if (step == nullptr) return;
  // Steps whose ids give the same quotient belong to the same tutorial. The number is taken before
  // the table is loaded again, so step is not used after that call.
  const int number = step->id / kGuideNumberDivisor;
  CFGGuide::load(false);
  for (const CFGGuide& row : CFGGuide::array) {
    // The first row in table order that belongs to this tutorial and marks a drama's end is the
    // target. If none matches, the tutorial stays where it is and the sounds play on.
    if (row.id / kGuideNumberDivisor != number || row.param3 != kDramaEndKind || row.param12 != kDramaEndSubMode) {
      continue;
    }
    engine::AudioEngine::instance().stopAllEffects();
    guides.rollBackStep(guide, row.id);
    return;
  }
}

void CampaignScene::onExitGame(engine::Object* /*sender*/) { giveupbox::show(*this); }

void CampaignScene::toTouchButton(engine::Object* /*sender*/, int /*controlEvent*/) { giveupbox::show(*this); }

void CampaignScene::showResultUI(const void* report, unsigned size) {
  BattleGuides& guides = BattleGuides::get();
  guides.battleEnd(4);
  if (guides.getEndBackHall()) {
    // The flag is cleared before leaving so that it does not also divert a later battle; on this
    // path no result screen is created.
    guides.setEndBackHall(false);
    switchScene(3, 4);
    return;
  }
  CampaignResultScreen* screen = BattleScreens::get().showCampaignResultUI();
  if (screen == nullptr) return;
  // The logic and the report are handed over before showAni, so the animation starts with its data
  // in place.
  screen->setBattleLogic(getBattleLogic());
  screen->setData(report, size);
  screen->showAni();
  screen->getScreenNode()->setVisible(true);
  addChild(screen->getScreenNode(), kResultZOrder);
}
