/*
 * Lets the player pick an own unit, an enemy unit and a count for both, then asks the server for a
 * training battle and enters its scene. Choices travel from the select buttons through the soldier
 * menu to toShowSelectUnit, and toRefreshUI derives what is visible from the two unit types, where
 * 0 means nothing chosen. Side 0 is the player and side 1 the enemy throughout. The first own unit
 * starts a short intro, during which inputEnabled_ holds back the select and slider buttons. A
 * granted battle saves the slider positions and changes the scene.
 */
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "app/SceneBase.h"
#include "app/GameController.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Slider.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampRequests.h"

namespace {

// Used both for the menu's items and for the logo lookup in toShowUnitData, so the two have to
// stay the same kind.
constexpr int kUnitItem = 51;
constexpr int kItemStyle = 5;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kHintColour{165, 188, 228};
constexpr engine::Color3B kCountColour{240, 240, 240};
constexpr engine::Color3B kStartShadow{124, 75, 22};
constexpr const char* kSliderSheet = "panel/generalPurpose.plist";
constexpr const char* kSliderBar = "sliderRelated/generalPurpose_sliderProgressBg_1.png";
constexpr const char* kSliderBall = "sliderRelated/generalPurpose_sliderButton_1.png";
constexpr const char* kSliderProgress = "sliderRelated/generalPurpose_sliderProgressBar_1.png";

std::string language(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key, {}); }

void styleLabel(engine::Label* label, int size, engine::Color3B colour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kWhite, false);
  setLabelStyle(label, style, false, kWhite, 0);
}

// Hints and captions are found as the child with tag 1 of their holder. A missing holder, a
// missing child or a child that is not a label all give null.
engine::Label* taggedLabel(engine::Node* holder) {
  return holder ? dynamic_cast<engine::Label*>(holder->getChildByTag(1)) : nullptr;
}

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Builds a slider in code and centres it in the holder the layout provides, at the holder's size.
engine::Slider* makeSlider(engine::Node* holder) {
  // The sliders' sheet: from the result's "again" no hall screen has loaded it.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSliderSheet);
  engine::Slider* slider = engine::Slider::create();
  using Source = engine::Slider::TextureSource;
  slider->loadBarTexture(kSliderBar, Source::SpriteFrame);
  slider->loadSlidBallTextures(kSliderBall, Source::SpriteFrame);
  slider->loadProgressBarTexture(kSliderProgress, Source::SpriteFrame);
  // The slider's "percent" is a position from 0 to kMaxUnitCount, not hundredths.
  // trainingcamp::countOf turns it into a unit count together with the unit's step.
  slider->setMaxPercent(trainingcamp::kMaxUnitCount);
  slider->setPercent(0);
  slider->setScale9Enabled(true);
  if (holder) {
    slider->setContentSize(holder->getContentSize());
    slider->setPosition(engine::Vec2(holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f));
    holder->addChild(slider);
  }
  return slider;
}

// Enters the training battle of a successful reply; null when the scene cannot be made.
TrainingCampScene* enterTrainingScene(const trainingcamp::BattleReply& reply) {
  TrainingCampScene* scene = TrainingCampScene::create(reply.host, reply.port, reply.mapId, reply.fog, false);
  if (scene == nullptr) return nullptr;
  // The birth tile has to be set before enter(), so that the scene already knows it when it
  // starts.
  scene->setPlayerInitTile(reply.birthTile);
  scene->enter();
  return scene;
}

}  // namespace

// The unit is set after loading, because the refresh it triggers works on nodes and sliders that
// exist from onNodeLoaded on. Type 0 opens the screen with no unit chosen.
HallTrainingCampUI* HallTrainingCampUI::showUI(UnitType unitType) {
  auto* view = dynamic_cast<HallTrainingCampUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallTrainingCampUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (view) view->setSelectedUnitType(unitType);
  return view;
}

// Opening the soldier menu hides the sliders and the start button. This listener brings back the
// ones that apply when the menu closes, also when the player closed it without choosing.
HallTrainingCampUI::HallTrainingCampUI() {
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      TabTipSoldierMenu::kClosedEvent, [this](engine::CustomEvent* /*event*/) { toRefreshUI(); }));
}

HallTrainingCampUI::~HallTrainingCampUI() = default;

