/*
 * Runs a two-tab battle chat panel that sends fixed messages and typed lines and lists the lines
 * that come back. Loading creates the panel, which registers for chat echoes at once; the layout's
 * nodes are then bound to the members, and the loaded hook styles them, sets their callbacks and
 * builds the record list and the hidden edit box. Both kinds of message leave through the same
 * battle link helper. A typed line is not put in the record when sent: it shows there when its
 * echo arrives. The battle logic has to be set for sending through the scene's link.
 */
#include "ui/Panels/battleUI/QuickMsgUI.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/battleUI/BattleChatMessages.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

namespace {

constexpr int kTabBgTag = 1;
constexpr int kTabIconTag = 2;
constexpr int kButtonLabelTag = 3;
// Tags count per parent: 2 is the icon inside a tab but the text label inside a quick message
// button.
constexpr int kQuickMsgLabelTag = 2;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(153, 153, 153);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kQuickMsgColour(207, 220, 241);
const engine::Color3B kButtonColour(217, 242, 253);

std::string language(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

void tip(const std::string& text) { BattleTips::instance(true)->addTips(text, 0, nullptr, nullptr, 0); }

// No outline, a black shadow.
void styleLabel(engine::Label* label, int size, engine::Color3B colour) {
  if (label == nullptr) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, true);
  setLabelStyle(label, definition, true, kBlack, 0);
}

engine::Label* labelOf(engine::Node* button, int tag) {
  return button != nullptr ? dynamic_cast<engine::Label*>(button->getChildByTag(tag)) : nullptr;
}

// A tab's background, icon and label.
void showTab(engine::Node* tab, const char* background, const char* icon, engine::Color3B colour) {
  if (tab == nullptr) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(tab->getChildByTag(kTabBgTag))) sprite->setSpriteFrame(background);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(tab->getChildByTag(kTabIconTag))) sprite->setSpriteFrame(icon);
  styleLabel(labelOf(tab, kButtonLabelTag), 24, colour);
}

// On the battle link of the logic's scene (where the scene's requests go),
// else straight on the battle connection.
void sendOnBattle(BattleLogic* logic, const std::vector<uint8_t>& request) {
  auto* scene = logic != nullptr ? dynamic_cast<BattleScene*>(logic->getScene()) : nullptr;
  // A scene can be there without its battle link; the request then goes out on the battle
  // connection directly, as it does without a logic.
  if (scene != nullptr && scene->getBattleNetwork() != nullptr) {
    scene->getBattleNetwork()->sendToBattleServer(request.data(), request.size());
    return;
  }
  g_SocketBattle.send(request);
}

}  // namespace

QuickMsgUI* QuickMsgUI::create() {
  auto* panel = new QuickMsgUI();
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

QuickMsgUI* QuickMsgUI::showUI(const engine::Size& size) {
  return dynamic_cast<QuickMsgUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new QuickMsgUILoader(), size));
}

bool QuickMsgUI::init() {
  if (!BaseView::init()) return false;
  // Registered before the layout's members are bound, so an echo can arrive while there is no
  // record list yet; recvChatTo checks for that.
  g_SocketBattle.addCallback(battlechat::kChatEcho, this, &QuickMsgUI::recvChatTo);
  return true;
}

// The battle connection is global and outlives the panel, so the callback must go or an echo would
// call into a destroyed object. The edit box holds the panel as its delegate and, as a child, can
// still exist while this runs, so that pointer is cleared too.
QuickMsgUI::~QuickMsgUI() {
  g_SocketBattle.removeCallback(this);
  if (editBox_ != nullptr) editBox_->setDelegate(nullptr);
}

bool QuickMsgUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pChatListNode", engine::Node, m_pChatListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMsgTabBtn", EffectsLayer, m_pMsgTabBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRecordTabBtn", EffectsLayer, m_pRecordTabBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTypingBtn", EffectsLayer, m_pTypingBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOwnBtn", EffectsLayer, m_pOwnBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_quickMsgLayer", engine::Layer, m_quickMsgLayer);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_outsideLayer", EffectsLayer, m_outsideLayer);
  return false;
}

