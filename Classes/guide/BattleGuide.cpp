/*
 * Carries out the guide steps of a battle: it points at units and buttons, moves the camera, sends
 * commands and shows tips. init builds the on-screen elements and hides them, and setScene
 * supplies the battle that nearly all helpers read through scene_. Each step then goes through
 * run, update and end, where c(3) selects the kind of step; run and update try the map part first
 * and the HUD part after it. Steps that change battle state wait for the logic's think tick.
 * finish clears the screen and lets go of the scene.
 */
#include "guide/BattleGuide.h"

#include <algorithm>
#include <cstdio>

#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/RobotEngine.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TimeUtils.h"
#include "Common/component/ActionFactory.h"
#include "guide/AnnouncerUI.h"
#include "guide/ArrowTipUI.h"
#include "guide/DialogUI.h"
#include "guide/FingerSlideUI.h"
#include "guide/GuideArt.h"
#include "guide/GuideElementBase.h"
#include "guide/GuideManage.h"
#include "guide/GuideMaskLayer.h"
#include "guide/GuideRoute.h"
#include "guide/GuideTips.h"
#include "guide/TargetBoxUI.h"
#include "info/PlayerInfo.h"
#include "login/StepPostManager.h"
#include "ui/Panels/battleUI/BattleUI.h"

namespace {

constexpr const char* kHomeButton = "guide_battle_home";
constexpr const char* kSelectOrCancel = "guide_battle_selectOrCancel";
constexpr int kKindRobots = 13;
constexpr float kBannerWidth = 400.0f;
constexpr float kBannerHeight = 53.0f;

// Where each element stands, in container points.
struct Placement {
  float x;
  float yFromTop;
};

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

void place(engine::Node* element, engine::Node* parent, int z, const engine::Vec2& at) {
  // Either may be null: an element whose layout failed to load, or the running scene when there is
  // none.
  if (element == nullptr || parent == nullptr) return;
  element->setPosition(at);
  GuideElementBase::attachTo(element, parent, z);
}

void hide(engine::Node* node) {
  if (node != nullptr) node->setVisible(false);
}

void setButtonFrame(MenuItemBase* button, const char* frame) {
  if (button == nullptr) return;
  // Both pictures are exchanged, otherwise the button would fall back to the old one while
  // pressed.
  if (button->getNormal() != nullptr) button->getNormal()->setSpriteFrame(std::string(frame));
  if (button->getSelected() != nullptr) button->getSelected()->setSpriteFrame(std::string(frame));
}

}  // namespace

BattleGuide::BattleGuide() { setGuideScene(kBattleGuideScene); }

BattleGuide::~BattleGuide() {
  // The elements hang in the container, the running scene or the battle scene, which can outlive
  // the guide. They are taken out here because the click actions of the arrow and the switch
  // button hold a pointer to this object.
  releaseUnits();
  const engine::Node* elements[] = {dialog_.get(),   announcer_.get(),  arrow_.get(),     triggerTip_.get(),
                                    fingerSlide_.get(), proposalTip_.get(), countDownTip_.get(), targetBox_.get(),
                                    moveBanner_.get(), route_.get(),     targetTip_.get(),  container_.get()};
  for (const engine::Node* element : elements) {
    if (element != nullptr && element->getParent() != nullptr) const_cast<engine::Node*>(element)->removeFromParent();
  }
  savedTipText_.clear();
}

