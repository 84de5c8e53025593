/*
 * Builds the battle settings window and its two tab pages. The window's onNodeLoaded gives the tab
 * view one button and one page factory per tab, and a factory loads its page at the size of the
 * content node. The operation page makes a check box per switch, sets it from the stored value,
 * and on a touch stores the new value before it reloads BattleSetting. The sound page takes its
 * behaviour from SoundSettingUI and replaces the label styling. Tab ids, switch numbers and
 * language key suffixes are tied together by loop index, so they must change together.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/BattleGameSettingUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "battle/logic/BattleSetting.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SettingValues.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kOutline{72, 148, 220};
const engine::Color3B kTabNormal{182, 193, 220};
const engine::Color3B kBattleEndColour{135, 151, 180};
constexpr int kTabLabelSize = 32;
constexpr int kBattleEndSize = 36;
constexpr float kTabButtonHeight = 72.0f;

// Looks up a language text that takes no arguments.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key, {}); }

}  // namespace

// --- The window ---------------------------------------------------------------

engine::Node* BattleGameSettingUILoader::createNode() const {
  return engine::createAutoreleased<BattleGameSettingUI>();
}

// The cast gives null when the loaded view is null or of another type, so a caller must test the
// result.
BattleGameSettingUI* BattleGameSettingUI::showUI() {
  return dynamic_cast<BattleGameSettingUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleGameSettingUILoader(), BaseViewOption::FullScreen(kViewId)));
}

void BattleGameSettingUI::onDidCreateAtForeground() {}

bool BattleGameSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleImg", engine::Sprite, titleImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnClose", ControlButtonBase, closeButton_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tabView", TabView, tabView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cententNode", engine::Node, contentNode_);
  return false;
}

void BattleGameSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The sheet goes into the frame cache first, because the title below is set by frame name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (titleImg_) titleImg_->setSpriteFrame("battleGameSettingUI/battleGameSettingUI_title.png");
  // Both nodes are needed: the tab view holds the buttons, and the content node gives the pages
  // their size and place.
  if (tabView_ && contentNode_) {
    const engine::FontDefinition normal = createStrokeByArgs(kTabLabelSize, kTabNormal, true, kOutline, false);
    const engine::FontDefinition selected = createStrokeByArgs(kTabLabelSize, kWhite, true, kOutline, false);
    tabView_->setButtonSize(engine::Size(tabView_->getContentSize().width, kTabButtonHeight), nullptr);
    tabView_->setButtonLayout(TabView::TileLayout_Vertical, engine::Vec2(0.0f, 15.0f));
    // The factories capture this local copy of the pointer, not the window. They read the node's
    // size when they run, so the node must live as long as the tab view may call them.
    engine::Node* content = contentNode_;
    // ids, factories and the label key suffix share the index k: k = 0 is id 1, the sound page and
    // "tabMenuLabel0"; k = 1 is id 2, the operation page and "tabMenuLabel1". A new tab needs an
    // entry in both arrays and a higher loop bound.
    const int ids[] = {Tab_Sound, Tab_Operate};
    const TabView::PageFactory factories[] = {
        [content] { return BattleSoundSettingUI::showUI(content->getContentSize()); },
        [content] { return BattleOperateSettingUI::showUI(content->getContentSize()); },
    };
    for (int k = 0; k < 2; ++k) {
      BaseButton* button = BaseButton::showUI("panel/HallTrainingCampUI/HallTrainingCampUIMenuBtn");
      // A button that cannot be made drops its own tab, and the loop still adds the other.
      if (!button) continue;
      button->setTag(ids[k]);
      button->setMode(1);
      button->setSelectBackGroundReplace(true);
      if (engine::Label* label = button->getLabel()) label->setString(text("BattleGameSettingUI_tabMenuLabel" + std::to_string(k)));
      button->setLabelFontDefinition(normal, selected, false, false, kBlack, kBlack, 1);
      tabView_->pushCell(button, factories[k], false);
    }
    // The centre node is set before a tab is selected, so the first page already has its place.
    tabView_->setCenterNode(contentNode_);
    // No tab has the id 0: the tab view falls back to its lowest id, the sound tab.
    tabView_->selectTab(0, nullptr, false);
  }
  if (closeButton_) {
    closeButton_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onControlButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void BattleGameSettingUI::onControlButtonClicked(engine::Object*, int) { popSelfFromViewStack(); }

// --- The operation tab ------------------------------------------------------

engine::Node* BattleOperateSettingUILoader::createNode() const {
  return engine::createAutoreleased<BattleOperateSettingUI>();
}

BattleOperateSettingUI* BattleOperateSettingUI::showUI(const engine::Size& size) {
  return dynamic_cast<BattleOperateSettingUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new BattleOperateSettingUILoader(), size));
}

void BattleOperateSettingUI::onSwitchToMySelf(TabEvent*) {}

// Layout names count from 1 and the array from 0, so "m_checkBoxNode1" goes to index 0.
bool BattleOperateSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode1", engine::Node, checkBoxNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode2", engine::Node, checkBoxNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode3", engine::Node, checkBoxNodes_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode4", engine::Node, checkBoxNodes_[3]);
  return false;
}

void BattleOperateSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(CheckBox::kSheet);
  for (int n = 1; n <= kSwitchCount; ++n) {
    engine::Node* holder = checkBoxNodes_[n - 1];
    // A missing holder leaves its entry in checkBoxes_ null, and getCheckBox then returns null for
    // that switch.
    if (!holder) continue;
    CheckBox* box = settingvalues::addSwitchBox(holder, text("BattleGameSettingUI_checkBoxLabel" + std::to_string(n)),
                                                [this](engine::Object* sender) { toTouchCheckBox(sender); });
    // The tag carries the switch number to toTouchCheckBox, which uses it to choose the stored
    // value to write. It must stay in the range 1 to 4.
    box->setTag(n);
    // Switch 1 shows on while it was never stored; the others show off.
    box->setSelected(settingvalues::readSwitch(n, n == 1));
    checkBoxes_[n - 1] = box;
  }
}

void BattleOperateSettingUI::toTouchCheckBox(engine::Object* sender) {
  auto* box = dynamic_cast<CheckBox*>(sender);
  if (!box) return;
  box->setSelected(box->getIsSelect());
  // The value is written before the reload, so that BattleSetting finds the new one. With the two
  // swapped, the reload would run on the old value.
  settingvalues::writeSwitch(box->getTag(), box->getIsSelect());
  BattleSetting::instance(true)->reload();
}

// Takes the switch number, not the index: 1 gives checkBoxes_[0], while 0 and 5 give null.
CheckBox* BattleOperateSettingUI::getCheckBox(int n) const {
  return n >= 1 && n <= kSwitchCount ? checkBoxes_[n - 1] : nullptr;
}

// --- The sound tab in battle --------------------------------------------------

engine::Node* BattleSoundSettingUILoader::createNode() const {
  return engine::createAutoreleased<BattleSoundSettingUI>();
}

BattleSoundSettingUI* BattleSoundSettingUI::showUI(const engine::Size& size) {
  return dynamic_cast<BattleSoundSettingUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleSoundSettingUILoader(), size));
}

// Loads this page's own sheet, then passes the battle size and colour to styleRows of the base
// page.
void BattleSoundSettingUI::initLabelStyle() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  styleRows(kBattleEndSize, kBattleEndColour);
}
