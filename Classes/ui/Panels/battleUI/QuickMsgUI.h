#pragma once
// The chat panel of a battle, read from "ccbi/QuickMsgUI.ccbi" and opened and
// closed by the HUD's chat button. Two tabs: the seven quick messages, which
// go to the player's team as team signals 70127 (kinds 10001 to 10007, one
// every 3 s), and the record: the battle's chat lines (echoes 80002) with a
// typing button, whose keyboard sends typed chat 70002 on its return key, and
// a switch between the player's own team and all players. A touch outside
// the panel hides it.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"

class BattleLogic;
class EffectsLayer;
class MatchChatList;

namespace engine {
class Layer;
class Label;
}  // namespace engine

class QuickMsgUI : public BaseView,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener,
                   public engine::EditBoxDelegate {
 public:
  static constexpr const char* kClassName = "QuickMsgUI";
  static constexpr const char* kLayout = "ccbi/QuickMsgUI.ccbi";
  static constexpr int kQuickMsgCount = 7;
  static constexpr float kNoticeSeconds = 3.0f;
  static constexpr int kMaxTypedLength = 100;
  static constexpr float kLineHeight = 50.0f;

  static QuickMsgUI* create();
  // The panel read at `size`; null when the layout cannot be read.
  static QuickMsgUI* showUI(const engine::Size& size);
  bool init() override;

  void panelVisible(bool visible);
  void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  void setChatBtnNode(engine::Node* node) { chatBtnNode_ = node; }
  engine::Node* getChatBtnNode() const { return chatBtnNode_; }

  // Quick message `index` (1 to 7) as a team signal, unless one went out
  // less than 3 s ago (then a tip).
  void sendQuickMsg(int index);
  void onMsgItemClicked(engine::Object* sender);
  // A chat echo 80002 becomes a line of the record.
  void recvChatTo(void* data, unsigned length);
  void resetNoticeCD(float dt);

  void editBoxReturn(engine::EditBox* box) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  bool isNoticeWait() const { return noticeWait_; }
  bool isTeamOnly() const { return teamOnly_; }
  MatchChatList* getRecordList() const { return recordList_; }
  engine::EditBox* getEditBox() const { return editBox_; }
  engine::Node* getChatListNode() const { return m_pChatListNode; }
  engine::Layer* getQuickMsgLayer() const { return m_quickMsgLayer; }

 protected:
  QuickMsgUI() = default;
  ~QuickMsgUI() override;

 private:
  void showQuickMsgTab();
  void showRecordTab();
  void switchScope();
  void openKeyboard();
  void sendTyped(const std::string& text);

  engine::Node* chatBtnNode_ = nullptr;  // not used by the panel
  BattleLogic* battleLogic_ = nullptr;   // the scene's, outlives the panel
  MatchChatList* recordList_ = nullptr;  // a child of the chat list node
  engine::Node* m_pChatListNode = nullptr;
  engine::EditBox* editBox_ = nullptr;  // hidden: raises the keyboard, holds the text
  EffectsLayer* m_pMsgTabBtn = nullptr;
  EffectsLayer* m_pRecordTabBtn = nullptr;
  EffectsLayer* m_pTypingBtn = nullptr;
  EffectsLayer* m_pOwnBtn = nullptr;
  engine::Layer* m_quickMsgLayer = nullptr;
  EffectsLayer* m_outsideLayer = nullptr;
  bool noticeWait_ = false;
  bool teamOnly_ = true;
};

class QuickMsgUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return QuickMsgUI::create(); }
};
