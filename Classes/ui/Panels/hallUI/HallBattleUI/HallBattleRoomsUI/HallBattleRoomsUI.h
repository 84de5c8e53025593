#pragma once
// The list of custom rooms on the match server (view 38). Entering asks the
// hall server for the match server (10304 → 20304) and connects the match
// socket; once the controller reports the match login it asks for the rooms
// (30317) and, from the first reported connection on, again every 10 s while
// it is in front, every touch on the list putting that off by 10 s. Joins
// and watches go out from the cells or the password box; this screen reports
// their refusals (40320, 40329). The create button opens room creation.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/BattleRoomsTableViewDelegate.h"

class ControlButtonBase;
class HallBattleRoomsTableView;
class HallTopBar;
class ListNullTip;

class HallBattleRoomsUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public BattleRoomsTableViewDelegate {
 public:
  static constexpr const char* kClassName = "HallBattleRoomsUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomsUI.ccbi";
  static constexpr const char* kLayoutX = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomsUI_X.ccbi";
  static constexpr int kViewId = 38;
  static constexpr int kRefreshSeconds = 10;
  static constexpr float kRowHeight = 424.0f;

  // A new list, not pushed; null when its layout cannot be read.
  static HallBattleRoomsUI* showUI();

  HallBattleRoomsUI();
  ~HallBattleRoomsUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onEnter() override;
  void onExit() override;
  void onDidEnterBackground() override;
  void onDidEnterForeground() override;

  void touchCell() override;

  // Asks for the rooms (30317) and restarts the one-second timer.
  void onMatchLoginIn();
  void countTime(float dt);

  void recvGetRoomList(void* msg, unsigned len);
  void recvJoinRoom(void* msg, unsigned len);
  void recvJoinAudience(void* msg, unsigned len);
  void onRequestMatchServer(void* msg, unsigned len);

  int getCountdown() const { return countdown_; }
  bool getConnected() const { return connected_; }
  HallBattleRoomsTableView* getTable() const { return table_; }
  ListNullTip* getListNullTip() const { return m_listNullTip; }
  ControlButtonBase* getCreateButton() const { return m_createBtn; }

 private:
  void toRequestMatchServer();
  void toTouchButton(engine::Object* sender, int controlEvent);

  int countdown_ = kRefreshSeconds;
  bool connected_ = false;
  HallBattleRoomsTableView* table_ = nullptr;
  ListNullTip* m_listNullTip = nullptr;
  engine::Node* m_listNode = nullptr;
  HallTopBar* m_pHallPlayInfoBar = nullptr;
  ControlButtonBase* m_createBtn = nullptr;
};

class HallBattleRoomsUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
