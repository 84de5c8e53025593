#pragma once
// The alliance tab page of the social window for a member: the header, the
// box with its score bar, the warehouse grid and the member list with the
// applications. Every request goes to the message server without a cover.
// The quick menu on a member row acts on that row's player, looked up again
// when an entry is chosen, so rows moved by a page arriving in between never
// make it act on another member. The box is opened once at a time: a press
// while its opening is on its way sends nothing (a second one could open it
// twice); any end of the request lets the next press send.
#include <string>
#include <utility>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "app/AppDelegate.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include <rapidjson/fwd.h>

#include "info/ItemData.h"

class BattleUnionList;
class BattleUnionWarehousList;
class ControlButtonBase;
class EffectsLayer;
class FloatMenu;
class ListNullTip;
class TimeLabel;
namespace engine {
class CustomEvent;
class Label;
class ProgressTimer;
class Sprite;
class TableView;
class TableViewCell;
}  // namespace engine

class BattleUnionUI : public BaseView,
                      public engine::LayoutMemberAssigner,
                      public engine::LayoutNodeLoadedListener,
                      public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "BattleUnionUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionUI.ccbi";
  static constexpr const char* kMemberRequest = "1202";
  static constexpr const char* kQuitRequest = "1207";
  static constexpr const char* kOpenBoxRequest = "1402";
  static constexpr const char* kWarehouseRequest = "1403";
  static constexpr const char* kAllianceEvent = "event_battleUnionc";
  static constexpr const char* kMembershipEvent = HallSocialContactUI::kBattleUnionEvent;
  static constexpr const char* kForegroundEvent = AppDelegate::kEnterForegroundEvent;
  // Quick-menu entries.
  enum MenuEntry : int { kMenuCard = 1, kMenuChat = 2, kMenuDistribute = 3, kMenuEmpower = 4, kMenuQuit = 5 };
  static constexpr float kRowHeight = 150.0f;
  static constexpr float kGridRowHeight = 143.0f;

  BattleUnionUI();
  static BattleUnionUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  void getData();
  void setBattleUnionInfo();
  void redPointCheck();
  void onMsgBattleUnionUI(engine::CustomEvent* event);
  void onNextPageCallBack(int shown);
  void onCellClicked(engine::TableView* table, engine::TableViewCell* cell);
  void onQuickMenuClicked(int id);
  void onSetClicked();
  void onExitClicked();
  void onQuitTeam();
  void onOpenBoxClicked();
  void onMemberData(const std::string& reply);
  void onBoxOpened(const std::string& reply);
  void onWarehouseInfo(const std::string& reply);

  // "event_battleUnionc" with an integer: 1 the header, 2 the member list, another value the warehouse.
  static void dispatchAllianceChange(int value);
  // "event_battleUnionc" without data: only the screens that re-read on any change hear it.
  static void dispatchAllianceChangeWithoutData();

  // The (item, point value) pairs of a box or warehouse reply's "data"."IT", in reply order.
  static std::vector<std::pair<ItemData, int>> readItems(const rapidjson::Value& data);

  BattleUnionList* getList() const { return list_; }
  BattleUnionWarehousList* getGrid() const { return grid_; }
  FloatMenu* getMenu() const { return menu_; }
  engine::ProgressTimer* getProgress() const { return progress_; }
  const std::vector<std::pair<ItemData, int>>& getWarehouseItems() const { return items_; }
  bool isBoxReady() const { return boxReady_; }
  // The player whose row the quick menu was opened on.
  const std::string& getMenuPlayerId() const { return menuPlayerId_; }

 private:
  void requestWarehouse();
  void showWarehouse();

  engine::Sprite* m_pEmblem = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pNumberLabel = nullptr;
  engine::Label* m_pNumber = nullptr;
  engine::Label* m_pInstructions = nullptr;
  ControlButtonBase* m_pSettingBtn = nullptr;
  ControlButtonBase* m_pExitBtn = nullptr;
  engine::Node* m_pListNode = nullptr;
  engine::Sprite* m_pTreasureChest = nullptr;
  EffectsLayer* m_pBoxBtn = nullptr;
  engine::Label* m_pTeamBox = nullptr;
  engine::Label* m_pIntegral = nullptr;
  engine::Node* m_pProBarNode = nullptr;
  engine::Label* m_pWarehouse = nullptr;
  ListNullTip* m_pWarehouseTip = nullptr;
  ControlButtonBase* m_pWarehouseBtn = nullptr;
  engine::Node* m_pWarehouseListNode = nullptr;
  TimeLabel* m_pTime = nullptr;
  engine::Sprite* m_progressLight = nullptr;
  engine::Label* m_pLv = nullptr;

  engine::ProgressTimer* progress_ = nullptr;
  BattleUnionList* list_ = nullptr;
  FloatMenu* menu_ = nullptr;
  BattleUnionWarehousList* grid_ = nullptr;
  std::vector<std::pair<ItemData, int>> items_;
  bool boxReady_ = false;
  GameRequestGate boxGate_;
  std::string menuPlayerId_;
};

class BattleUnionUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