bool BattleGuide::init() {
  if (!GuideBase::init()) return false;
  guideart::loadSheet();
  engine::Scene* scene = runningScene();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // On a wide window the container is capped and centred: with 200 points more than
  // kMaxContainerWidth it starts at x = 100. It comes first because the elements below are placed
  // in it by its width and height.
  const float w = std::min(window.width, kMaxContainerWidth);
  const float h = window.height;
  container_ = engine::Node::create();
  container_->setContentSize(engine::Size(w, h));
  container_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  container_->setPosition(engine::Vec2((window.width - w) * 0.5f, 0.0f));
  if (scene != nullptr) scene->addChild(container_.get(), kContainerZOrder);

  dialog_ = DialogUI::showUI();
  if (dialog_) GuideElementBase::attachTo(dialog_.get(), container_.get(), 90);
  announcer_ = AnnouncerUI::showUI();
  place(announcer_.get(), container_.get(), 90, engine::Vec2(w - 4.0f, h - 10.0f));
  arrow_ = ArrowTipUI::showUI();
  // The arrow and the target box are children of the scene rather than the container, so the
  // container's shift does not apply to them. They wait off screen until a step moves them.
  place(arrow_.get(), scene, 91, engine::Vec2(kOffScreen, kOffScreen));
  triggerTip_ = TriggerTip::showUI();
  place(triggerTip_.get(), container_.get(), 92, engine::Vec2(10.0f, h - 145.0f));
  fingerSlide_ = FingerSlideUI::create();
  place(fingerSlide_.get(), container_.get(), 93, engine::Vec2(w * 0.5f, h * 0.5f));
  proposalTip_ = ProposalTip::create();
  place(proposalTip_.get(), container_.get(), 94, engine::Vec2(10.0f, h - 320.0f));
  countDownTip_ = CountDownTip::create();
  place(countDownTip_.get(), container_.get(), 95, engine::Vec2(10.0f, h - 220.0f));
  targetBox_ = TargetBoxUI::create();
  place(targetBox_.get(), scene, 90, engine::Vec2(kOffScreen, kOffScreen));

  // The move-tip banner: its background, its running figure and its label.
  moveBanner_ = engine::Node::create();
  engine::NineSliceSprite* bannerBg =
      engine::NineSliceSprite::createWithSpriteFrameName("guideMoveTipBg.png", engine::Rect(60.0f, 10.0f, 270.0f, 33.0f));
  if (bannerBg != nullptr) {
    bannerBg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bannerBg->setPreferredSize(engine::Size(kBannerWidth, kBannerHeight));
    bannerBg->setPosition(engine::Vec2(0.0f, 0.0f));
    moveBanner_->addChild(bannerBg);
  }
  if (engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName("guideMoveTipAni/0.png")) {
    figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    figure->setPosition(engine::Vec2(-kBannerWidth * 0.5f, 0.0f));
    // Without the frames the figure still appears, as a still picture.
    if (engine::Animate* frames = ActionFactory::createAnimate(guideart::kSheet, "guideMoveTipAni/%d.png", 0.06f, 0.0f)) {
      figure->runAction(engine::RepeatForever::create(frames));
    }
    moveBanner_->addChild(figure);
  }
  engine::Label* bannerLabel = engine::Label::createWithSystemFont("", "", 36.0f);
  bannerLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  bannerLabel->setPosition(engine::Vec2(0.0f, 0.0f));
  // The tag is the way to find the label again, as no member keeps it.
  moveBanner_->addChild(bannerLabel, 0, kBannerLabelTag);
  moveBanner_->setPosition(engine::Vec2(kOffScreen, kOffScreen));
  if (scene != nullptr) scene->addChild(moveBanner_.get(), 91);

  switchMenu_ = UIMenu::create();
  switchMenu_->setPosition(engine::Vec2(0.0f, 0.0f));
  switchButton_ = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName(kSwitchOnFrame),
                                       engine::Sprite::createWithSpriteFrameName(kSwitchOnFrame),
                                       [this](engine::Object* sender) { onGuideUser(sender); });
  switchButton_->setSelectedActionOpen(true);
  switchButton_->setPosition(engine::Vec2(70.0f, h - 210.0f));
  switchButton_->setVisible(false);
  switchMenu_->addChild(switchButton_);
  container_->addChild(switchMenu_, 94);

  // What remains visible after init would show before the first step asks for it. The banner is
  // not in this list and waits off screen instead.
  for (GuideElementBase* element :
       std::initializer_list<GuideElementBase*>{dialog_.get(), announcer_.get(), arrow_.get(), triggerTip_.get(),
                                                fingerSlide_.get(), proposalTip_.get(), countDownTip_.get(),
                                                targetBox_.get()}) {
    if (element != nullptr) element->setVisible(false);
  }
  return true;
}

