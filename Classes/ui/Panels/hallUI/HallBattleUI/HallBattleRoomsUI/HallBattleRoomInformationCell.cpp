/*
 * Builds a seat row from its layout and turns one MatchRoomPlayer record at a time into visible
 * state. The loader creates the row, the layout binds its child nodes, and onNodeLoaded then
 * styles them and builds the two drop-downs inside their holders. After that setCellData can be
 * called repeatedly; for an occupied seat it stores the player id and side that the drop-down
 * handlers later use. showAddRobot replaces what setCellData showed, so it has to come second.
 * Picks go out through g_SocketMatch, and the row shows their outcome at the next setCellData.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationCell.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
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
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueShadow{72, 148, 220};
constexpr engine::Color3B kOwnName{81, 196, 45};
constexpr engine::Color3B kPreparedColour{36, 199, 240};
constexpr engine::Color3B kRobotTitleColour{218, 227, 237};
constexpr engine::Color3B kRobotCaptionColour{93, 105, 124};
constexpr engine::Color3B kSideOneShadow{220, 145, 72};
constexpr float kRobotTitleOffset = -20.0f;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Looks the name up by a key built from the level, so level 2 reads
// "HallSingleBattleUI_robotName2". With the longest int and the terminator the key takes 40 bytes,
// which fits the 48-byte buffer.
std::string robotName(int level) {
  char key[48];
  std::snprintf(key, sizeof key, "HallSingleBattleUI_robotName%d", level);
  return text(key);
}

// A null label is skipped, so bound members can be passed even when the layout did not supply
// them.
void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

bool isLocalPlayer(int64_t id) { return id == PlayerInfo::instance(true)->getPlayerId(); }

}  // namespace

// A row whose init fails is released here and the caller gets null. On success the row is
// autoreleased, so it lives on only if something retains it, such as the parent it is added to.
engine::Node* HallBattleRoomInformationCellLoader::createNode() const {
  auto* cell = new HallBattleRoomInformationCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

// The cast yields null both when nothing was loaded and when the loaded node is of another type,
// so callers have to test the result.
HallBattleRoomInformationCell* HallBattleRoomInformationCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallBattleRoomInformationCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallBattleRoomInformationCellLoader(), size));
}

HallBattleRoomInformationCell::HallBattleRoomInformationCell() {
  addCustomListener(HallScene::kCloseFilterDropListEvent, [this](engine::CustomEvent*) { toCloseFilterDropList(); });
}

// The quoted names have to match those in the layout. A member the layout does not name stays
// null, which is why the rest of the class tests each bound node before using it.
bool HallBattleRoomInformationCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                              engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlaceholder", engine::Node, m_pPlaceholder);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNode", engine::Node, m_playerNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSex", engine::Sprite, m_pSex);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNameNode", engine::Node, m_playerNameNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_statusNode", engine::Node, m_statusNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPrepare", engine::Label, m_pPrepare);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHomeowners", engine::Sprite, m_pHomeowners);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_campFlag", engine::Sprite, m_campFlag);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDownBox", engine::Node, m_pDownBox);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_robotNameListNode", engine::Node, m_robotNameListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_addRobotNode", engine::Node, m_addRobotNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_addRobotBtn", ControlButtonBase, m_addRobotBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRobot", engine::Label, m_pRobot);
  return false;
}

// Creates a drop-down as large as `holder` and adds it as a child, so showing or hiding the holder
// also shows or hides the drop-down. Returns null without a holder, and the row then simply lacks
// that control.
DropListButton* HallBattleRoomInformationCell::makeDrop(engine::Node* holder, float titleOffset) {
  if (!holder) return nullptr;
  DropListButton* drop = DropListButton::showUI(holder->getContentSize());
  if (!drop) return nullptr;
  engine::FontDefinition title = createStrokeByArgs(30, kWhite, true, kBlueShadow, false);
  drop->setTitleStyle(title, false, kBlack);
  drop->setTitleHorizontalAlignment(DropListButton::TitleAlignment_Centre, titleOffset);
  holder->addChild(drop);
  return drop;
}

void HallBattleRoomInformationCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styled(m_pName, 28, kWhite, true, kBlack);
  if (m_pPrepare) {
    styled(m_pPrepare, 26, kPreparedColour, false, kBlack);
    m_pPrepare->setString(text("createRoomsPrepared"));
  }
  if (m_statusNode) m_statusNode->setVisible(false);
  if (m_addRobotBtn) {
    styled(m_addRobotBtn->getTitleLabel(), 35, kRobotTitleColour, false, kBlack);
    m_addRobotBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_pRobot) {
    styled(m_pRobot, 24, kRobotCaptionColour, false, kBlack);
    m_pRobot->setString(text("HallBattleRoomInformationCell_robot"));
  }
  teamDrop_ = makeDrop(m_pDownBox, 0.0f);
  if (teamDrop_) {
    teamDrop_->setName("m_teamDrop");
    teamDrop_->pushCell(0, text("chooseCamp0"));
    teamDrop_->pushCell(1, text("chooseCamp1"));
    // Entry ids start at 0 and sides at 1. On a side 1 seat, picking entry 0 gives 0 + 1 == 1 and
    // nothing is sent, while entry 1 asks for side 2. The remove entry gives 3, which matches
    // neither side, so it passes on to the handler.
    teamDrop_->setSelectBack([this](std::vector<int32_t> ids) {
      if (!ids.empty() && ids.front() + 1 != side_) onTeamDropDownClicked(ids.front());
    });
    teamDrop_->select(0, false);
  }
  // The player part, the add-robot part and the robot level list stay hidden until setCellData or
  // showAddRobot decides which of them applies.
  if (m_addRobotNode) m_addRobotNode->setVisible(false);
  if (m_playerNode) m_playerNode->setVisible(false);
  robotDrop_ = makeDrop(m_robotNameListNode, kRobotTitleOffset);
  if (robotDrop_) {
    robotDrop_->setName("m_robotDrop");
    // Levels run from 1 to kRobotLevels but entries from 0, so level 3 sits at entry 2.
    // onRobotDropDownClicked adds the 1 back.
    for (int level = 1; level <= kRobotLevels; ++level) robotDrop_->pushCell(level - 1, robotName(level));
    robotDrop_->setSelectBack([this](std::vector<int32_t> ids) {
      if (!ids.empty()) onRobotDropDownClicked(ids.front());
    });
    robotDrop_->select(0, false);
  }
  if (m_robotNameListNode) m_robotNameListNode->setVisible(false);
}

void HallBattleRoomInformationCell::setCellData(const MatchRoomPlayer& player, long long ownerId) {
  // The sheets are loaded before the sex and side pictures below are set by frame name.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/hallBattleUI.plist");
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  // An empty record returns early, hiding the add-robot part as well. The screen calls
  // showAddRobot afterwards if this seat should offer it.
  if (player.isEmpty()) {
    if (m_pPlaceholder) m_pPlaceholder->setVisible(true);
    if (m_playerNode) m_playerNode->setVisible(false);
    if (m_addRobotNode) m_addRobotNode->setVisible(false);
    return;
  }
  if (m_pPlaceholder) m_pPlaceholder->setVisible(false);
  if (m_addRobotNode) m_addRobotNode->setVisible(false);
  if (m_playerNode) m_playerNode->setVisible(true);
  if (m_pHead) {
    m_pHead->setHead(getHeadIconStr(player.head, true));
    m_pHead->setHeadFrame(getHeadWindowStr(player.headFrame, true));
  }
  char frame[96];
  if (m_pSex) {
    std::snprintf(frame, sizeof frame, "iconRelated/generalPurpose_sex_%d.png", static_cast<int>(player.sex));
    m_pSex->setSpriteFrame(frame);
  }
  if (m_statusNode) m_statusNode->setVisible(player.readyState == 1);
  // These two flags decide what the local player may do: `own` is the player's own seat,
  // `localOwner` means the player owns the room, whoever sits here.
  const bool own = isLocalPlayer(player.playerId);
  const bool localOwner = isLocalPlayer(ownerId);
  if (m_pName) {
    m_pName->setString(player.robot ? robotName(player.robotLevel) : player.name);
    engine::FontDefinition style = createStrokeByArgs(30, own ? kOwnName : kWhite, false, kBlack, false);
    if (own) {
      setLabelStyle(m_pName, style, false, kBlack, 1);
    } else {
      setLabelStyle(m_pName, style, true, kBlueShadow, 1);
    }
  }
  if (teamDrop_) {
    // The entries are rebuilt on each call because the third one depends on the viewer: the owner
    // gets it on other seats but not on their own, and it has to vanish when ownership or the
    // occupant changes.
    teamDrop_->removeAllCell();
    teamDrop_->pushCell(0, text("chooseCamp0"));
    teamDrop_->pushCell(1, text("chooseCamp1"));
    if (localOwner && !own) teamDrop_->pushCell(kRemoveEntry, text("chooseCamp2"));
    // The owner can move anyone and other players just themselves; on the remaining seats the
    // control is disabled but still shows the side.
    teamDrop_->setEnabled(localOwner || own);
    engine::FontDefinition title = createStrokeByArgs(30, kWhite, false, kBlack, false);
    teamDrop_->setTitleStyle(title, true, player.team == 1 ? kSideOneShadow : kBlueShadow);
    teamDrop_->select(player.team - 1, false);
  }
  if (robotDrop_) {
    if (player.robot) robotDrop_->select(player.robotLevel - 1, false);
    // Robot levels belong to the owner alone, so other players see the level without being able to
    // change it.
    robotDrop_->setEnabled(localOwner);
  }
  if (m_robotNameListNode) m_robotNameListNode->setVisible(player.robot);
  if (m_playerNameNode) m_playerNameNode->setVisible(!player.robot);
  if (m_pHomeowners) m_pHomeowners->setVisible(player.playerId == ownerId);
  // The handlers read these two when a pick arrives, so they have to describe the player now
  // shown; a stale id would send the request for somebody else.
  playerId_ = player.playerId;
  side_ = player.team;
  if (m_campFlag) {
    std::snprintf(frame, sizeof frame, "HallBattleRoomsUI/HallBattleRoomsUI_campFlag%d.png", static_cast<int>(side_));
    m_campFlag->setSpriteFrame(frame);
  }
}

// Call it after setCellData, which hides the add-robot part on both of its paths.
void HallBattleRoomInformationCell::showAddRobot() {
  if (m_pPlaceholder) m_pPlaceholder->setVisible(false);
  if (m_playerNode) m_playerNode->setVisible(false);
  if (m_addRobotNode) m_addRobotNode->setVisible(true);
}

// Removal is checked first because its id is no side: without the early return, entry 2 would be
// sent as a change to side 3.
void HallBattleRoomInformationCell::onTeamDropDownClicked(int entry) {
  if (entry == kRemoveEntry) {
    g_SocketMatch.send(MatchMessages::removePlayer(playerId_));
    return;
  }
  g_SocketMatch.send(MatchMessages::changeSide(playerId_, static_cast<int16_t>(entry + 1)));
}

void HallBattleRoomInformationCell::onRobotDropDownClicked(int entry) {
  const int16_t level = static_cast<int16_t>(entry + 1);
  g_SocketMatch.send(MatchMessages::robotLevel(playerId_, level, robotName(level)));
}

void HallBattleRoomInformationCell::toTouchButton(engine::Object*, int) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kAddRobotEvent);
}
