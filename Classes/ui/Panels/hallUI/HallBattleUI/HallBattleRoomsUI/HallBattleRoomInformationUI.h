#pragma once
// The custom room a player sits in (view 41): one seat row per seat of the
// room's map, the owner's controls (open switch, start, add robot, and through
// the rows remove, side and robot level), the members' ready button, the room
// chat, the invitation tabs and the share box. The hall scene opens it on a
// room push (40309 of a custom room) and fills it with `setData` and
// `setRoomName`. The screen keeps its own copy of the seats and changes it
// only from the server's replies and pushes; the open flag alone changes
// before the server answers. Leaving closes it on 40321; going back keeps the
// room on the server and hands its summary to the floating indicator.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"
#include "info/MatchRoomPlayer.h"

namespace engine {
class Label;
class ListView;
}  // namespace engine
class CommonMessageBoxUI;
class ControlButtonBase;
class EffectsLayer;
class HallBattleInvitationList;
class HallBattleRoomInformationCell;
class HallTopBar;
class MatchChatList;

class HallBattleRoomInformationUI : public BaseView,
                                    public engine::LayoutMemberAssigner,
                                    public engine::LayoutNodeLoadedListener,
                                    public engine::EditBoxDelegate {
 public:
  static constexpr const char* kClassName = "HallBattleRoomInformationUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomInformationUI.ccbi";
  static constexpr const char* kLayoutX = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomInformationUI_X.ccbi";
  static constexpr int kViewId = 41;
  static constexpr int kCustomRoomType = 201;
  static constexpr int kRoomListViewId = 38;
  static constexpr int kShareBoxViewId = 1;
  static constexpr int kTabs = 3;
  static constexpr int kSpectatorSide = MatchRoomPlayer::kSpectatorTeam;
  static constexpr int kSeatTag = 1;
  static constexpr float kSeatHeight = 110.0f;
  static constexpr float kInvitationRowHeight = 130.0f;
  static constexpr float kChatRowHeight = 50.0f;
  static constexpr int16_t kRoomChatScope = 0;
  static constexpr const char* kShareRequest = "11305";
  static constexpr const char* kChatFormat = "#fdc=100#%s: %s#/fdc#";
  static constexpr const char* kCheckBoxOn = "generalPurpose_checkBoxOn.png";
  static constexpr const char* kCheckBoxOff = "generalPurpose_checkBoxOff.png";
  // Share channels ("Type" of 11305).
  static constexpr int kWorldChannel = 1;
  static constexpr int kAllianceChannel = 2;

  // A new screen, not pushed; null when its layout cannot be read.
  static HallBattleRoomInformationUI* showUI();

  HallBattleRoomInformationUI();
  ~HallBattleRoomInformationUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void editBoxReturn(engine::EditBox* /*box*/) override {}
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;
  virtual bool getDisconnectMatchSocketFlag() const { return disconnectMatchSocket_; }
  virtual void setDisconnectMatchSocketFlag(bool flag) { disconnectMatchSocket_ = flag; }
  void onBackClick() override { onReturnButtonClicked(); }

  // Owner, room type, room id, open flag, seat records, spectators, map id.
  void setData(long long ownerId, int16_t roomType, int roomId, bool open, std::vector<MatchRoomPlayer>& players,
               int spectators, int mapId);
  void setRoomName(const char* name);
  // True when no seat holds the id.
  bool isWatchingPlayer(long long playerId) const;
  void setRoomsPermissions();
  void updatePlayerList();
  void updateWatchingData();
  void setMessageBoxBtn();
  void openTimeSchedule();
  void closeTimeSchedule();
  void timeCount(float dt);
  void messageMatchChat(const std::string& text);
  void toRequestCheckCFG() {}

  // Buttons.
  void onOpenButtonClicked();
  void onExitButtonClicked();
  void onStartButtonClicked();
  void onInvitationButtonClicked();
  void onToggleClicked(int tab);
  void onSendBtnClicked();
  void onReturnButtonClicked();
  // The share box.
  void onWorldButtonClicked() { share(kWorldChannel); }
  void onBattleButtonClicked() { share(kAllianceChannel); }
  void onCloseButtonClicked() { shareBox_ = nullptr; }

  // Match replies and pushes.
  void recvMatchToUnitSelect(void* msg, unsigned len);
  void recvMatchTick(void* msg, unsigned len);
  void recvSetOpen(void* msg, unsigned len);
  void recvLeaveRoom(void* msg, unsigned len);
  void recvInRoom(void* msg, unsigned len);
  void recvOutRoom(void* msg, unsigned len);
  void recvSetPlayerTeam(void* msg, unsigned len);
  void recvSetRobotLevel(void* msg, unsigned len);
  void recvMatchChat(void* msg, unsigned len);
  void recvMatchConfirm(void* msg, unsigned len);
  void recvMatchCancelConfirm(void* msg, unsigned len);
  void toAddRobot();
  void toMatchSocketDisconnect();
  void enterForeground() {}

  // What the screen holds.
  long long getOwnerId() const { return ownerId_; }
  int16_t getRoomType() const { return roomType_; }
  int getRoomId() const { return roomId_; }
  int getMapId() const { return mapId_; }
  bool getOpen() const { return open_; }
  int getSpectators() const { return spectators_; }
  int getSeatCount() const { return seatCount_; }
  const std::vector<MatchRoomPlayer>& getSeats() const { return seats_; }
  int getReadyFlag() const { return ready_; }
  int16_t getNextRobotLevel() const { return nextRobotLevel_; }
  int getWorldCoolDown() const { return worldCoolDown_; }
  int getAllianceCoolDown() const { return allianceCoolDown_; }
  int getInvitationTab() const { return tab_; }
  const std::string& getRoomName() const { return roomName_; }
  int getDataCalls() const { return dataCalls_; }
  HallBattleRoomInformationCell* getSeatCell(size_t seat) const;
  HallBattleInvitationList* getInvitationList() const { return invitationList_; }
  MatchChatList* getChatList() const { return chatList_; }
  engine::EditBox* getChatBox() const { return chatBox_; }
  CommonMessageBoxUI* getShareBox() const;
  engine::Node* getOpenRow() const;
  ControlButtonBase* getOpenButton() const { return m_pOpenBtn; }
  ControlButtonBase* getExitButton() const { return m_pExitBtn; }
  ControlButtonBase* getStartButton() const { return m_pStartBtn; }
  ControlButtonBase* getInvitationButton() const { return m_pInvitationBtn; }
  ControlButtonBase* getTabButton(int tab) const { return tab >= 1 && tab <= kTabs ? m_pBtnType[tab - 1] : nullptr; }
  EffectsLayer* getChatButton() const { return m_pChatBtn; }
  engine::Label* getWatchingLabel() const { return m_pWatchingNum; }
  HallTopBar* getTopBar() const { return m_pHallTopBar; }

 private:
  // Off the stack for good, with the views it opened.
  void closeScreen(PopUpAnimate animate);
  void showOpenState();
  void addChatLine(const char* key, const std::string& playerName);
  // The seat holding the player; null for none (and for id 0).
  MatchRoomPlayer* seatOf(int64_t playerId);
  MatchRoomPlayer* firstEmptySeat();
  void share(int channel);

  engine::Node* m_pListNode = nullptr;
  engine::Label* m_pOpen = nullptr;
  ControlButtonBase* m_pOpenBtn = nullptr;
  ControlButtonBase* m_pExitBtn = nullptr;
  ControlButtonBase* m_pStartBtn = nullptr;
  ControlButtonBase* m_pInvitationBtn = nullptr;
  ControlButtonBase* m_pBtnType[kTabs] = {};
  engine::Node* m_pInvListNode = nullptr;
  engine::Node* m_pChatListNode = nullptr;
  EffectsLayer* m_pChatBtn = nullptr;
  engine::Node* m_pInputNode = nullptr;
  HallTopBar* m_pHallTopBar = nullptr;
  engine::Label* m_pWatchingNum = nullptr;

  long long ownerId_ = 0;
  int16_t roomType_ = 0;
  int roomId_ = 0;
  int mapId_ = 0;
  bool open_ = false;
  int seatCount_ = 0;
  std::vector<MatchRoomPlayer> seats_;
  int ready_ = 0;
  int spectators_ = 0;
  int allianceCoolDown_ = 0;
  int worldCoolDown_ = 0;
  CommonMessageBoxUI* shareBox_ = nullptr;
  int tab_ = 1;
  int16_t nextRobotLevel_ = 1;
  std::string roomName_;
  bool disconnectMatchSocket_ = false;
  int dataCalls_ = 0;
  engine::ListView* seatList_ = nullptr;
  HallBattleInvitationList* invitationList_ = nullptr;
  MatchChatList* chatList_ = nullptr;
  engine::EditBox* chatBox_ = nullptr;
};

class HallBattleRoomInformationUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
