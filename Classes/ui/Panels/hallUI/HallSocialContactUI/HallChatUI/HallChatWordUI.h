#pragma once
// The world tab of the chat window, with two pages. The chat page shows the
// current room (its state picture and text, its name, a button to the room
// page), the room's lines and system messages in a chat list and the input
// bar, whose sends go out as world lines (10201 on the hall socket, then the
// daily chat report when it is due); nothing is shown until the server's echo
// comes back. The room page lists every room, two to a row; a tap on a room
// returns to the chat page in that room. The tab shows room 0 the first time
// it becomes current; after every hall-socket login it shows the chat page of
// its room again.
//
// Main thread only.
#include <string>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class ControlButtonBase;
class HallChatInputUI;
class HallChatList;
class HallChatRoomList;
namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class HallChatWordUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallChatWordUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatWordUI.ccbi";
  static constexpr float kChatRowHeight = 60.0f;
  static constexpr float kRoomRowHeight = 90.0f;
  enum Page : int32_t { Page_Chat = 0, Page_Rooms = 1 };

  using RoomState = int32_t;
  // How a room state is drawn.
  struct RoomSInfo {
    std::string text;
    std::string frame;
    engine::FontDefinition font;
  };
  static RoomSInfo getRoomSInfoByState(RoomState state);

  static HallChatWordUI* showUI(const engine::Size& size);
  HallChatWordUI();

  void onSwitchToMySelf(TabEvent* event) override;
  void switchRoomById(int32_t id);
  void switchRoom(engine::CustomEvent* event);
  void pushChatInfo(engine::CustomEvent* event);
  void setRoomState(RoomState state);
  void setTage(int32_t page);
  void onButtonClick(engine::Object* sender, int event);

  int32_t getCurrentRoom() const { return currentRoom_; }
  HallChatList* getChatList() const { return chatList_; }
  HallChatInputUI* getInput() const { return input_; }
  HallChatRoomList* getRoomList() const { return roomList_; }
  bool isRoomPageShown() const;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  int32_t currentRoom_ = -1;
  HallChatList* chatList_ = nullptr;
  HallChatInputUI* input_ = nullptr;
  HallChatRoomList* roomList_ = nullptr;
  engine::Node* m_pNRoot = nullptr;
  engine::Node* m_pListNode = nullptr;
  engine::Node* m_pInputNode = nullptr;
  engine::Sprite* m_pRoomSSp = nullptr;
  engine::Label* m_pRoomName = nullptr;
  engine::Label* m_pRoomSLabel = nullptr;
  ControlButtonBase* m_pRoomBtn = nullptr;
  engine::Node* m_pSRoot = nullptr;
  engine::Sprite* m_pSRoomSSp = nullptr;
  engine::Label* m_pSNowLabel = nullptr;
  engine::Label* m_pSRoomNameLabel = nullptr;
  engine::Label* m_pSRoomSLabel = nullptr;
  engine::Node* m_pRoomListNode = nullptr;
};

class HallChatWordUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