// Connects layout names to fields; a name that matches none of them is reported as unhandled.
bool HallTrainingCampUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_returnBtn", engine::ControlButton, returnBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSelectedNode", engine::Node, playerSelectedNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetNode", engine::Node, targetNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectedUnitLogo", engine::Sprite, selectedUnitLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetUnitLogo", engine::Sprite, targetUnitLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSelecteBtn", engine::ControlButton, playerSelecteBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetSelecteBtn", engine::ControlButton, targetSelecteBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerReSelecteBtn", engine::ControlButton, playerReSelecteBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetReSelecteBtn", engine::ControlButton, targetReSelecteBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerTipNode", engine::Node, playerTipNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemyTipNode", engine::Node, enemyTipNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_middleNode", engine::Node, middleNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sliderNode0", engine::Node, sliderNode0_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sliderNode1", engine::Node, sliderNode1_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSliderNode", engine::Node, playerSliderNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemySliderNode", engine::Node, enemySliderNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerUnitSum", engine::Label, playerUnitSum_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemyUnitSum", engine::Label, enemyUnitSum_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSubBtn", engine::ControlButton, playerSubBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemySubBtn", engine::ControlButton, enemySubBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerAddBtn", engine::ControlButton, playerAddBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemyAddBtn", engine::ControlButton, enemyAddBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_startBtn", engine::ControlButton, startBtn_);
  return false;
}

// Wires the buttons, sets the texts and creates the sliders, then restores the saved positions.
// The sliders must exist before the history is read, since readHistorySelectSum skips a missing
// one.
void HallTrainingCampUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // Stores the handler as a member pointer so that one helper can wire all three kinds of button;
  // a button absent from the layout is passed over.
  auto bind = [this](engine::ControlButton* button, void (HallTrainingCampUI::*handler)(engine::Object*, int)) {
    if (!button) return;
    button->addTargetWithActionForControlEvents(
        this, [this, handler](engine::Object* sender, int event) { (this->*handler)(sender, event); },
        engine::Control::kEventTouchUpInside);
  };
  for (engine::ControlButton* button : {playerSelecteBtn_, targetSelecteBtn_, playerReSelecteBtn_, targetReSelecteBtn_}) {
    bind(button, &HallTrainingCampUI::toTouchSelectButton);
  }
  bind(startBtn_, &HallTrainingCampUI::toTouchStartButton);
  bind(returnBtn_, &HallTrainingCampUI::toTouchReturnButton);
  for (engine::ControlButton* button : {playerSubBtn_, enemySubBtn_, playerAddBtn_, enemyAddBtn_}) {
    bind(button, &HallTrainingCampUI::toTouchSliderButton);
  }
  if (startBtn_) {
    startBtn_->setTitleForState(language("HallTrainingCampUI_startBtn"), engine::Control::kStateNormal);
    engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kWhite, false);
    if (engine::Label* title = startBtn_->getTitleLabel()) setLabelStyle(title, style, true, kStartShadow, 1);
  }
  for (engine::Node* tip : {playerTipNode_, enemyTipNode_}) {
    if (engine::Label* hint = taggedLabel(tip)) {
      hint->setString(language("HallTrainingCampUI_selectUnitTip"));
      styleLabel(hint, 30, kHintColour);
    }
  }
  for (engine::Node* block : {sliderNode0_, sliderNode1_}) {
    if (engine::Label* caption = taggedLabel(block)) {
      caption->setString(language("HallTrainingCampUI_unitSumLabel"));
      styleLabel(caption, 28, kHintColour);
    }
  }
  // Both panels carry a child with tag 1 that serves as the anchor of the soldier menu when a unit
  // is chosen again.
  ownListAnchor_ = playerSelectedNode_ ? playerSelectedNode_->getChildByTag(1) : nullptr;
  enemyListAnchor_ = targetNode_ ? targetNode_->getChildByTag(1) : nullptr;
  for (engine::Label* count : {playerUnitSum_, enemyUnitSum_}) {
    styleLabel(count, 28, kCountColour);
    if (count) count->setString("0");
  }
  ownSlider_ = makeSlider(playerSliderNode_);
  enemySlider_ = makeSlider(enemySliderNode_);
  // Dragging a slider updates its own side's label; the number passed to refreshCount is the side.
  ownSlider_->addEventListener([this](engine::Slider* /*slider*/, int /*percent*/) { refreshCount(0); });
  enemySlider_->addEventListener([this](engine::Slider* /*slider*/, int /*percent*/) { refreshCount(1); });
  readHistorySelectSum();
  // The resting places are recorded before showAnimation moves both panels to the middle, as its
  // last moves bring them back to these points.
  if (playerSelectedNode_) ownPanelHome_ = playerSelectedNode_->getPosition();
  if (targetNode_) enemyPanelHome_ = targetNode_->getPosition();
}