void BattleGuide::setScene(BattleScene* scene) {
  scene_ = scene;
  if (scene_ == nullptr) return;
  // The route and the target tip are made once, with the first scene given, and go into that
  // scene's own nodes. Passing null only detaches the guide from the battle.
  if (!route_) {
    route_ = GuideRoute::create();
    route_->setVisible(false);
    scene_->addNode(route_.get(), 0);
  }
  if (!targetTip_) {
    targetTip_ = TargetTipUI::create();
    targetTip_->setPosition(engine::Vec2(kOffScreen, kOffScreen));
    targetTip_->setVisible(false);
    scene_->addNode(targetTip_.get(), 0);
  }
}

// ---------------------------------------------------------------------------
// Reading the battle

BattleLogic* BattleGuide::logic() const { return scene_ != nullptr ? scene_->getBattleLogic() : nullptr; }

// Null when the battle is not a campaign, or when there is no scene.
CampaignScene* BattleGuide::campaignScene() const { return dynamic_cast<CampaignScene*>(scene_); }

battleguide::Owner BattleGuide::own() const {
  const PlayerInfo* info = PlayerInfo::instance(true);
  return battleguide::Owner{info->getPlayerId(), info->getTeam()};
}

const std::vector<LogicUnit*>& BattleGuide::units() const {
  // The function returns a reference, so the empty result must outlive the call.
  static const std::vector<LogicUnit*> none;
  BattleLogic* battle = logic();
  return battle != nullptr ? battle->getUnits() : none;
}

std::vector<LogicUnit*> BattleGuide::pick(battleguide::UnitFilter filter) const {
  return battleguide::pickUnits(units(), c(11), filter, c(8), own());
}

engine::Node* BattleGuide::hudNode(const std::string& name) const {
  BattleHud* hud = scene_ != nullptr ? scene_->getBattleUI() : nullptr;
  // Null both when there is no HUD and when the search finds no such node, so callers check one
  // value.
  return hud != nullptr ? seekNodeByName(hud->getScreenNode(), name) : nullptr;
}

engine::Node* BattleGuide::sceneNode(const std::string& name) const {
  return scene_ != nullptr ? seekNodeByName(scene_, name) : nullptr;
}

bool BattleGuide::activateItem(engine::Node* node) const {
  // The cast gives null for a null node as well as for a node of another type, so callers may pass
  // the result of a search directly.
  auto* item = dynamic_cast<MenuItemBase*>(node);
  if (item == nullptr) return false;
  item->activate();
  return true;
}

bool BattleGuide::sendCommand(const std::vector<uint8_t>& bytes) const {
  BattleLogic* battle = logic();
  // Commands go out solely in a battle with a guide mode. scene_ needs no check of its own,
  // because logic() is null without it.
  if (battle == nullptr || battle->getGuideMode() == 0 || scene_->getBattleNetwork() == nullptr) return false;
  scene_->getBattleNetwork()->sendToBattleServer(bytes.data(), bytes.size());
  return true;
}

std::string BattleGuide::language(const std::string& key) const {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{});
}

std::string BattleGuide::numbered(const char* pattern, int32_t number) const {
  // The pattern must take exactly one int. Text beyond 95 characters is cut.
  char text[96];
  std::snprintf(text, sizeof text, pattern, number);
  return text;
}

// ---------------------------------------------------------------------------
// Camera

void BattleGuide::setCameraPos(const engine::Vec2& point, float seconds) {
  engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr;
  if (view == nullptr) return;
  // Switching touch off and back to its former state leaves a camera lock as it was, and the
  // view's scheduled callbacks are dropped so that they cannot move the map away from the new
  // position.
  const bool enabled = view->isTouchEnabled();
  view->setTouchEnabled(false);
  view->setTouchEnabled(enabled);
  view->unscheduleAllCallbacks();
  const float zoom = view->getZoomScale();
  const engine::Size size = view->getViewSize();
  // The offset moves the map against the camera. For x = 1000, zoom 0.5 and a view 800 wide it is
  // -(500 - 400) = -100, which puts the point in the middle. The cast to int keeps the offset on
  // whole points.
  const engine::Vec2 offset(-static_cast<float>(static_cast<int>(point.x * zoom - size.width * 0.5f)),
                            -static_cast<float>(static_cast<int>(point.y * zoom - size.height * 0.5f)));
  if (seconds > 0.0f) {
    view->setContentOffsetInDuration(offset, seconds);
  } else {
    view->setContentOffset(offset, false);
  }
}

