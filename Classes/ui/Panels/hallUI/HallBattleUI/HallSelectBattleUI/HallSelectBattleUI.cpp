/*
 * Shows the battle-mode menu for one of two groups and starts what is picked. showUI loads the
 * layout and then sets the group, which chooses the title, the letter in the picture names and the
 * button tags. Those tags are the link to the click handler: one group uses the plain index, the
 * other the index plus 100, so a single switch serves both. The click then either pushes another
 * screen or asks the game controller for match data.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSelectBattleUI.h"

#include <cstdio>
#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/UpdateResManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/HallCampaignUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/MatchScreens.h"

namespace {

constexpr int kReleaseInside = 32;
// Added to the button index for the multiplayer group; the cases from 101 in onButtonTouchEvent
// depend on it.
constexpr int kMultiplayerTags = 100;
constexpr int16_t kLabelOffset = 65;
// The sync value of the menu's update check.
constexpr Model::Sync kUpdateSync = static_cast<Model::Sync>(7);

// The pattern must take a string and then an int, in that order. Letter "S" and index 2 turn the
// background pattern into "HallSelectBattleUI/selectBattleBtnS_bg2.png". Longer results are cut at
// 95 characters.
std::string frameName(const char* pattern, const char* letter, int index) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, letter, index);
  return text;
}

// A template because the screens opened here have different types; null is skipped.
template <class Screen>
void pushDefault(Screen* view) {
  if (view) view->pushSelfToViewStack();
}

}  // namespace

HallSelectBattleUI* HallSelectBattleUI::showUI(short battleClass) {
  auto* view = dynamic_cast<HallSelectBattleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallSelectBattleUILoader(), BaseViewOption::FullScreen(kViewId)));
  // Has to follow the load, because setting the class fills the top bar and the button holders
  // that the layout binds.
  if (view) view->setBattlClass(battleClass);
  return view;
}

bool HallSelectBattleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_buttonsNode", engine::Node, buttonsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, topBar_);
  // The members of the embedded top bar are the bar's.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void HallSelectBattleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Without the embedded bar there is no title and no return button to wire, but the menu still
  // loads.
  if (!topBar_) return;
  topBar_->setInfoNodeVisible(false);
  topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
}

// Class 1 is single player; any other value is treated as multiplayer.
void HallSelectBattleUI::setBattlClass(short battleClass) {
  battleClass_ = battleClass;
  if (topBar_) {
    topBar_->setImgTitle(battleClass == 1 ? "HallSelectBattleUI/HallSelectBattleUI_titleS.png"
                                          : "HallSelectBattleUI/HallSelectBattleUI_titleM.png");
  }
  // Set before the buttons are built, since their picture names contain the letter.
  classLetter_ = battleClass == 1 ? "S" : "M";
  initBattleButtons();
}

// Puts one button into each holder, found by tags 1 to 4 in the layout. It adds without removing
// earlier buttons, so it is meant to run once per view, after battleClass_ and classLetter_ are
// set.
void HallSelectBattleUI::initBattleButtons() {
  addLanguageImage();
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (!buttonsNode_) return;
  for (int i = 1; i <= kButtonCount; ++i) {
    engine::Node* holder = buttonsNode_->getChildByTag(i);
    if (!holder) continue;
    MarkButton::MarkButtonData data;
    data.width = holder->getContentSize().width;
    data.height = holder->getContentSize().height;
    data.pictureFrame = frameName("HallSelectBattleUI/selectBattleBtn%s_bg%d.png", classLetter_, i);
    data.labelFrame = frameName("HallSelectBattleUI/selectBattleBtn%s_label%d.png", classLetter_, i);
    data.backgroundFrame = "hallBattleUI/transparentButton.png";
    data.labelOffset = kLabelOffset;
    MarkButton* button = MarkButton::showUI();
    if (!button) continue;
    holder->addChild(button);
    button->setParentScale(true);
    // For index 2 the tag is 2 in the single-player group and 102 otherwise.
    button->setTag(battleClass_ == 1 ? i : i + kMultiplayerTags);
    button->initButton(data);
    // The last button is a picture only; its tags, 4 and 104, have no case in the click handler
    // either.
    if (i == kButtonCount) button->setEnabled(false);
    button->setMarkButtonDelegate(this);
    button->bgAndImgSwitchZindex(true);
  }
}

// Searches the holder by type rather than by tag, because the button's own tag depends on the
// class while the holder's does not.
MarkButton* HallSelectBattleUI::getButton(int index) const {
  engine::Node* holder = buttonsNode_ ? buttonsNode_->getChildByTag(index) : nullptr;
  if (!holder) return nullptr;
  for (engine::Node* child : holder->getChildren()) {
    if (auto* button = dynamic_cast<MarkButton*>(child)) return button;
  }
  return nullptr;
}

void HallSelectBattleUI::onDidCreateAtForeground() {
  // Only an available update is heard: it is announced and the game restarts.
  UpdateResManager::instance(true)->checkUpdate(
      nullptr, nullptr, nullptr,
      [](long) {
        const std::string text = LanguageManager::instance(true)->getLanguage("update_res_csv_Tip", {});
        MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f);
        UpdateResManager::instance(true)->restartGame();
      },
      nullptr, UpdateResManager::MODE_RES_CSV, nullptr, kUpdateSync);
}

void HallSelectBattleUI::onButtonTouchEvent(engine::Node* button, int controlEvent) {
  if (controlEvent != kReleaseInside || !button) return;
  // Checked before the switch, so it covers both groups and every mode.
  if (!PlayerInfo::instance(true)->canOpenBattle(true)) return;
  GameController* controller = GameController::instance(true);
  switch (button->getTag()) {
    case 1:
      pushDefault(HallCampaignUI::showUI());
      break;
    case 2:
      pushDefault(HallSingleBattleUI::showUI());
      break;
    case 3:
      pushDefault(HallTrainingCampUI::showUI(0));
      break;
    case 101:
      controller->getMatchSocketData(101);
      break;
    case 102:
      // The second match mode asks for three against three.
      controller->getMatchSocketData(103);
      break;
    case 103:
      pushDefault(HallBattleRoomsUI::showUI());
      break;
    default:
      break;
  }
}

engine::Node* HallSelectBattleUILoader::createNode() const { return engine::createAutoreleased<HallSelectBattleUI>(); }