// Runs once the members are bound. A node the layout lacks stays null and its part is skipped, so
// the panel works with whatever it found; without the chat list node there is neither a record
// list nor an edit box, and typing does nothing.
void QuickMsgUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  for (EffectsLayer* tab : {m_pMsgTabBtn, m_pRecordTabBtn}) {
    if (tab != nullptr) tab->setZoomOnTouchDown(false);
  }
  if (m_outsideLayer != nullptr) {
    m_outsideLayer->setSwallowTouches(true);
    m_outsideLayer->setCallback([this](engine::Object*) { panelVisible(false); });
  }
  if (m_quickMsgLayer != nullptr) {
    // The buttons are found by their tags 1 to 7. The same number picks the text, such as
    // QuickMsgText_3 for tag 3, and later the message that is sent, so a tag changed in the layout
    // changes both.
    for (int i = 1; i <= kQuickMsgCount; ++i) {
      auto* button = dynamic_cast<EffectsLayer*>(m_quickMsgLayer->getChildByTag(i));
      if (button == nullptr) continue;
      button->setCallback([this](engine::Object* sender) { onMsgItemClicked(sender); });
      if (engine::Label* label = labelOf(button, kQuickMsgLabelTag)) {
        styleLabel(label, 28, kQuickMsgColour);
        char key[32];
        std::snprintf(key, sizeof key, "QuickMsgText_%d", i);
        label->setString(language(key));
      }
    }
  }
  styleLabel(labelOf(m_pMsgTabBtn, kButtonLabelTag), 24, kWhite);
  styleLabel(labelOf(m_pRecordTabBtn, kButtonLabelTag), 24, kGrey);
  styleLabel(labelOf(m_pTypingBtn, kButtonLabelTag), 26, kButtonColour);
  styleLabel(labelOf(m_pOwnBtn, kButtonLabelTag), 26, kButtonColour);

  if (m_pChatListNode != nullptr) {
    const engine::Size holder = m_pChatListNode->getContentSize();
    recordList_ = MatchChatList::create();
    recordList_->setName("quick_msg_record_list");
    // A row is as wide as the holder and 50 points high.
    recordList_->initTable(holder, engine::Size(holder.width, kLineHeight));
    recordList_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    recordList_->setPosition(0.0f, 0.0f);
    m_pChatListNode->addChild(recordList_);

    editBox_ = engine::EditBox::create(engine::Size(100.0f, 30.0f), engine::NineSliceSprite::create());
    editBox_->setName("quick_msg_edit_box");
    editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    editBox_->setMaxLength(kMaxTypedLength);
    editBox_->setFontSize(42.0f);
    editBox_->setPlaceholderFontSize(42.0f);
    // The box stays invisible because it serves just to raise the keyboard and hold the text; its
    // size and place do not matter to the player.
    editBox_->setVisible(false);
    editBox_->setDelegate(this);
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setReturnType(engine::EditBox::KeyboardReturnType::Send);
    m_pChatListNode->addChild(editBox_);
  }

  if (m_pMsgTabBtn != nullptr) m_pMsgTabBtn->setCallback([this](engine::Object*) { showQuickMsgTab(); });
  if (m_pRecordTabBtn != nullptr) m_pRecordTabBtn->setCallback([this](engine::Object*) { showRecordTab(); });
  if (m_pTypingBtn != nullptr) m_pTypingBtn->setCallback([this](engine::Object*) { openKeyboard(); });
  if (m_pOwnBtn != nullptr) {
    m_pOwnBtn->setCallback([this](engine::Object*) { switchScope(); });
    // The switch names where typed chat goes now: the team.
    if (engine::Label* label = labelOf(m_pOwnBtn, kButtonLabelTag)) label->setString(language("QuickMsgChat_Btn1"));
  }
  // Brings the tab pictures, label colours and visible page into one agreed state, whatever the
  // layout had shown.
  showQuickMsgTab();
}

void QuickMsgUI::panelVisible(bool visible) { setVisible(visible); }

void QuickMsgUI::showQuickMsgTab() {
  showTab(m_pMsgTabBtn, "quickMsgUI_tab_btn2_select.png.png", "quickMsgUI_msg_icon_select.png", kWhite);
  showTab(m_pRecordTabBtn, "quickMsgUI_tab_btn1_unselect.png.png", "quickMsgUI_record_icon_unselect.png", kGrey);
  if (m_pChatListNode != nullptr) m_pChatListNode->setVisible(false);
  if (m_quickMsgLayer != nullptr) m_quickMsgLayer->setVisible(true);
}