void BattleGuide::setCameraScale(float scale, float seconds) {
  engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr;
  if (view == nullptr) return;
  view->stopAllActions();
  const float zoom = view->getZoomScale();
  // The limit on the side of the change becomes the target scale before the zoom starts. Going
  // from 1.0 to 1.5 sets the maximum to 1.5; an equal scale leaves both limits alone.
  if (zoom < scale) view->setMaxScale(scale);
  if (scale < zoom) view->setMinScale(scale);
  view->setZoomScaleInDuration(scale, seconds > 0.0f ? seconds : 0.0f);
}

engine::Rect BattleGuide::getCameraRect() const {
  const engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr;
  if (view == nullptr) return engine::Rect();
  const float zoom = view->getZoomScale();
  const engine::Vec2 offset = view->getContentOffset();
  const engine::Size size = view->getViewSize();
  const auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
  // The inverse of setCameraPos, in map points: offset -100 at zoom 0.5 with a view 800 wide gives
  // x = 200 and a width of 1600, so the centre is 1000 again. The values are truncated toward
  // zero.
  return engine::Rect(whole(-offset.x / zoom), whole(-offset.y / zoom), whole(size.width / zoom),
                      whole(size.height / zoom));
}

engine::Vec2 BattleGuide::getCameraCentre() const {
  const engine::Rect rect = getCameraRect();
  return engine::Vec2(static_cast<float>(static_cast<int>(rect.origin.x + rect.size.width * 0.5f)),
                      static_cast<float>(static_cast<int>(rect.origin.y + rect.size.height * 0.5f)));
}

void BattleGuide::setCameraLock(bool lock) {
  if (lock == cameraLock_) return;
  // Remembered even without a scene, in which case no control is touched. The lock concerns the
  // player's ways to move the map: dragging, the mini map and the home button. setCameraPos still
  // works under it.
  cameraLock_ = lock;
  if (scene_ == nullptr) return;
  if (engine::ScrollView* view = scene_->getMapView()) view->setTouchEnabled(!lock);
  if (BattleMiniMap* miniMap = scene_->getMiniMap()) miniMap->setTouchEnabled(!lock);
  if (auto* home = dynamic_cast<MenuItemBase*>(hudNode(kHomeButton))) home->setEnabled(!lock);
}

// ---------------------------------------------------------------------------
// Units and selection

void BattleGuide::createSoldier(int32_t type, const engine::Vec2& point, int count, BattlePlayer* player) {
  BattleLogic* battle = logic();
  if (battle == nullptr || player == nullptr || count <= 0) return;
  // Nothing is created here. The point is turned into a tile, `count` tiles around it are chosen
  // and the order goes to the battle server as a command. The command carries the type in 16 bits;
  // the highest id in UnitTypeIds.h, 23006, fits.
  const engine::Vec2 tile = battle->getMapManager().pointToTile(point);
  const std::vector<engine::Vec2> tiles =
      battleguide::ringTiles(static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y), count);
  sendCommand(battleguide::encodeCreateUnits(player->getPlayerId(), static_cast<int16_t>(type), tiles));
}

void BattleGuide::selectAllSoldier() {
  // With soldiers already selected there is nothing to ask of the player, so the step ends at
  // once.
  if (!BattleUnitManager::instance(true)->getSelSoldier().empty()) {
    nextStep();
    return;
  }
  engine::Node* item = hudNode(kSelectOrCancel);
  arrowAtNode(item, language("GuideArrowTip_2"));
  // hideArrow clears this very action while it runs, which works because
  // ArrowTipUI::onButtonClicked calls a copy. The arrow is cleared before nextStep, so that the
  // following step can set it up anew.
  arrow_->setClickFunc([this, item] {
    activateItem(item);
    hideArrow();
    nextStep();
  });
}

void BattleGuide::releaseUnits() { units_.clear(); }

