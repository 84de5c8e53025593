#pragma once
// The alliance tab of the chat window: the alliance channel (its lines and
// notices, the newest 50 by time) in a chat list, the input bar whose sends
// go out on the alliance socket as 10203 (nothing is shown until the echo),
// and for members the exchange bar: the number of open exchange requests, a
// find button that walks them, the exchange button with its cool-down. While
// shown the tab marks every line as seen ("CLUB_SELECT_LAST_TIME" and the
// alliance chat's dot). When the alliance socket has failed ten times in a
// row, the tab on screen offers one reconnect box at a time.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class ControlButtonBase;
class HallChatInputUI;
class HallChatList;
namespace engine {
class CustomEvent;
class Label;
}  // namespace engine

class HallChatTeamUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallChatTeamUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatTeamUI.ccbi";
  static constexpr const char* kExchangeTimerKey = "HallChatTeamUI::refreshExchange";
  static constexpr int32_t kSendLine = 10203;
  static constexpr float kRowHeight = 124.0f;
  static constexpr size_t kShownLines = 50;
  static constexpr int32_t kDaySeconds = 86400;

  static HallChatTeamUI* showUI(const engine::Size& size);
  HallChatTeamUI();

  // The newest alliance line the tab showed; -1 when none.
  static int32_t getSelectLastTime();
  // Stores it and writes the settings store out.
  static void setSelectLastTime(int32_t time);
  // The 10203 payload: the id, then the text's bytes without a terminator.
  static std::vector<uint8_t> lineRequest(const std::string& text);

  void onSwitchToMySelf(TabEvent* event) override;
  void refreshUI(engine::CustomEvent* event = nullptr);
  void refreshExchange(float dt = 0.0f);
  void pushDisconnectedView(engine::CustomEvent* event = nullptr);
  void onButtonClick(engine::Object* sender, int event);

  HallChatList* getChatList() const { return chatList_; }
  HallChatInputUI* getInput() const { return input_; }
  bool isReconnectBoxShown() const { return reconnectBox_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  HallChatList* chatList_ = nullptr;
  HallChatInputUI* input_ = nullptr;
  bool reconnectBox_ = false;
  engine::Node* m_pListNode = nullptr;
  engine::Node* m_pInputNode = nullptr;
  engine::Node* m_changeNode = nullptr;
  ControlButtonBase* m_changBtn = nullptr;
  engine::Label* m_changeBtnTitle = nullptr;
  engine::Label* m_changeTime = nullptr;
  ControlButtonBase* m_findBtn = nullptr;
  engine::Label* m_exchangeNum = nullptr;
};

class HallChatTeamUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
