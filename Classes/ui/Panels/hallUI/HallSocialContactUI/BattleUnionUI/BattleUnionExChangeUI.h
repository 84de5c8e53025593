#pragma once
// The soldier-item exchange between alliance members (view 52). Opened from
// the alliance chat's exchange button it lets the player choose the item
// they want (mode 0, then 1 once chosen) and one of their own items that
// conforms with it, and posts the request ("1901"); the request reaches every
// member's alliance chat as an exchange row. Opened from another member's
// row (`showAgreeExchangeUI`, mode 2) it shows the request and agrees to it
// ("1902") when the player holds the wanted item and has exchanges left.
// The player's own soldier items are read from the game server, page after
// page while pages come back full. The screen closes after any answer; a
// post or agree that ends without one (a time-out, a cut link) leaves it open
// and lets the next press send.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "foundation/EventAutoManager.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;

class BattleUnionExChangeUI : public BaseView,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutNodeLoadedListener,
                              public EventAutoManager {
 public:
  static constexpr int kViewId = 52;
  static constexpr const char* kClassName = "BattleUnionExChangeUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionExChange/BattleUnionExChangeUI.ccbi";
  static constexpr const char* kTitle = "hallBattleUnionExChangeUI/hallBattleUnionExChangeUI_title.png";
  static constexpr const char* kOwnItemsRequest = "10601";
  static constexpr const char* kPostRequest = "1901";
  static constexpr const char* kAgreeRequest = "1902";
  // The soldier items' kind in the item table's count from 0 ("IT" of "10601").
  static constexpr int32_t kSoldierItemType = 2;

  enum Mode : int32_t { kChoosing = 0, kPosting = 1, kAgreeing = 2 };
  // The slot a selection menu is open for.
  enum Slot : int32_t { kNoSlot = -1, kFirstPanelSlot = 0, kWantedSlot = 1, kOfferedSlot = 2 };

  // Makes the view and returns it pushed; a new one every time.
  static BattleUnionExChangeUI* showUI();
  // Agree mode for the request `tradeId` offering `firstItemId` for `secondItemId`.
  void showAgreeExchangeUI(const std::string& tradeId, int32_t firstItemId, int32_t secondItemId);

  BattleUnionExChangeUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void refreshUI();
  void onButtonClick(engine::Object* sender, int controlEvent);
  void onSelectItemChange(engine::CustomEvent* event);
  void onSelectItemClose(engine::CustomEvent* event);

  // How many of `itemId` the player holds; 0 when none.
  int32_t getMyItemNum(int32_t itemId) const;
  // Outside mode 1 false; in mode 1 whether both items are chosen and
  // conform, clearing the offered item when the wanted one is gone or does not conform.
  bool checkConformRules();
  // The player's items that conform with the wanted item.
  std::vector<ItemData> getMyConformRulesItems() const;

  int32_t getMode() const { return mode_; }
  int32_t getSelectingSlot() const { return selectingSlot_; }
  int32_t getFirstItemId() const { return firstItemId_; }
  int32_t getSecondItemId() const { return secondItemId_; }
  const std::string& getTradeId() const { return tradeId_; }
  const std::vector<ItemData>& getMyItems() const { return myItems_; }
  ControlButtonBase* getSendButton() const { return m_sendBtn; }

 private:
  void requestOwnItems();
  void onOwnItemsPage(const std::string& reply);
  void showWantedMenu(int32_t slot, engine::Node* anchor);
  void showOfferedMenu();
  void post();
  void agree();
  void close();

  int32_t mode_ = kChoosing;
  int32_t selectingSlot_ = kNoSlot;
  int32_t firstItemId_ = -1;
  int32_t secondItemId_ = -1;
  std::string tradeId_;
  std::vector<ItemData> myItems_;
  std::vector<backpackreplies::MaterialEntry> ownPages_;
  int32_t ownPage_ = 1;
  // One post or agree at a time: a second press while one is on its way does nothing.
  GameRequestGate answerGate_;

  engine::Node* m_downNode = nullptr;
  engine::Label* m_downTipLabel = nullptr;
  engine::Node* m_node1 = nullptr;
  engine::Node* m_node1_item1_node = nullptr;
  engine::Sprite* m_node1_item_plus = nullptr;
  engine::Sprite* m_node1_item_icon = nullptr;
  ControlButtonBase* m_node1_item_btn = nullptr;
  engine::Label* m_node1_item_title = nullptr;
  engine::Label* m_node1_item_centent = nullptr;
  engine::Node* m_node2 = nullptr;
  engine::Sprite* m_node2_centent_icon = nullptr;
  engine::Node* m_node2_item1_node = nullptr;
  engine::Sprite* m_node2_item1_plus = nullptr;
  engine::Sprite* m_node2_item1_icon = nullptr;
  engine::Sprite* m_node2_item1_change = nullptr;
  ControlButtonBase* m_node2_item1_btn = nullptr;
  engine::Label* m_node2_item1_title = nullptr;
  engine::Label* m_node2_item1_centent = nullptr;
  engine::Node* m_node2_item2_node = nullptr;
  engine::Sprite* m_node2_item2_plus = nullptr;
  engine::Sprite* m_node2_item2_icon = nullptr;
  engine::Sprite* m_node2_item2_change = nullptr;
  ControlButtonBase* m_node2_item2_btn = nullptr;
  engine::Label* m_node2_item2_title = nullptr;
  engine::Label* m_node2_item2_centent = nullptr;
  engine::Label* m_node2_item2_numTip = nullptr;
  engine::Label* m_node2_item2_num = nullptr;
  engine::Label* m_node2_tip = nullptr;
  ControlButtonBase* m_sendBtn = nullptr;
};

class BattleUnionExChangeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