// ---------------------------------------------------------------------------
// The switch button

void BattleGuide::onGuideUser(engine::Object* /*sender*/) {
  // The button shows the "off" picture while the guide elements are shown. When c(14) is 0, or
  // there is no configuration, the elements are shown whatever the flag says.
  setElementUserFlag(!getElementUserFlag());
  setButtonFrame(switchButton_, getElementUserFlag() ? kSwitchOffFrame : kSwitchOnFrame);
  setElementUser(getConfig() != nullptr && c(14) != 0 ? getElementUserFlag() : true);
}

void BattleGuide::setElementUser(bool shown) {
  // The switch concerns these four elements; the tips and the target box do not follow it.
  for (GuideElementBase* element : std::initializer_list<GuideElementBase*>{dialog_.get(), announcer_.get(),
                                                                            arrow_.get(), fingerSlide_.get()}) {
    if (element != nullptr) element->setUser(shown);
  }
}

// ---------------------------------------------------------------------------
// Steps

bool BattleGuide::changesBattleState() const {
  // A kind whose start alters the battle belongs in this list, otherwise run may start it outside
  // the think tick. Kind 30 counts only when c(12) is 0.
  switch (c(3)) {
    case 13: case 19: case 20: case 21: case 25: case 32: case 42: case 44:
      return true;
    case 30:
      return c(12) == 0;
    default:
      return false;
  }
}

void BattleGuide::run(RunType type) {
  // A step that changes battle state starts only inside the logic's think
  // tick, so that it acts at the same battle time in every run; started from
  // the manager's timer it waits for the first tick.
  if (getConfig() != nullptr && changesBattleState() && logic() != nullptr && !logic()->isInThinkTick()) {
    setExecute(true);
    return;
  }
  GuideBase::run(type);
  // Checked again, because the base class has run in between.
  if (getConfig() == nullptr) return;
  if (c(3) == kKindRobots) {
    // Leaves before the part below, so a robots step changes neither the switch button nor the
    // mask layer nor the camera lock.
    runRobotsStep();
    return;
  }
  // A step recovered at its end goes back to the step given by c(13) instead of being set up
  // again.
  if (type == RunType_RecoverEnd && c(13) > 0) {
    rollBackStep(c(13));
    return;
  }
  if (c(14) == 0) {
    if (switchButton_ != nullptr) switchButton_->setVisible(false);
    setElementUser(true);
  } else {
    if (switchButton_ != nullptr) switchButton_->setVisible(true);
    // Where the player has the choice, each step starts with the elements hidden and the button
    // offering to show them.
    setElementUserFlag(false);
    setElementUser(false);
    setButtonFrame(switchButton_, kSwitchOnFrame);
  }
  if (c(4) != 0) {
    GuideManage::instance(true)->showMaskLayer();
  } else {
    GuideManage::instance(true)->hideMaskLayer();
  }
  setCameraLock(c(5) != 0);
  runMapStep(type);
  // The map part may have put the step on hold or ended it; the HUD part must not start on top of
  // that.
  if (getExecute() || getIsEnd()) return;
  runHudStep(type);
}

void BattleGuide::update(float dt, int /*arg*/) {
  if (getConfig() == nullptr || getIsEnd()) return;
  // The pause toggle's echo has been carried out.
  if (pauseAsked_ && logic() != nullptr && logic()->isPaused() != pausedWhenAsked_) pauseAsked_ = false;
  updateMapStep(dt);
  if (getExecute() || getIsEnd()) return;
  updateHudStep(dt);
}

