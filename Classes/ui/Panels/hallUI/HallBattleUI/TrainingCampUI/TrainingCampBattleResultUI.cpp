/*
 * Scores a finished training battle and plays its result in two stages. onNodeLoaded wires the
 * buttons and stores where the side panels rest; setBattleLogic must have supplied the battle
 * before onDidCreateAtForeground runs, since that method reads everything from it. It counts the
 * surviving soldiers, grades them, fills the labels and starts the banner. The banner's timed
 * callback then runs showAnimation, which slides the panels in and finally lets toTouchButton act.
 * The stored home positions and the button flag are what tie these steps together.
 */
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampBattleResultUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/UIAnimationNode.h"
#include "app/GameController.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/TrainingCampBattleLogic.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGUnit.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"

namespace {

constexpr int kHallScene = 3;
constexpr int kFromTraining = 7;
constexpr int kUnitItem = 51;
constexpr float kPanelShift = 280.0f;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kExitColour{34, 45, 68};
constexpr engine::Color3B kAgainColour{124, 75, 22};
constexpr engine::Color3B kLabelColour{165, 206, 228};
constexpr const char* kResultSheets[] = {"panel/battleResultUI.plist", "panel/battleResultUI2.plist"};

void styleButton(engine::ControlButton* button, const char* key, engine::Color3B colour) {
  if (!button) return;
  button->setTitleForState(LanguageManager::instance(true)->getLanguage(key, {}), engine::Control::kStateNormal);
  // White titles with a drop shadow of the button's colour.
  engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kWhite, false);
  if (engine::Label* title = button->getTitleLabel()) setLabelStyle(title, style, true, colour, 1);
}

// Gives null both for a missing holder and for a child that is absent or not a label, so callers
// can skip a label the layout lacks.
engine::Label* labelOf(engine::Node* holder, int tag) {
  return holder ? dynamic_cast<engine::Label*>(holder->getChildByTag(tag)) : nullptr;
}

// Type 0 or an item without an icon leaves the logo showing whatever picture the layout gave it.
void showUnitIcon(engine::Sprite* logo, UnitType type) {
  if (!logo || type == 0) return;
  const ItemInfo item = getItemInfoByType(static_cast<ItemType>(kUnitItem), type, true, false);
  if (!item.icon.empty()) logo->setSpriteFrame(item.icon);
}

}  // namespace

