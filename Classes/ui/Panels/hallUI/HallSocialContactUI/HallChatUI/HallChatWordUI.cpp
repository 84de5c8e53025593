/*
 * Drives the world chat tab around one piece of state, currentRoom_, which is -1 until a room has
 * been chosen. Room changes go through switchRoomById, which returns to the chat page, updates the
 * room's labels on both pages and reloads the lines. The room page is filled when its button is
 * tapped, and its list reports a tap back through a callback. New messages go to pushChatInfo,
 * which reads the current room's lines from ChatWorldListener again instead of using the event's
 * contents.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatWordUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "app/GameController.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatTables.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomList.h"

namespace {

constexpr engine::Color3B kNameColour{182, 193, 220};
constexpr engine::Color3B kOutline{3, 9, 20};

std::string roomName(int32_t id) {
  return LanguageManager::instance(true)->getLanguage("chat_room_name", {std::to_string(id)});
}

}  // namespace

engine::Node* HallChatWordUILoader::createNode() const { return engine::createAutoreleased<HallChatWordUI>(); }

HallChatWordUI* HallChatWordUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatWordUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatWordUILoader(), size));
}

HallChatWordUI::HallChatWordUI() {
  // Both events can arrive before the tab is first displayed. pushChatInfo then returns early, and
  // onSwitchToMySelf makes up for it.
  addCustomListener(ChatWorldListener::kWorldMessageEvent, [this](engine::CustomEvent* event) { pushChatInfo(event); });
  addCustomListener(GameController::kHallConnectedEvent, [this](engine::CustomEvent* event) { switchRoom(event); });
}

// Static because HallChatRoomCell draws its slots with it too, so a state looks the same in the
// room list and on the chat page.
HallChatWordUI::RoomSInfo HallChatWordUI::getRoomSInfoByState(RoomState state) {
  static const engine::Color3B kFills[] = {{9, 255, 3}, {112, 196, 235}, {217, 159, 5}, {217, 55, 5}};
  RoomSInfo info;
  // Must come before kFills is indexed, as it has four entries for states 0 to 3. Another state
  // gives an empty text and frame name and a default font. State 2, for example, gives
  // "room_state_2", "chatRoomState_2.png" and the third colour.
  if (state < 0 || state > 3) return info;
  info.text = LanguageManager::instance(true)->getLanguage("room_state_" + std::to_string(state));
  info.frame = "chatRoomState_" + std::to_string(state) + ".png";
  info.font = createStrokeByArgs(25, kFills[state], false, kOutline, true);
  return info;
}

bool HallChatWordUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNRoot", engine::Node, m_pNRoot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoomSSp", engine::Sprite, m_pRoomSSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoomName", engine::Label, m_pRoomName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoomSLabel", engine::Label, m_pRoomSLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoomBtn", ControlButtonBase, m_pRoomBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSRoot", engine::Node, m_pSRoot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSRoomSSp", engine::Sprite, m_pSRoomSSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSNowLabel", engine::Label, m_pSNowLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSRoomNameLabel", engine::Label, m_pSRoomNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSRoomSLabel", engine::Label, m_pSRoomSLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoomListNode", engine::Node, m_pRoomListNode);
  return false;
}

void HallChatWordUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const engine::FontDefinition nameStyle = createStrokeByArgs(25, kNameColour, false, kOutline, true);
  if (m_pRoomName) m_pRoomName->setFontDefinition(nameStyle);
  if (m_pSNowLabel) {
    m_pSNowLabel->setFontDefinition(nameStyle);
    m_pSNowLabel->setString(LanguageManager::instance(true)->getLanguage("chat_room_now"));
  }
  if (m_pRoomBtn) {
    m_pRoomBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  chatList_ = chattables::makeIn<HallChatList>(m_pListNode, kChatRowHeight, [](HallChatList& list) {
    list.setParentMode(HallChatList::ParentMode_World);
  });
  if (m_pInputNode) {
    input_ = HallChatInputUI::showUI(m_pInputNode->getContentSize());
    if (input_) {
      // The tab itself is passed along with the text, so this function is valid only while the tab
      // lives; the input bar is its descendant.
      input_->setSendFunction([this](const std::string& text) { ChatWorldListener::sendChat(this, text); });
      m_pInputNode->addChild(input_);
    }
  }
  roomList_ = chattables::makeIn<HallChatRoomList>(m_pRoomListNode, kRoomRowHeight, [](HallChatRoomList&) {});
  if (roomList_) {
    roomList_->setTouchCallFun([this](int32_t previousId, int32_t newId) {
      // A tap on the room already shown just closes the room page. The full switch, with its
      // reload of the list, is kept for a different room.
      setTage(Page_Chat);
      if (previousId != newId) switchRoomById(newId);
    });
  }
}

void HallChatWordUI::onSwitchToMySelf(TabEvent*) {
  // The first visit picks room 0. Later visits keep the room and reload its lines, since messages
  // that came in while the tab was hidden were not drawn.
  if (currentRoom_ == -1) {
    switchRoomById(0);
  } else {
    pushChatInfo(nullptr);
  }
}

void HallChatWordUI::switchRoomById(int32_t id) {
  setTage(Page_Chat);
  // Set before the calls below, because setRoomState builds the name from currentRoom_ and
  // pushChatInfo reads that room's lines.
  currentRoom_ = id;
  setRoomState(ChatWorldListener::instance(true)->getRoomInfo(id).state);
  // Set before the refresh in pushChatInfo, so the list knows of the room change when it gets the
  // new lines.
  if (chatList_) chatList_->setDiffPar(true);
  pushChatInfo(nullptr);
}

void HallChatWordUI::switchRoom(engine::CustomEvent* event) {
  const void* data = event ? event->getUserData() : nullptr;
  // The event's data, when present, must point to an int holding the room id. Without data the
  // current room is entered again; if that is still -1 it stays so, and the first visit still
  // picks room 0.
  switchRoomById(data ? *static_cast<const int*>(data) : currentRoom_);
}

void HallChatWordUI::pushChatInfo(engine::CustomEvent*) {
  // Room and labels may change while the tab is hidden, but the list is left alone until the tab
  // is on screen.
  if (!chatList_ || !isRealyVisible(this)) return;
  chatList_->setData(ChatWorldListener::instance(true)->getChatInfo(currentRoom_));
  chatList_->refresh(true);
}

void HallChatWordUI::setRoomState(RoomState state) {
  const RoomSInfo look = getRoomSInfoByState(state);
  // The name comes from currentRoom_ and not from the argument, so the room must be set before
  // this method is called.
  const std::string name = roomName(currentRoom_);
  for (engine::Sprite* picture : {m_pRoomSSp, m_pSRoomSSp}) {
    if (picture) picture->setSpriteFrame(look.frame);
  }
  for (engine::Label* text : {m_pRoomSLabel, m_pSRoomSLabel}) {
    if (!text) continue;
    text->setFontDefinition(look.font);
    text->setString(look.text);
  }
  for (engine::Label* label : {m_pRoomName, m_pSRoomNameLabel}) {
    if (label) label->setString(name);
  }
}

void HallChatWordUI::setTage(int32_t page) {
  // The two roots are switched as a pair, so one page shows at a time; a value other than
  // Page_Chat gives the room page.
  if (m_pNRoot) m_pNRoot->setVisible(page == Page_Chat);
  if (m_pSRoot) m_pSRoot->setVisible(page != Page_Chat);
}

bool HallChatWordUI::isRoomPageShown() const { return m_pSRoot && m_pSRoot->isVisible(); }

void HallChatWordUI::onButtonClick(engine::Object*, int) {
  setTage(Page_Rooms);
  if (!roomList_) return;
  // Id and rooms are handed over before refresh, which draws the rows from them. Doing this on
  // every opening brings in the latest room states and highlights the room now in use.
  roomList_->setId(currentRoom_);
  roomList_->setData(ChatWorldListener::instance(true)->getRoomInfoVec());
  roomList_->refresh();
}