void BattleGuide::end() {
  if (getConfig() == nullptr) return;
  // Posted before the clean-up, and only for a nonzero c(17).
  if (c(17) != 0) StepPostManager::instance(true)->post(c(17), nullptr);
  // Takes back what the kind of step had set up, so that the next one starts without its arrow,
  // touch bindings or zoom limits. Kinds without an entry need nothing here.
  switch (c(3)) {
    case 4:
    case 22:
    case 27:
      hideArrow();
      break;
    case 17:
      hideArrow();
      if (scene_ != nullptr && scene_->getBattleUI() != nullptr) scene_->getBattleUI()->closeBuildingPanel();
      break;
    case 6:
      // The text on screen still finishes its hold; the next nextTxt then finds the list empty and
      // plays the exit.
      if (announcer_) announcer_->dialogClear();
      break;
    case 8:
      savedTipText_.clear();
      break;
    case 10:
      if (GuideMaskLayer* mask = GuideManage::instance(true)->getMaskLayer()) {
        // The mask layer belongs to GuideManage and stays in use after this step, so its touch
        // functions must be unbound here.
        mask->bindTouchBeganFun(nullptr);
        mask->bindTouchMovedFun(nullptr);
        mask->bindTouchEndedFun(nullptr);
      }
      touchesBound_ = false;
      if (engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr) {
        // Touch is reset and restored as in setCameraPos, which leaves a camera lock in force.
        const bool enabled = view->isTouchEnabled();
        view->setTouchEnabled(false);
        view->setTouchEnabled(enabled);
        view->unscheduleAllCallbacks();
      }
      if (fingerSlide_) {
        fingerSlide_->stopAnimation();
        fingerSlide_->setVisible(false);
      }
      break;
    case 28:
      if (engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr) {
        // Both limits get the same value, which leaves the saved zoom as the one the view allows.
        view->setMinScale(savedZoom_);
        view->setMaxScale(savedZoom_);
      }
      savedZoom_ = 0.0f;
      break;
    default:
      break;
  }
}

void BattleGuide::finish() {
  hide(announcer_.get());
  hideArrow();
  // Empty texts take the tips off the screen through their own methods rather than by visibility.
  if (triggerTip_) triggerTip_->setTipString("", true, true);
  if (proposalTip_) proposalTip_->showTip("", "");
  if (countDownTip_) countDownTip_->showTip("");
  GuideManage::instance(true)->hideMaskLayer();
  // The robots are battle state: they come back on inside a think tick. A
  // guide removed with its scene has no tick to come: it leaves them be.
  if (!isRemoved() && logic() != nullptr) logic()->resumeRobots();
  hide(route_.get());
  hide(targetTip_.get());
  hide(targetBox_.get());
  // The base class comes before the scene is dropped. From the next line on, logic() and the node
  // searches return null and the camera calls do nothing.
  GuideBase::finish();
  scene_ = nullptr;
}

// ---------------------------------------------------------------------------
// The arrow

void BattleGuide::showArrow(const std::string& text) {
  if (!arrow_) return;
  arrow_->setVisible(true);
  // setTip also switches the dimmer off, so a step that wants it must call setMask after this.
  arrow_->setTip(text);
}

void BattleGuide::hideArrow() {
  if (!arrow_) return;
  arrow_->setVisible(false);
  // Also hides the tap area, and a later tapArrow finds no action to run.
  arrow_->setClickFunc(nullptr);
}

void BattleGuide::arrowAtWorld(const engine::Vec2& world) {
  if (!arrow_) return;
  // The arrow's position counts in its parent's space. Without a parent, when init found no
  // running scene, the world point is used as it is.
  arrow_->setPosition(arrow_->getParent() != nullptr ? arrow_->getParent()->convertToNodeSpace(world) : world);
}

engine::Vec2 BattleGuide::mapToWorld(const engine::Vec2& mapPoint) const {
  return scene_ != nullptr ? scene_->mapToScreen(mapPoint) : mapPoint;
}

engine::Vec2 BattleGuide::unitCentreWorld(const Unit* unit) const {
  if (unit == nullptr) return engine::Vec2();
  const engine::Node* parent = unit->getParent();
  const engine::Vec2 centre = unit->getBodyCenterPosition();
  // The body centre is given in the space of the unit's parent; a unit that is in no node is taken
  // to be in map points.
  return parent != nullptr ? parent->convertToWorldSpace(centre) : mapToWorld(centre);
}

void BattleGuide::arrowAtMapPoint(const engine::Vec2& mapPoint) {
  // Move first, then lay out: commitSetting reads the new position to decide the flips.
  arrowAtWorld(mapToWorld(mapPoint));
  if (arrow_) arrow_->commitSetting();
}