// The sheets are registered before the layout loads, so frames named by the layout or set later
// can be found by name. The cast gives null when loading yields nothing or another kind of view.
TrainingCampBattleResultUI* TrainingCampBattleResultUI::showUI() {
  for (const char* sheet : kResultSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  return dynamic_cast<TrainingCampBattleResultUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new TrainingCampBattleResultUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// The strings must match the member names stored in the layout exactly. A member the layout
// doesn't name stays null, which is why the methods below test these pointers before using them.
bool TrainingCampBattleResultUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                           engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exitBtn", engine::ControlButton, exitBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_againBtn", engine::ControlButton, againBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerLabelsNode", engine::Node, playerLabelsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemyLabelsNode", engine::Node, enemyLabelsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectedUnitLogo", engine::Sprite, selectedUnitLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetUnitLogo", engine::Sprite, targetUnitLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_resultSprite", engine::Sprite, resultSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_markLayer", engine::LayerColor, markLayer_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_middleNode", engine::Node, middleNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSelectedNode", engine::Node, playerSelectedNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemySelectedNode", engine::Node, enemySelectedNode_);
  return false;
}

void TrainingCampBattleResultUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  for (engine::ControlButton* button : {exitBtn_, againBtn_}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  styleButton(exitBtn_, "TrainingCampBattleResultUI_exitBtn", kExitColour);
  styleButton(againBtn_, "TrainingCampBattleResultUI_againBtn", kAgainColour);
  LanguageManager* language = LanguageManager::instance(true);
  for (engine::Node* side : {playerLabelsNode_, enemyLabelsNode_}) {
    for (int i = 1; i <= 3; ++i) {
      // On each side, tag i is the caption of a row and tag i + 10 its value: tags 1 and 11 make
      // up the first row. Both get the same style, but only the caption gets its text here;
      // setBattleResult writes the values.
      for (const int tag : {i, i + 10}) {
        engine::Label* label = labelOf(side, tag);
        if (!label) continue;
        engine::FontDefinition style = createStrokeByArgs(30, kLabelColour, false, kWhite, false);
        setLabelStyle(label, style, false, kWhite, 0);
        if (tag == i) label->setString(language->getLanguage("TrainingCampBattleResultUI_label" + std::to_string(i), {}));
      }
    }
  }
  // The rest positions have to be taken now, before showAnimation shifts the panels, because that
  // shift and the slide back are both computed from them.
  if (playerSelectedNode_) playerHome_ = playerSelectedNode_->getPosition();
  if (enemySelectedNode_) enemyHome_ = enemySelectedNode_->getPosition();
}

// Both limits are strict: 50 of 100 alive gives 2, and 20 of 100 gives 1. A total of 0 counts as a
// share of 0 instead of being divided by, so it also gives 1.
int TrainingCampBattleResultUI::getWinStatus(int total, int alive) {
  const float share = total != 0 ? static_cast<float>(alive) / static_cast<float>(total) : 0.0f;
  if (share > 0.5f) return 3;
  if (share > 0.2f) return 2;
  return 1;
}

int TrainingCampBattleResultUI::gradeOf(int ownSum, int ownAlive, int enemySum, int enemyAlive) {
  if (ownAlive == 0 && enemyAlive == 0) return 0;
  // A surviving enemy decides for a loss however many own units live: with 90 of 100 own and 10 of
  // 100 enemy units alive the grade is -1. Only with no enemy left does the own share count, so 30
  // of 100 alive is then a win of grade 2.
  if (enemyAlive != 0) return -getWinStatus(enemySum, enemyAlive);
  return getWinStatus(ownSum, ownAlive);
}

void TrainingCampBattleResultUI::setBattleResult(int sum, int lost, int damage, bool own) {
  engine::Node* side = own ? playerLabelsNode_ : enemyLabelsNode_;
  const int values[3] = {sum, lost < 0 ? 0 : lost, damage};
  for (int i = 0; i < 3; ++i) {
    // The value labels carry tags 11 to 13, in the order sum, lost, damage.
    if (engine::Label* label = labelOf(side, 11 + i)) label->setString(std::to_string(values[i]));
  }
}

void TrainingCampBattleResultUI::onDidCreateAtForeground() {
  if (logic_ == nullptr) return;
  // Stays false through the banner and most of the closing animation; showAnimation sets it.
  buttonsEnabled_ = false;
  const BattlePlayer* own = logic_->getSelf();
  const BattlePlayer* enemy = nullptr;
  // Takes the first player that is neither the own one nor has id 0. It is needed only for the
  // damage figure, as the survivors are counted by unit below.
  for (const BattlePlayer& player : logic_->getPlayers()) {
    if (&player != own && player.getPlayerId() != 0) {
      enemy = &player;
      break;
    }
  }
  int16_t ownAlive = 0;
  int16_t enemyAlive = 0;
  short population = 1;
  // Survivors are weighed by population, not by head: three soldiers of population 4 add 12. Units
  // of other classes, without an owner, or owned by a player with id 0 are left out.
  for (const LogicUnit* unit : logic_->getUnits()) {
    if (unit == nullptr || unit->getUnitClass() != kUnitClassSoldier) continue;
    if (const CFGUnit* row = CFGUnit::getConfig(unit->getUnitType())) population = row->population;
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr) continue;
    if (owner == own) {
      ownAlive = static_cast<int16_t>(ownAlive + population);
    } else if (owner->getPlayerId() != 0) {
      // Falls back to the owner of a counted unit when the player list held no opponent.
      if (enemy == nullptr) enemy = owner;
      enemyAlive = static_cast<int16_t>(enemyAlive + population);
    }
  }
  // With another kind of battle logic the cast is null: both sums become 0, the icons stay as they
  // are, and the grade can only be -1, 0 or 1.
  auto* training = dynamic_cast<TrainingCampBattleLogic*>(logic_);
  const int ownSum = training ? training->getPlayerUnitSum() : 0;
  const int enemySum = training ? training->getEnemyUnitSum() : 0;
  grade_ = gradeOf(ownSum, ownAlive, enemySum, enemyAlive);
  setBattleResult(ownSum, ownSum - ownAlive, own ? static_cast<int>(own->getCumulativeDamage()) : 0, true);
  setBattleResult(enemySum, enemySum - enemyAlive, enemy ? static_cast<int>(enemy->getCumulativeDamage()) : 0, false);
  if (training) {
    showUnitIcon(selectedUnitLogo_, training->getPlayerUnitType());
    showUnitIcon(targetUnitLogo_, training->getEnemyUnitType());
  }
  if (!resultSprite_) return;
  char frame[64];
  // The grade goes into the name with its sign, so a heavy loss asks for
  // "battleResultUI_flag-3.png" and a draw for "battleResultUI_flag0.png".
  std::snprintf(frame, sizeof frame, "battleResultUI/battleResultUI_flag%d.png", grade_);
  const char* banner = grade_ > 0   ? "ccbi/panel/BattleResultUI/ANI_WinHeadNode.ccbi"
                       : grade_ == 0 ? "ccbi/panel/BattleResultUI/ANI_DrawHeadNode.ccbi"
                                     : "ccbi/panel/BattleResultUI/ANI_LoseHeadNode.ccbi";
  UIAnimationNode* head = UIAnimationNode::createAni(banner, frame);
  if (head) resultSprite_->addChild(head);
  // Saved before the sprite is moved to the window's centre; showAnimation later brings it back to
  // this place.
  resultHome_ = resultSprite_->getPosition();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // A node's position is relative to its parent, so the window's centre has to be converted into
  // the parent's space first.
  resultSprite_->setPosition(resultSprite_->getParent()->convertToNodeSpace(
      engine::Vec2(window.width * 0.5f, window.height * 0.5f)));
  // Lets the banner added as a child fade in together with the sprite.
  resultSprite_->setCascadeOpacityEnabled(true);
  resultSprite_->setOpacity(0);
  if (head) head->play("b");
  // The three parts start together: the fade takes 0.1 s, the bounce about 0.23 s, and the wait
  // ends 2.7 s after the start, not after the bounce.
  resultSprite_->runAction(engine::Spawn::create(
      {engine::FadeIn::create(0.1f),
       engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.067f, 1.1f),
                                 engine::ScaleTo::create(0.067f, 1.0f)}),
       engine::Sequence::create({engine::DelayTime::create(2.7f), engine::CallFunc::create([this] { showAnimation(); })})}));
}

