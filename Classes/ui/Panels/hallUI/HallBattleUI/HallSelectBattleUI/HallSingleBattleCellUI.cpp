/*
 * Shows one seat of a battle room in one of three states: empty, offering to add a robot, or
 * holding a player or robot. setCellData and showAddRobot switch between the states. Choices made
 * by the user are not applied here: they are packed into a record for playerId_ and sent out as
 * events, and the cell changes when setCellData is called with new data. playerId_ and team_ hold
 * the last occupant shown, and the drop-list handlers rely on them.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleCellUI.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/PlayerHeadUI.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationCell.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueShadow{72, 148, 220};
constexpr engine::Color3B kPreparedColour{36, 199, 240};
constexpr engine::Color3B kRobotTitleColour{218, 227, 237};
constexpr engine::Color3B kRobotCaptionColour{93, 105, 124};
// The camp flag must lie above the team list, which shares its parent; the list gets the lower
// order kDropZ.
constexpr int kFlagZ = 10;
constexpr int kDropZ = -1;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Level 3, for example, looks up "HallSingleBattleUI_robotName3". Levels count from 1.
std::string robotName(int level) {
  char key[48];
  std::snprintf(key, sizeof key, "HallSingleBattleUI_robotName%d", level);
  return text(key);
}

// A label missing from the layout is skipped, so callers may pass a member unchecked.
void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, kBlack, 1);
}

// Listeners receive a pointer to the caller's local record, which ends with the calling handler,
// so a listener must copy whatever it wants to keep. The record may be null for events that carry
// no data.
void fire(const char* event, std::vector<uint8_t>* record) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, record);
}

}  // namespace

engine::Node* HallSingleBattleCellUILoader::createNode() const {
  auto* cell = new HallSingleBattleCellUI();
  // A cell that fails to initialise is released at once and reported as null; otherwise
  // autorelease hands it over, and whoever receives it must retain it or add it to a parent.
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

HallSingleBattleCellUI* HallSingleBattleCellUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallSingleBattleCellUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallSingleBattleCellUILoader(), size));
}

HallSingleBattleCellUI::HallSingleBattleCellUI() {
  // Lets the hall scene close an open robot list from outside the cell.
  addCustomListener(HallScene::kCloseFilterDropListEvent, [this](engine::CustomEvent*) { toCloseFilterDropList(); });
}

HallSingleBattleCellUI::~HallSingleBattleCellUI() {
  // The callback captures this cell, so it must be cleared before the cell goes. After onExit the
  // pointer is already null and nothing is left to do.
  if (robotList_) robotList_->setSelCallBack(nullptr);
}

void HallSingleBattleCellUI::onExit() {
  BaseView::onExit();
  if (!robotList_) return;
  robotList_->setSelCallBack(nullptr);
  // Dropped on leaving, so later code must test robotList_; the list is created only in
  // onNodeLoaded and does not come back on another entry.
  robotList_ = nullptr;
}

bool HallSingleBattleCellUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlaceholder", engine::Node, m_pPlaceholder);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSex", engine::Sprite, m_pSex);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPrepare", engine::Label, m_pPrepare);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDownBox", engine::Node, m_pDownBox);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_addRobotBtn", ControlButtonBase, m_addRobotBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_addRobotNode", engine::Node, m_addRobotNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRobot", engine::Label, m_pRobot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_campFlag", engine::Sprite, m_campFlag);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_robotNameListNode", engine::Node, m_robotNameListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHomeowners", engine::Sprite, m_pHomeowners);
  return false;
}

// The layout gives the row no name of its own, so it is reached as the parent of the name-list
// node; moving that node in the layout would change what is shown and hidden.
engine::Node* HallSingleBattleCellUI::getRobotRow() const {
  return m_robotNameListNode ? m_robotNameListNode->getParent() : nullptr;
}

engine::Node* HallSingleBattleCellUI::getNameRow() const { return m_pName ? m_pName->getParent() : nullptr; }

void HallSingleBattleCellUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styled(m_pName, 28, kWhite, true);
  if (m_pPrepare) {
    styled(m_pPrepare, 26, kPreparedColour, true);
    m_pPrepare->setString(text("createRoomsPrepared"));
    // The text sits in a container that is shown as a whole, and stays hidden until a player is
    // ready.
    if (m_pPrepare->getParent()) m_pPrepare->getParent()->setVisible(false);
  }
  if (m_addRobotBtn) {
    styled(m_addRobotBtn->getTitleLabel(), 35, kRobotTitleColour, false);
    m_addRobotBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_pRobot) {
    styled(m_pRobot, 24, kRobotCaptionColour, false);
    m_pRobot->setString(text("HallBattleRoomInformationCell_robot"));
  }
  if (m_pDownBox) {
    teamDrop_ = DropListButton::showUI(m_pDownBox->getContentSize());
    if (teamDrop_) {
      teamDrop_->setName("m_teamDrop");
      engine::FontDefinition title = createStrokeByArgs(30, kWhite, true, kBlueShadow, false);
      teamDrop_->setTitleStyle(title, false, kBlack);
      teamDrop_->setTitleHorizontalAlignment(DropListButton::TitleAlignment_Centre, 0.0f);
      teamDrop_->setLocalZOrder(kDropZ);
      teamDrop_->pushCell(0, text("chooseCamp0"));
      teamDrop_->pushCell(1, text("chooseCamp1"));
      // The first entry is chosen before the handler is attached, so this default cannot be sent
      // out as a team change.
      teamDrop_->select(0, false);
      teamDrop_->setSelectBack([this](std::vector<int32_t> ids) {
        // Entries count from 0 and teams from 1. With team_ at 1, entry 0 gives 1 and is ignored
        // as no change, while entry 1 gives 2 and is passed on.
        if (!ids.empty() && ids.front() + 1 != team_) onTeamDropDownClicked(ids.front());
      });
      m_pDownBox->addChild(teamDrop_);
    }
    // Orders are compared only among children of one parent, hence the test that the flag shares
    // the list's.
    if (m_campFlag && m_campFlag->getParent() == m_pDownBox) m_campFlag->setLocalZOrder(kFlagZ);
  }
  if (m_addRobotNode) m_addRobotNode->setVisible(false);
  if (engine::Node* row = getRobotRow()) row->setVisible(false);
  if (m_robotNameListNode) {
    robotList_ = FilterDropList::create();
    // Added in rising order from level 1, so the index is the level minus 1; both setCellData and
    // onRobotDropDownClicked depend on this.
    for (int level = 1; level <= kRobotLevels; ++level) robotList_->addTitle(robotName(level));
    robotList_->createSVEx(1, m_robotNameListNode, m_robotNameListNode->getContentSize());
    robotList_->setSelCallBack([this](int index) { onRobotDropDownClicked(index); });
  }
}

// Brings the cell in line with a player record. An empty record shows the placeholder alone and
// returns early; otherwise the occupant row is shown, with parts that differ between a robot and a
// person.
void HallSingleBattleCellUI::setCellData(const MatchRoomPlayer& player) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/hallBattleUI.plist");
  engine::Node* robotRow = getRobotRow();
  if (player.isEmpty()) {
    if (m_pPlaceholder) m_pPlaceholder->setVisible(true);
    if (robotRow) robotRow->setVisible(false);
    if (m_addRobotNode) m_addRobotNode->setVisible(false);
    return;
  }
  // Stored for the drop-list handlers, which name the player only by this id.
  playerId_ = player.playerId;
  if (m_pPlaceholder) m_pPlaceholder->setVisible(false);
  if (robotRow) robotRow->setVisible(true);
  if (m_addRobotNode) m_addRobotNode->setVisible(false);
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  char frame[96];
  if (m_pSex) {
    std::snprintf(frame, sizeof frame, "iconRelated/generalPurpose_sexBig_%d.png", static_cast<int>(player.sex));
    m_pSex->setSpriteFrame(frame);
  }
  if (m_pPrepare && m_pPrepare->getParent()) m_pPrepare->getParent()->setVisible(player.readyState == 1);
  if (m_pName) {
    m_pName->setString(player.name);
    engine::FontDefinition style = createStrokeByArgs(30, kWhite, false, kBlack, false);
    setLabelStyle(m_pName, style, true, kBlueShadow, 1);
  }
  if (m_pHead) {
    m_pHead->setHead(getHeadIconStr(player.head, true));
    m_pHead->setHeadFrame(getHeadWindowStr(1, true));
  }
  if (teamDrop_) {
    // The entries are rebuilt on each call because they depend on the occupant: a robot can change
    // camp or be removed here, while for a person the list is disabled.
    teamDrop_->removeAllCell();
    teamDrop_->pushCell(0, text("chooseCamp0"));
    if (player.robot) {
      teamDrop_->pushCell(1, text("chooseCamp1"));
      teamDrop_->pushCell(kRemoveEntry, text("chooseCamp2"));
    }
    teamDrop_->setEnabled(player.robot);
  }
  // Levels start at 1 and list entries at 0, so level 3 selects entry 2.
  if (player.robot && robotList_) robotList_->selButtonBy(player.robotLevel - 1, false);
  // The robot's level list and the player's name row exclude each other: one is visible exactly
  // when the other is hidden.
  if (m_robotNameListNode) m_robotNameListNode->setVisible(player.robot);
  if (engine::Node* nameRow = getNameRow()) nameRow->setVisible(!player.robot);
  if (m_pHomeowners) m_pHomeowners->setVisible(!player.robot);
  if (teamDrop_) teamDrop_->select(player.team - 1, false);
  // Kept to recognise a pick of the present camp, which the list's handler ignores.
  team_ = player.team;
  if (m_campFlag) {
    std::snprintf(frame, sizeof frame, "HallBattleRoomsUI/HallBattleRoomsUI_campFlag%d.png", static_cast<int>(team_));
    m_campFlag->setSpriteFrame(frame);
  }
}

// The third state: the placeholder and the occupant row are hidden so that only the add button
// remains. setCellData hides it again in both of its branches.
void HallSingleBattleCellUI::showAddRobot() {
  if (m_pPlaceholder) m_pPlaceholder->setVisible(false);
  if (engine::Node* row = getRobotRow()) row->setVisible(false);
  if (m_addRobotNode) m_addRobotNode->setVisible(true);
}

void HallSingleBattleCellUI::onTeamDropDownClicked(int entry) {
  // The removal entry is not a camp, so it is handled before the entry is turned into a side.
  if (entry == kRemoveEntry) {
    std::vector<uint8_t> record = MatchMessages::removePlayer(playerId_);
    fire(kRemovePlayerEvent, &record);
    return;
  }
  // Entry 1 becomes side 2. The flag and team_ stay unchanged here until setCellData brings the
  // new side.
  std::vector<uint8_t> record = MatchMessages::changeSide(playerId_, static_cast<int16_t>(entry + 1));
  fire(kChangeTeamEvent, &record);
}

void HallSingleBattleCellUI::onRobotDropDownClicked(int entry) {
  const int16_t level = static_cast<int16_t>(entry + 1);
  // The translated name travels with the level, so entry 0 sends level 1 together with the name
  // looked up for level 1.
  std::vector<uint8_t> record = MatchMessages::robotLevel(playerId_, level, robotName(level));
  fire(kRobotLevelEvent, &record);
}

void HallSingleBattleCellUI::toTouchButton(engine::Object*, int) {
  // Adding a robot needs no details from this cell, so the event goes out without a record.
  fire(HallBattleRoomInformationCell::kAddRobotEvent, nullptr);
}

void HallSingleBattleCellUI::toCloseFilterDropList() {
  // Closing works by a click on the list's own face, so it is done only while the list is open.
  if (robotList_ && robotList_->isOpen()) robotList_->onFaceBtnClick();
}
