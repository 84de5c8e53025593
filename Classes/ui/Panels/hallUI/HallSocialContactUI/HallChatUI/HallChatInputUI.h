#pragma once
// The one-line input bar at the bottom of each chat tab: the edit box, the
// hint shown while the box is empty and not being edited, the emoticon
// button that opens the picker (its tags appended to the text, refused past
// the maximum length) and the send button, which checks the text against the
// bar's rules (ChatInputRules: empty, an exchange message, cool-down, length)
// and hands it to the send function of the tab that owns the bar. The bar
// writes nothing to a channel itself. Each bar has its own cool-down: a
// rebuilt tab starts again with no send recorded.
//
// Main thread only.
#include <functional>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatInputRules.h"

class ControlButtonBase;
namespace engine {
class Label;
}

class HallChatInputUI : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener,
                        public engine::EditBoxDelegate {
 public:
  static constexpr const char* kClassName = "HallChatInputUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatInputUI.ccbi";
  static constexpr const char* kEditBoxName = "chatEditBox";

  // The bar at `size`, a plain node for the tab's input container.
  static HallChatInputUI* showUI(const engine::Size& size);
  ~HallChatInputUI() override;

  void setSendFunction(std::function<void(std::string)> send) { rules_.setSendFunction(std::move(send)); }
  int32_t getCd() const { return rules_.getCd(); }
  void setCd(int32_t seconds) { rules_.setCd(seconds); }
  int32_t getMaxLen() const { return rules_.getMaxLen(); }
  void setMaxLen(int32_t length) { rules_.setMaxLen(length); }

  // The send and emoticon buttons' handler.
  void onButtonClick(engine::Object* sender, int event);
  void onSend();
  void onIcon();

  engine::EditBox* getEditBox() const { return editBox_; }
  engine::Label* getTipsLabel() const { return m_pTipsLabel; }
  ControlButtonBase* getSendButton() const { return m_pSendBtn; }
  ControlButtonBase* getIconButton() const { return m_pIconBtn; }

  void editBoxEditingDidBegin(engine::EditBox* box) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;
  void editBoxReturn(engine::EditBox* /*box*/) override {}

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  void showTips();

  ChatInputRules rules_;
  engine::EditBox* editBox_ = nullptr;
  engine::Node* m_pInputNode = nullptr;
  engine::Label* m_pTipsLabel = nullptr;
  ControlButtonBase* m_pIconBtn = nullptr;
  ControlButtonBase* m_pSendBtn = nullptr;
};

class HallChatInputUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