void TrainingCampBattleResultUI::showAnimation() {
  if (markLayer_) markLayer_->runAction(engine::FadeTo::create(0.23f, static_cast<uint8_t>(kMarkOpacity)));
  for (engine::ControlButton* button : {exitBtn_, againBtn_}) {
    if (!button) continue;
    button->setVisible(true);
    button->setOpacity(0);
    button->runAction(engine::FadeIn::create(0.23f));
  }
  if (middleNode_) {
    middleNode_->setCascadeOpacityEnabled(true);
    middleNode_->setOpacity(0);
    // Touches are accepted once this sequence ends, at 0.33 + 0.37 = 0.70 s. The buttons are
    // already fully visible at 0.23 s, so toTouchButton has to check the flag itself.
    middleNode_->runAction(engine::Sequence::create({engine::DelayTime::create(0.33f), engine::Show::create(),
                                                      engine::FadeIn::create(0.37f),
                                                      engine::CallFunc::create([this] { buttonsEnabled_ = true; })}));
  } else {
    // Without the middle part there is no sequence to wait for, so the buttons act at once.
    buttonsEnabled_ = true;
  }
  // Start points of the slide: the own panel begins 280 to the right of its home and the enemy
  // panel 280 to the left. With an own home x of 100 it moves from 380 back to 100.
  const std::pair<engine::Node*, engine::Vec2> panels[] = {
      {playerSelectedNode_, engine::Vec2(playerHome_.x + kPanelShift, playerHome_.y)},
      {enemySelectedNode_, engine::Vec2(enemyHome_.x - kPanelShift, enemyHome_.y)}};
  const engine::Vec2 homes[] = {playerHome_, enemyHome_};
  for (int k = 0; k < 2; ++k) {
    engine::Node* panel = panels[k].first;
    if (!panel) continue;
    panel->setPosition(panels[k].second);
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    // The panels wait 0.63 s and slide for 0.23 s, so they come to rest at 0.86 s, slightly after
    // the buttons start to act.
    panel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.63f), engine::Show::create(),
         engine::Spawn::create({engine::MoveTo::create(0.23f, homes[k]), engine::FadeIn::create(0.23f)})}));
  }
  if (resultSprite_) {
    resultSprite_->runAction(
        engine::Spawn::create({engine::ScaleTo::create(0.23f, 0.7f), engine::MoveTo::create(0.23f, resultHome_)}));
  }
}

void TrainingCampBattleResultUI::toTouchButton(engine::Object* sender, int /*controlEvent*/) {
  if (!buttonsEnabled_) return;
  if (sender == againBtn_) {
    // Passing 0 opens the setup with no own type chosen. showUI only loads the view, so it has to
    // be pushed here.
    if (HallTrainingCampUI* setup = HallTrainingCampUI::showUI(0)) setup->pushSelfToViewStack();
  } else if (sender == exitBtn_) {
    if (GameController* games = GameController::instance(false)) games->switchScene(kHallScene, kFromTraining);
  }
}

engine::Node* TrainingCampBattleResultUILoader::createNode() const {
  return engine::createAutoreleased<TrainingCampBattleResultUI>();
}