// Sets the player's unit from outside the menu. The camp's unit rows are loaded here too, so this
// call has to come before the soldier menu is opened, or its categories would be empty.
void HallTrainingCampUI::setSelectedUnitType(UnitType type) {
  ownUnitType_ = type;
  initSoldierData();
  ownCountStep_ = trainingcamp::sliderStep(type);
  toRefreshUI();
}

void HallTrainingCampUI::initSoldierData() { campUnitRows_ = trainingcamp::campUnitRows(); }

// Filters the rows cached by initSoldierData and returns copies. A category without units gives an
// empty list.
std::vector<CFGUnit> HallTrainingCampUI::getSoldierCfgWithType(short category) const {
  std::vector<CFGUnit> rows;
  for (const CFGUnit& row : campUnitRows_) {
    // The category sits in the thousands of the id, counted modulo 20: id 41007 gives 41, and 41 %
    // 20 is 1, so it belongs to category 1, as id 1007 does.
    if ((row.id / 1000) % 20 == category) rows.push_back(row);
  }
  return rows;
}

// The count is computed from the slider on demand and not stored, so it follows both the position
// and the step of the chosen unit. Without a slider it is 0.
int HallTrainingCampUI::getOwnCount() const {
  return ownSlider_ ? trainingcamp::countOf(ownSlider_->getPercent(), ownCountStep_) : 0;
}

int HallTrainingCampUI::getEnemyCount() const {
  return enemySlider_ ? trainingcamp::countOf(enemySlider_->getPercent(), enemyCountStep_) : 0;
}

void HallTrainingCampUI::refreshCount(short side) {
  engine::Label* label = side == 0 ? playerUnitSum_ : enemyUnitSum_;
  if (label) label->setString(std::to_string(side == 0 ? getOwnCount() : getEnemyCount()));
}

// The saved text holds slider positions, not unit counts, so the numbers shown depend on the steps
// in force. The labels are refreshed explicitly instead of relying on the sliders to report a
// change made by code.
void HallTrainingCampUI::readHistorySelectSum() {
  const auto [own, enemy] =
      trainingcamp::readHistory(engine::SettingsStore::getInstance().getStringForKey(trainingcamp::kHistoryKey));
  if (ownSlider_) ownSlider_->setPercent(own);
  if (enemySlider_) enemySlider_->setPercent(enemy);
  refreshCount(0);
  refreshCount(1);
}

// Writes the positions in the form readHistorySelectSum reads back. A missing slider is stored as
// 0, and the flush writes the setting out before the scene changes.
void HallTrainingCampUI::recordHistorySelectSum() {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setStringForKey(trainingcamp::kHistoryKey,
                        trainingcamp::historyText(ownSlider_ ? ownSlider_->getPercent() : 0,
                                                  enemySlider_ ? enemySlider_->getPercent() : 0));
  store.flush();
}

// The sender decides both side and direction: the two add buttons go up, the other two go down.
void HallTrainingCampUI::toTouchSliderButton(engine::Object* sender, int /*controlEvent*/) {
  if (!inputEnabled_) return;
  const bool own = sender == playerSubBtn_ || sender == playerAddBtn_;
  const bool up = sender == playerAddBtn_ || sender == enemyAddBtn_;
  engine::Slider* slider = own ? ownSlider_ : enemySlider_;
  if (!slider) return;
  const int step = own ? ownCountStep_ : enemyCountStep_;
  // One press moves the slider by a whole step of that side's unit: with a step of 5, position 20
  // becomes 25 or 15.
  slider->setPercent(slider->getPercent() + (up ? step : -step));
  refreshCount(own ? 0 : 1);
}