void QuickMsgUI::showRecordTab() {
  showTab(m_pMsgTabBtn, "quickMsgUI_tab_btn2_unselect.png", "quickMsgUI_msg_icon_unselect.png", kGrey);
  showTab(m_pRecordTabBtn, "quickMsgUI_tab_btn1_select.png.png", "quickMsgUI_record_icon_select.png", kWhite);
  if (m_pChatListNode != nullptr) m_pChatListNode->setVisible(true);
  if (m_quickMsgLayer != nullptr) m_quickMsgLayer->setVisible(false);
}

// The label and the flag must change together, since the label tells the player where the next
// typed line goes. Starting from the team, one tap gives QuickMsgChat_Btn2 and all players, the
// next gives QuickMsgChat_Btn1 and the team again. Quick messages ignore this switch.
void QuickMsgUI::switchScope() {
  engine::Label* label = labelOf(m_pOwnBtn, kButtonLabelTag);
  if (teamOnly_) {
    if (label != nullptr) label->setString(language("QuickMsgChat_Btn2"));
    teamOnly_ = false;
  } else {
    if (label != nullptr) label->setString(language("QuickMsgChat_Btn1"));
    teamOnly_ = true;
  }
}

void QuickMsgUI::openKeyboard() {
  if (editBox_ == nullptr) return;
  // Text is cleared on opening and not after sending, so a line left from last time cannot go out
  // again by itself.
  editBox_->setText("");
  editBox_->openKeyboard();
}

void QuickMsgUI::onMsgItemClicked(engine::Object* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  // The button's tag is the message index. The panel closes even when the message was held back by
  // the wait, and the tip then tells why.
  sendQuickMsg(button->getTag());
  panelVisible(false);
}

// One flag guards all seven messages: after message 2 goes out, message 5 is refused too until the
// 3 seconds are over. A refused tap returns before the schedule call, so it does not lengthen the
// wait. The index is passed on unchecked and must be 1 to 7.
void QuickMsgUI::sendQuickMsg(int index) {
  if (noticeWait_) {
    tip(language("BattleChatTips1"));
    return;
  }
  noticeWait_ = true;
  const BattlePlayer* own = BattleUnitManager::instance(true)->getMyPlayer();
  // The team comes from the player's unit in the battle where there is one, otherwise from the
  // account's player info.
  const int16_t team = own != nullptr ? own->getTeam() : PlayerInfo::instance(true)->getTeam();
  sendOnBattle(battleLogic_, battlechat::encodeTeamSignal(PlayerInfo::instance(true)->getPlayerId(),
                                                          battlechat::quickMsgKind(index), team, 0.0f, 0.0f));
  scheduleOnce(&QuickMsgUI::resetNoticeCD, kNoticeSeconds);
}

void QuickMsgUI::resetNoticeCD(float /*dt*/) {
  noticeWait_ = false;
  unschedule(&QuickMsgUI::resetNoticeCD);
}

// Left empty on purpose of the split: sending needs the reason the editing ended, which just the
// next method receives.
void QuickMsgUI::editBoxReturn(engine::EditBox* /*box*/) {}

void QuickMsgUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) {
  // Just the return key sends. Closing the keyboard in another way drops the text, which the next
  // opening clears.
  if (action != EndAction::Return || box == nullptr) return;
  sendTyped(box->getText());
}

// Empty input gives a tip and neither sound nor request. Length is bounded by the edit box (100),
// not here.
void QuickMsgUI::sendTyped(const std::string& text) {
  if (text.empty()) {
    tip(language("common_input_null"));
    return;
  }
  SoundManager::instance(true)->playSystemSound("sendMsg", kSoundTypeHallEffect, 0, false);
  // Team chat passes the team number as the scope; the all-players case passes a reserved scope
  // value in the same field.
  const int16_t scope = teamOnly_ ? PlayerInfo::instance(true)->getTeam() : battlechat::kScopeAll;
  sendOnBattle(battleLogic_, battlechat::encodeChat(scope, text));
}

// The decoder fills the line and reports whether the data was a chat line to show; otherwise the
// record stays as it is. The battle logic is handed over along with the raw data.
void QuickMsgUI::recvChatTo(void* data, unsigned length) {
  std::string line;
  if (recordList_ != nullptr && battlechat::chatLineOf(battleLogic_, data, length, line)) recordList_->insertData(MatchChatList::ChatInfo{line, {}});
}
