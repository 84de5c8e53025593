/*
 * Runs the alliance chat tab from three sources: custom events for messages and socket failures, a
 * one-second timer for the exchange times, and taps on the two buttons. refreshUI rebuilds the
 * whole view from ChatClubListener and also marks the lines as seen, which is why it does nothing
 * while the tab is off screen; onSwitchToMySelf calls it to catch up. Sending goes straight from
 * the input bar to the socket and leaves the list alone. The member nodes may be null, so they are
 * checked before use.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatTeamUI.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/base/RefPtr.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatTables.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kShadowBlue{72, 148, 220};
constexpr engine::Color3B kCoolDownColour{165, 188, 228};
constexpr engine::Color3B kBoxTextColour{194, 212, 234};

std::string text(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

void errorToast(const std::string& key) { MessageTip::addShowErrorTip(text(key).c_str(), 0, 0.0f); }

void style(engine::Label* label, int size, engine::Color3B colour, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}

// Server time cut to 32 bits, the type of the exchange times it is compared with.
int32_t serverSeconds() { return static_cast<int32_t>(SettingInfo::instance(true)->getServerTime()); }

}  // namespace

engine::Node* HallChatTeamUILoader::createNode() const { return engine::createAutoreleased<HallChatTeamUI>(); }

HallChatTeamUI* HallChatTeamUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatTeamUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatTeamUILoader(), size));
}

HallChatTeamUI::HallChatTeamUI() {
  // The listeners exist before the layout is loaded, so their handlers must cope with null nodes
  // and an undisplayed tab.
  addCustomListener(ChatClubListener::kClubMessageEvent, [this](engine::CustomEvent* event) { refreshUI(event); });
  addCustomListener(ChatClubListener::kSocketFailedEvent,
                    [this](engine::CustomEvent* event) { pushDisconnectedView(event); });
}

int32_t HallChatTeamUI::getSelectLastTime() {
  return engine::SettingsStore::getInstance().getIntegerForKey(ChatClubListener::kSelectLastTimeKey, -1);
}

void HallChatTeamUI::setSelectLastTime(int32_t time) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setIntegerForKey(ChatClubListener::kSelectLastTimeKey, time);
  // Flushed on every call, so the seen mark doesn't wait for a later write of the store.
  store.flush();
}

std::vector<uint8_t> HallChatTeamUI::lineRequest(const std::string& line) {
  std::vector<uint8_t> bytes = ChatRequests::withId(kSendLine);
  ChatRequests::putText(bytes, line);
  return bytes;
}

bool HallChatTeamUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changeNode", engine::Node, m_changeNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changBtn", ControlButtonBase, m_changBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changeBtnTitle", engine::Label, m_changeBtnTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changeTime", engine::Label, m_changeTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_findBtn", ControlButtonBase, m_findBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchangeNum", engine::Label, m_exchangeNum);
  return false;
}

void HallChatTeamUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_changeBtnTitle, 32, kWhite, true, kShadowBlue);
  if (m_changeBtnTitle) m_changeBtnTitle->setString(text("BattleUnionExChangeUI_change_btn"));
  style(m_changeTime, 24, kCoolDownColour, false, kBlack);
  for (ControlButtonBase* button : {m_changBtn, m_findBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // The parent mode is set in the setup function, which tells the shared list class that it is
  // showing alliance lines.
  chatList_ = chattables::makeIn<HallChatList>(m_pListNode, kRowHeight, [](HallChatList& list) {
    list.setParentMode(HallChatList::ParentMode_Club);
  });
  if (m_pInputNode) {
    input_ = HallChatInputUI::showUI(m_pInputNode->getContentSize());
    if (input_) {
      // Captures nothing from the tab: lineRequest is static and the socket is global, so the
      // input bar holds no pointer back to it.
      input_->setSendFunction([](const std::string& line) { ChatRequests::send(g_SocketClub, lineRequest(line)); });
      m_pInputNode->addChild(input_);
    }
  }
  // Keeps the countdown text and the daily count current without any event from the server.
  schedule([this](float dt) { refreshExchange(dt); }, 1.0f, kExchangeTimerKey);
}

void HallChatTeamUI::onSwitchToMySelf(TabEvent*) { refreshUI(); }

void HallChatTeamUI::refreshUI(engine::CustomEvent*) {
  // Without this return a message arriving behind another tab would be marked as seen and would
  // clear the red dot unread.
  if (!isRealyVisible(this)) return;
  const int exchanges = ChatClubListener::instance(true)->getExchangeNum();
  if (m_exchangeNum) {
    style(m_exchangeNum, 16, kWhite, false, kBlack);
    m_exchangeNum->setString(std::to_string(exchanges));
    // The number sits in a parent node that is hidden with it, so no empty badge is left at zero.
    if (m_exchangeNum->getParent()) m_exchangeNum->getParent()->setVisible(exchanges > 0);
  }
  const bool member = PlayerInfo::instance(true)->getCbId() != 0;
  // Non-members get this message on every refresh that gets this far, and the method goes on: the
  // list is still filled, while the exchange bar is hidden.
  if (!member) errorToast("hallChat_Club_not_club");
  if (m_changeNode) m_changeNode->setVisible(member);

  std::vector<HallChatList::ChatInfo> lines = ChatClubListener::instance(true)->getChatInfo();
  // Sorted oldest first; the stable sort keeps lines with the same second in the order the
  // listener gave them.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const HallChatList::ChatInfo& a, const HallChatList::ChatInfo& b) { return a.time < b.time; });
  // Must follow the sort, as it drops from the front: of 53 lines the 3 oldest go and 50 stay.
  if (lines.size() > kShownLines) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kShownLines));
  // The last line is the newest after the sort. With no lines the stored time is left as it was.
  if (!lines.empty()) setSelectLastTime(lines.back().time);
  RedPointInfo::instance(true)->closeRedPoint(ChatClubListener::kClubChatPoint);
  if (!chatList_) return;
  chatList_->setData(lines);
  chatList_->refresh(true);
}

void HallChatTeamUI::refreshExchange(float) {
  PlayerInfo* player = PlayerInfo::instance(true);
  const int32_t now = serverSeconds();
  const int32_t end = player->getClubExchangeTime();
  if (m_changeTime) {
    // At end == now the label still shows, with zero seconds left; it disappears on the first tick
    // after that.
    if (end < now) {
      m_changeTime->setVisible(false);
    } else {
      m_changeTime->setVisible(true);
      m_changeTime->setString(text("BattleUnionExChangeUI_tickTime", {TimeUtils::Util_getTimeToDayHourMinSec(end - now)}));
    }
  }
  if (now >= player->getClubExchangeCountLimitTime()) {
    // The limit moves on by a day from its old value, not from now, so it keeps its time of day: a
    // limit of 1000 reached at 1005 becomes 87400. After several days away each tick adds one more
    // day until the limit lies in the future, and each of those ticks sets the count to the
    // maximum.
    player->setClubExchangeCountLimitTime(player->getClubExchangeCountLimitTime() + kDaySeconds);
    player->setClubExchangeCount(player->getClubExchangeMaxCount());
  }
}

void HallChatTeamUI::onButtonClick(engine::Object* sender, int) {
  // The find button steps through the open exchange requests in the list and needs no cool-down
  // check.
  if (sender == m_findBtn) {
    if (chatList_) chatList_->switchNextExchange();
    return;
  }
  if (sender != m_changBtn) return;
  const int32_t end = PlayerInfo::instance(true)->getClubExchangeTime();
  // Zero means no cool-down. The second at which it ends already allows the exchange, although the
  // label is still visible then.
  if (end != 0 && serverSeconds() < end) {
    errorToast("BattleUnionExChangeUI_cd");
    return;
  }
  BattleUnionExChangeUI::showUI();
}

void HallChatTeamUI::pushDisconnectedView(engine::CustomEvent*) {
  // Failure events can repeat while a box is open; the flag holds them back until one of the box's
  // callbacks clears it. A tab off screen shows no box.
  if (!isRealyVisible(this) || reconnectBox_) return;
  reconnectBox_ = true;
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = text("common_networkError");
  box.contentStyle = createStrokeByArgs(35, kBoxTextColour, false, kBlack, false);
  box.okText = text("common_reLoginGame");
  box.cancelText = text("common_reconnect");
  // The box may outlive the tab (the window closed under it): it keeps the tab alive.
  const engine::RefPtr<HallChatTeamUI> tab(this);
  box.okCallback = [tab]() { tab->reconnectBox_ = false; };
  // The cancel button carries the reconnect text, so this is the callback that starts the socket.
  // The flag is cleared first, so a failure of the new attempt can bring up another box.
  box.cancelCallback = [tab]() {
    tab->reconnectBox_ = false;
    g_SocketClub.start();
  };
  // Closed any other way, the next series of failures may show a box again.
  box.closeCallback = [tab]() { tab->reconnectBox_ = false; };
  PopUpViewManager::showMessage(box);
}