// selectingSide_ must be set before the menu opens, because the menu's answer carries the unit but
// not the side it was chosen for.
void HallTrainingCampUI::toTouchSelectButton(engine::Object* sender, int /*controlEvent*/) {
  if (!inputEnabled_) return;
  if (sender == playerReSelecteBtn_) {
    selectingSide_ = 0;
    // The player's own list is opened with 0 as the opposing unit, while the enemy's list gets
    // ownUnitType_ so that it can grey out units that do not match it.
    toShowSoldierList(0, ownListAnchor_);
  } else if (sender == targetReSelecteBtn_) {
    selectingSide_ = 1;
    toShowSoldierList(ownUnitType_, enemyListAnchor_);
  } else if (sender == playerSelecteBtn_) {
    selectingSide_ = 0;
    toShowSoldierList(0, playerSelecteBtn_->getParent());
  } else if (sender == targetSelecteBtn_) {
    selectingSide_ = 1;
    toShowSoldierList(ownUnitType_, targetSelecteBtn_->getParent());
  }
}

// Fills the menu with categories 1 to 3 from the cached rows and opens it at the anchor. `other`
// is the unit on the opposite side, against which the rows are checked.
void HallTrainingCampUI::toShowSoldierList(UnitType other, engine::Node* anchor) {
  auto* data = new TabTipSoldierMenu::TabTipSoldierMenuData();
  for (short category = 1; category <= 3; ++category) {
    const std::vector<CFGUnit> rows = getSoldierCfgWithType(category);
    // Skipped before the map is touched, so that an empty category gets neither a title nor an
    // empty list.
    if (rows.empty()) continue;
    std::vector<ItemData>& items = data->items[category];
    data->titles[category] = language("BtnSoldier_" + std::to_string(category));
    for (const CFGUnit& row : rows) {
      ItemData item;
      item.kind = static_cast<ItemType>(kUnitItem);
      item.id = row.id;
      item.showName = true;
      item.showCount = false;
      item.count = 0;
      item.touchEnabled = true;
      item.useIcon = true;
      // Units that cannot fight `other` stay in the list but greyed, so the player still sees that
      // they exist.
      item.greyed = !trainingcamp::checkAttackEachOther(other, &row);
      items.push_back(item);
    }
  }
  // The chosen item comes back to toShowSelectUnit, which reads selectingSide_ to know whose unit
  // it is.
  data->callback = [this](ItemData item) { toShowSelectUnit(item); };
  data->style = static_cast<ItemStyle>(kItemStyle);
  data->menuSize = engine::Size(1166.0f, 466.0f);
  data->itemSize = engine::Size(146.0f, 196.0f);
  data->showSoldierItems = false;
  data->showTipText = true;
  TabTip::TipInfo info;
  info.target = anchor;
  info.type = TabTip::TipType_SoldierMenu;
  info.data = data;
  info.swallow = true;
  TabTip::showUI(info);
  // The controls make way for the menu; toRefreshUI shows them again according to the chosen units
  // once the menu closes.
  setShown(sliderNode0_, false);
  setShown(sliderNode1_, false);
  setShown(startBtn_, false);
}

// Stores the choice for the side being selected. The step is set before refreshCount, since the
// same slider position can stand for another count with the new unit.
void HallTrainingCampUI::toShowSelectUnit(ItemData item) {
  const UnitType type = static_cast<UnitType>(item.id);
  if (selectingSide_ == 1) {
    enemyUnitType_ = type;
    enemyCountStep_ = trainingcamp::sliderStep(type);
    refreshCount(1);
  } else {
    ownUnitType_ = type;
    ownCountStep_ = trainingcamp::sliderStep(type);
    refreshCount(0);
  }
  toShowUnitData(selectingSide_);
  // A new own unit may not be able to fight the enemy already chosen. The enemy is then cleared to
  // 0, and the refresh below hides its logo, its slider block and the start button. Choosing an
  // enemy does not clear the own unit this way.
  if (selectingSide_ == 0 && enemyUnitType_ != 0 &&
      !trainingcamp::checkAttackEachOther(ownUnitType_, CFGUnit::getConfig(static_cast<int>(enemyUnitType_)))) {
    enemyUnitType_ = 0;
  }
  toRefreshUI();
}

