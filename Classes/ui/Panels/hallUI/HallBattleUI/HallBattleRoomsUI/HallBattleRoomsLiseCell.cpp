/*
 * Shows one room of the custom room list and turns its two buttons into a request to join or
 * watch. The row keeps just the list index, not the room: filling it and pressing a button each
 * look the room up in the shared room info, so a press acts on whatever room holds that index at
 * that moment. Loading styles the labels and connects the buttons, and a later fill with an index
 * supplies the content. A room with a password goes through the password box, while any other is
 * requested directly on the match socket.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsLiseCell.h"

#include <cstdio>
#include <optional>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InputRoomPasswordUI.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kMapColour{236, 140, 38};
constexpr engine::Color3B kTitleShadow{124, 75, 22};
constexpr int16_t kStateWaiting = 1;
constexpr float kFogGap = 2.0f;

// A null label is skipped, so callers can pass a layout member without checking it first.
void style(engine::Label* label, int size, const engine::Color3B& colour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, definition, false, kBlack, 1);
}

// The title label may be missing on its own; the text is still set through the button.
void styleButton(ControlButtonBase* button, const char* key) {
  if (!button) return;
  if (engine::Label* title = button->getTitleLabel()) {
    engine::FontDefinition definition = createStrokeByArgs(36, kWhite, false, kBlack, false);
    setLabelStyle(title, definition, true, kTitleShadow, 1);
  }
  button->setTitle(LanguageManager::instance(true)->getLanguage(key));
}

}  // namespace

engine::Node* HallBattleRoomsLiseCellLoader::createNode() const {
  return engine::createAutoreleased<HallBattleRoomsLiseCell>();
}

// Null when the loaded node is not of this class, so callers must check the result.
HallBattleRoomsLiseCell* HallBattleRoomsLiseCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallBattleRoomsLiseCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallBattleRoomsLiseCellLoader(), size));
}

// The quoted names are the keys matched against the layout; renaming one here alone leaves its
// member unbound.
bool HallBattleRoomsLiseCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_numNode", engine::Node, m_numNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roomName", engine::Label, m_roomName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_numOfPeopleValue", engine::Label, m_numOfPeopleValue);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_joinBtn", ControlButtonBase, m_joinBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_watchingBtn", ControlButtonBase, m_watchingBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_passWordFlag", engine::Sprite, m_passWordFlag);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_fog", engine::Label, m_fog);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inBattleFlag", engine::Sprite, m_inBattleFlag);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unOpenFlag", engine::Sprite, m_unOpenFlag);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleType", engine::Sprite, m_battleType);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mapName", engine::Label, m_mapName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mapSprite", engine::Sprite, m_mapSprite);
  return false;
}

// Hides both state flags and empties the name, so no layout placeholder shows before the first
// fill.
void HallBattleRoomsLiseCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_roomName, 30, kWhite);
  if (m_roomName) m_roomName->setString("");
  style(m_mapName, 26, kMapColour);
  if (m_unOpenFlag) m_unOpenFlag->setVisible(false);
  if (m_inBattleFlag) m_inBattleFlag->setVisible(false);
  styleButton(m_joinBtn, "HallBattleRoomsUI_joinBtn");
  styleButton(m_watchingBtn, "HallBattleRoomsUI_watchingBtn");
  if (m_joinBtn) {
    m_joinBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_watchingBtn) {
    m_watchingBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { watchingButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallBattleRoomsLiseCell::setCellDataWithIndex(int index) {
  // Stored before the lookup, since the buttons find their room through it later.
  index_ = index;
  const std::optional<HallBattleRoomsInfo::BattleRoomsInfo> found =
      HallBattleRoomsInfo::instance(true)->getRoomInfoByindex(index);
  // An index past the list hides the whole row; the next fill that finds a room shows it again.
  if (!found) {
    setVisible(false);
    return;
  }
  const HallBattleRoomsInfo::BattleRoomsInfo& room = *found;
  LanguageManager* language = LanguageManager::instance(true);
  setVisible(true);
  if (m_roomName) m_roomName->setString(room.name);
  if (m_unOpenFlag) m_unOpenFlag->setVisible(room.open == 0);
  if (m_inBattleFlag) m_inBattleFlag->setVisible(room.state == HallBattleRoomsInfo::kStateInBattle);
  // With state 1, 3 of 4 players gives a white count and a join button; 4 of 4, or another state,
  // gives a red count and no button.
  const bool joinable = room.players < room.capacity && room.state == kStateWaiting;
  style(m_numOfPeopleValue, 57, joinable ? kWhite : kRed);
  if (m_joinBtn) m_joinBtn->setVisible(joinable);
  if (m_numOfPeopleValue) {
    m_numOfPeopleValue->setString(language->getLanguage("HallBattleRoomsUI_propleSum", room.players, room.capacity));
  }
  char key[32];
  // Map 7 gives the key "mapName7".
  std::snprintf(key, sizeof key, "mapName%d", room.mapId);
  if (m_mapName) m_mapName->setString(language->getLanguage(key));
  if (m_fog) {
    style(m_fog, 26, kMapColour);
    m_fog->setString(language->getLanguage("CreateRoomsUI_fog"));
    m_fog->setVisible(room.fog != 0);
    // Must follow the setting of the map name, because the width depends on its text: a name at x
    // 100 and 80 wide puts the fog label at 182.
    if (m_mapName) m_fog->setPositionX(m_mapName->getPositionX() + m_mapName->getContentSize().width + kFogGap);
  }
  // Independent of the join test, so a full room or one in battle can still offer watching.
  if (m_watchingBtn) m_watchingBtn->setVisible(room.open != 0 && room.watching != 0);
  if (m_passWordFlag) m_passWordFlag->setVisible(room.password != 0);
  // A map without a table row keeps the thumbnail the cell shows.
  if (const CFGMap* map = CFGMap::getConfig(room.mapId); map && m_mapSprite) {
    char frame[64];
    // The picture number comes from the map's table row, not from the room's map id. The longest
    // int makes 40 characters, which fits the buffer.
    std::snprintf(frame, sizeof frame, "mapThumbnail/mapThumbnail%d.png", map->mapDataId);
    // Checked first, so a frame the cache lacks leaves the current thumbnail in place.
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) m_mapSprite->setSpriteFrame(frame);
  }
}

// Enables the join button whether the row is selected or deselected, undoing the lock that a sent
// join request leaves.
void HallBattleRoomsLiseCell::setSelected(bool selected) {
  selected_ = selected;
  if (m_joinBtn) m_joinBtn->setEnabled(true);
}

void HallBattleRoomsLiseCell::toTouchButton(engine::Object*, int) { enterRoom(InputRoomPasswordUI::kJoinMode); }

void HallBattleRoomsLiseCell::watchingButton(engine::Object*, int) { enterRoom(InputRoomPasswordUI::kWatchMode); }

// Shared by both buttons, which differ only in the mode they pass.
void HallBattleRoomsLiseCell::enterRoom(short mode) {
  const std::optional<HallBattleRoomsInfo::BattleRoomsInfo> room =
      HallBattleRoomsInfo::instance(true)->getRoomInfoByindex(index_);
  // The list may have shrunk since the row was filled; the press then does nothing.
  if (!room) return;
  if (room->password != 0) {
    if (InputRoomPasswordUI* box = InputRoomPasswordUI::showUI()) {
      // The box receives the room id and mode before it is pushed; nothing is sent from here for
      // such a room.
      box->setRoomId(room->roomId, mode);
      box->pushSelfToViewStack();
    }
    return;
  }
  const bool join = mode == InputRoomPasswordUI::kJoinMode;
  g_SocketMatch.send(MatchMessages::roomEntry(join ? MatchMessages::kJoinRoom : MatchMessages::kWatchRoom,
                                              static_cast<uint32_t>(room->roomId), std::string()));
  // Keeps a second tap from sending another join. Refilling the row changes only the button's
  // visibility, so it stays disabled until setSelected runs; watching leaves both buttons enabled.
  if (join && m_joinBtn) m_joinBtn->setEnabled(false);
}