void BattleGuide::arrowAtUnit(const Unit* unit) {
  arrowAtWorld(unitCentreWorld(unit));
  if (arrow_) arrow_->commitSetting();
}

void BattleGuide::arrowAtNode(engine::Node* node, const std::string& text) {
  // The text goes first, since gotoNodePos sizes the box by it.
  showArrow(text);
  if (node != nullptr && arrow_) arrow_->gotoNodePos(node);
}

void BattleGuide::arrowActivates(engine::Node* node) {
  if (!arrow_) return;
  // The node is held as a plain pointer and must stay alive for as long as this action is set.
  arrow_->setClickFunc([this, node] {
    activateItem(node);
    hideArrow();
  });
}

void BattleGuide::simulateMapTap(const engine::Vec2& world) {
  if (scene_ == nullptr || scene_->getMapView() == nullptr) return;
  // The device's view point (y down from the top of the map view), as a
  // finger there reports it, given to the scene's own touch handlers.
  const float height = scene_->getMapView()->getViewSize().height;
  // The y axis is turned over twice, so the touch carries the world y again: in a view 600 high,
  // 200 becomes 400 and then 200.
  const engine::Vec2 inView(world.x, height - world.y);
  engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, engine::Vec2(inView.x, height - inView.y)));
  // The end of the tap is delivered only if the scene accepted its beginning, the order a real
  // finger follows.
  if (scene_->onTouchBegan(touch.get(), nullptr)) scene_->onTouchEnded(touch.get(), nullptr);
}

bool BattleGuide::arrowTapPoint(engine::Vec2& point) const {
  // An arrow that is hidden or has no action offers no place to tap, and `point` is left
  // unchanged.
  if (!arrow_ || !arrow_->isVisible() || !arrow_->hasClickFunc()) return false;
  point = arrow_->getParent() != nullptr ? arrow_->getParent()->convertToWorldSpace(arrow_->getPosition())
                                         : arrow_->getPosition();
  return true;
}

void BattleGuide::tapArrow() {
  // Runs the same path as a finger on the tap area, even when the arrow is hidden; without an
  // action nothing happens.
  if (arrow_) arrow_->onButtonClicked(nullptr, 0);
}

void BattleGuide::setArrowAction(Arrow action) {
  if (!arrow_) return;
  // A copy, so the order keeps its destination if target_ changes later. The selected soldiers are
  // read at the moment of the tap instead.
  const engine::Vec2 point = target_;
  switch (action) {
    case 2:
      arrow_->setClickFunc([this, point] {
        scene_->sendMoveOperating(BattleUnitManager::instance(true)->getSelSoldier(), point, true);
        hideArrow();
      });
      break;
    case 3:
      arrow_->setClickFunc([this] { nextStep(); });
      break;
    case 4:
    case 6:
      arrow_->setClickFunc([this, action] {
        engine::Vec2 world;
        // The place is read at the tap, so an arrow that has moved since is followed. Action 6
        // differs from 4 in that it also goes on to the next step.
        if (!arrowTapPoint(world)) return;
        simulateMapTap(world);
        if (action == 6) nextStep();
      });
      break;
    case 5:
      arrow_->setClickFunc([this, point] {
        const int64_t now = TimeUtils::millsecond();
        // The first tap just records its time. The order goes out with a tap less than
        // kDoubleTapMs after the previous one, and a slower tap becomes the new first tap.
        const bool second = now - lastTapMs_ < kDoubleTapMs;
        lastTapMs_ = now;
        if (!second) return;
        scene_->sendMoveWithAttackOperating(BattleUnitManager::instance(true)->getSelSoldier(), point, true);
        hideArrow();
      });
      break;
    case 7: {
      engine::Node* node = sceneNode(t(10));
      if (node == nullptr) {
        // Without the node there is nothing the player could tap, so the guide moves on rather
        // than wait for it.
        nextStep();
        return;
      }
      arrow_->setClickFunc([this, node] {
        activateItem(node);
        nextStep();
      });
      break;
    }
    default:
      // Any other value leaves an arrow that merely points, with its tap area hidden.
      arrow_->setClickFunc(nullptr);
      break;
  }
}