// Draws one side from its unit type: with a unit the logo, the reselect button and the slider
// block are shown, without one the hint is.
void HallTrainingCampUI::toShowUnitData(short side) {
  const UnitType type = side == 0 ? ownUnitType_ : enemyUnitType_;
  setShown(side == 0 ? playerReSelecteBtn_ : targetReSelecteBtn_, type != 0);
  engine::Sprite* logo = side == 0 ? selectedUnitLogo_ : targetUnitLogo_;
  setShown(logo, type != 0);
  // While the intro runs, the hint is fading out and the slider block waits for its panel to
  // arrive, so neither may be switched here.
  if (inputEnabled_) {
    setShown(side == 0 ? playerTipNode_ : enemyTipNode_, type == 0);
    setShown(side == 0 ? sliderNode0_ : sliderNode1_, type != 0);
  }
  if (type != 0 && logo) {
    const ItemInfo info = getItemInfoByType(static_cast<ItemType>(kUnitItem), static_cast<int>(type), true, false);
    // An item without an icon name keeps the sprite's earlier picture.
    if (!info.icon.empty()) logo->setSpriteFrame(info.icon);
  }
}

// Can be called at any time, as it works from the two unit types and the middle node's visibility.
// With no own unit, just the player's panel is left and laid out alone; the first own unit brings
// in the enemy side through the intro.
void HallTrainingCampUI::toRefreshUI() {
  if (ownUnitType_ == 0) {
    setShown(sliderNode0_, false);
    setShown(targetNode_, false);
    setShown(middleNode_, false);
    if (middleNode_ && middleNode_->getParent() && playerSelectedNode_) {
      gComponentHorizontalLayout(middleNode_->getParent(), 0.0f, playerSelectedNode_, nullptr);
    }
  } else if (middleNode_ && !middleNode_->isVisible()) {
    setShown(sliderNode0_, false);
    // Has to run before toShowUnitData below, since it turns inputEnabled_ off and so keeps those
    // calls away from the hint and the slider block.
    showAnimation();
  }
  toShowUnitData(0);
  toShowUnitData(1);
  if (ownSlider_) ownSlider_->setEnabled(ownUnitType_ != 0);
  if (enemySlider_) enemySlider_->setEnabled(enemyUnitType_ != 0);
  // The start button needs both units; the counts are checked later, when it is pressed.
  setShown(startBtn_, ownUnitType_ != 0 && enemyUnitType_ != 0);
}

// Plays once per view. The hint fades out by 0.33 s and the logo is in by 0.45 s. The player's
// panel moves home from 0.67 to 0.83 s. The enemy panel and the middle node appear from 0.9 to
// 1.06 s, and the enemy panel is home at 1.22 s.
void HallTrainingCampUI::showAnimation() {
  if (introPlayed_) return;
  introPlayed_ = true;
  inputEnabled_ = false;
  setShown(sliderNode0_, false);
  if (middleNode_) {
    for (engine::Node* panel : {playerSelectedNode_, targetNode_}) {
      // Both panels start at the middle node's position, so they seem to part from the centre.
      if (panel) panel->setPosition(middleNode_->getPosition());
    }
  }
  auto fadeInLater = [](engine::Node* node) {
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::Sequence::create({engine::DelayTime::create(0.33f), engine::FadeIn::create(0.12f)}));
  };
  fadeInLater(selectedUnitLogo_);
  fadeInLater(playerReSelecteBtn_);
  if (playerTipNode_) {
    playerTipNode_->setVisible(true);
    // Cascading passes the node's opacity on to its children; without it the holder would fade
    // while the label inside stayed visible.
    playerTipNode_->setCascadeOpacityEnabled(true);
    playerTipNode_->runAction(engine::FadeOut::create(0.33f));
  }
  if (playerSelectedNode_) {
    // The slider block is shown by the last action, after the panel has reached its resting place.
    playerSelectedNode_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.67f), engine::MoveTo::create(0.16f, ownPanelHome_),
         engine::CallFunc::create([this] { setShown(sliderNode0_, true); })}));
  }
  if (targetNode_) {
    targetNode_->setCascadeOpacityEnabled(true);
    targetNode_->setOpacity(0);
    // toRefreshUI hid this node while no unit was chosen, and a fade alone would not make it
    // visible, hence the Show before the FadeIn.
    targetNode_->runAction(engine::Sequence::create({engine::DelayTime::create(0.9f), engine::Show::create(),
                                                      engine::FadeIn::create(0.16f),
                                                      engine::MoveTo::create(0.16f, enemyPanelHome_)}));
  }
  if (middleNode_) {
    middleNode_->setCascadeOpacityEnabled(true);
    middleNode_->setOpacity(0);
    // The end of this sequence gives the select and slider buttons back their input.
    middleNode_->runAction(engine::Sequence::create({engine::DelayTime::create(0.9f), engine::Show::create(),
                                                      engine::FadeIn::create(0.16f),
                                                      engine::CallFunc::create([this] { inputEnabled_ = true; })}));
  } else {
    // With no middle node there is no sequence to restore the input, so it returns at once.
    inputEnabled_ = true;
  }
}

// The checks run in a fixed order and the first that fails gives the message: own unit, enemy
// unit, own count, enemy count. With both units chosen and both sliders at 0, the player is told
// about the own count first.
void HallTrainingCampUI::toTouchStartButton(engine::Object* /*sender*/, int /*controlEvent*/) {
  const char* error = nullptr;
  if (ownUnitType_ == 0) {
    error = "HallTrainingCampUI_errorTip2";
  } else if (enemyUnitType_ == 0) {
    error = "HallTrainingCampUI_errorTip3";
  } else if (getOwnCount() < 1) {
    error = "HallTrainingCampUI_errorTip1";
  } else if (getEnemyCount() < 1) {
    error = "HallTrainingCampUI_errorTip4";
  }
  if (error != nullptr) {
    MessageTip::addShowErrorTip(language(error).c_str(), 1, 2.0f);
    return;
  }
  // Sends the counts, not the slider positions. The scene is not changed here but in
  // onBattleReply.
  Model::RequestWithCallBack(
      this, trainingcamp::kBattleRequest,
      trainingcamp::battleBody(ownUnitType_, enemyUnitType_, getOwnCount(), getEnemyCount()),
      [this](const std::string& reply) { onBattleReply(reply); }, Model::SYNC_COVER_SECOND);
}

void HallTrainingCampUI::onBattleReply(const std::string& reply) {
  const trainingcamp::BattleReply read = trainingcamp::readBattleReply(reply, PlayerInfo::instance(true)->getPlayerId());
  // A reply without data is dropped silently and leaves the setup as it is.
  if (!read.hasData) return;
  if (read.state != 1) {
    // Once a training scene has been made from this view, a later refusal is not worth a message
    // box.
    if (trainingScene_ != nullptr) return;
    _MsgData box;
    box.content = "创建战斗失败, 错误提示: " + std::to_string(read.state);
    box.okText = "确定";
    box.closable = false;
    PopUpViewManager::showMessage(box);
    return;
  }
  // The loading screen's player rows have to be in place before the training scene is created and
  // entered.
  if (read.hasPlayers) {
    std::vector<LoadingUI::LoadingUIItemNodeInfo> rows = read.rows;
    LoadingUI::setBaseData(rows);
  }
  // Saved for granted battles alone, and before the scene change that can take this view and its
  // sliders away.
  recordHistorySelectSum();
  // From the result screen's "again" the setup sits on a battle scene: that
  // scene goes at once, and with it this view, so the training scene is made
  // 0.1 s later by the controller, which outlives both.
  if (dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr) {
    GameController* games = GameController::instance(true);
    SceneBase::create()->enter();
    // The callback captures a copy of the reply and not `this`, so it can still run after the view
    // is gone. For the same reason the new scene is not stored in trainingScene_ on this path.
    games->runLater(kAgainDelay, [read] { enterTrainingScene(read); });
    return;
  }
  // Remembered so that the check above can tell that a battle was already entered; it stays null
  // when the scene could not be made.
  trainingScene_ = enterTrainingScene(read);
}

void HallTrainingCampUI::toTouchReturnButton(engine::Object* /*sender*/, int /*controlEvent*/) { popSelfFromViewStack(); }

engine::Node* HallTrainingCampUILoader::createNode() const { return engine::createAutoreleased<HallTrainingCampUI>(); }
