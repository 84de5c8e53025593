#pragma once
// The account box (view 58): the account mode opens it when it has no
// remembered login. The player types an account (at most 11 characters) and
// a password (at most 12); confirming hands both to LoginUserInfo and moves
// the state machine to state 4. The remember check box decides whether the
// password is kept (sealed) after the login; the account is kept either way.
#include <string>
#include <utility>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

class BaseButton;
class ControlButtonBase;

class LoginMsgBox : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "LoginMsgBox";
  static constexpr const char* kLayout = "ccbi/panel/LoginUI/LoginMsgBox.ccbi";
  static constexpr int kViewId = 58;
  static constexpr int kAccountMaxLength = 11;
  static constexpr int kPasswordMaxLength = 12;
  static constexpr const char* kCloseEvent = "event_close_login_base";

  LoginMsgBox();

  // The open box, or a new one loaded and pushed; null when the layout cannot be read.
  static LoginMsgBox* showUI();
  // The remembered account and password (opened again), "" for each that is not kept.
  static std::pair<std::string, std::string> getRememberInfo();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // The confirm button (touch-up-inside); other senders do nothing.
  void onBtnClick(engine::Object* sender, int controlEvent);
  void closeMsgBox();

  engine::EditBox* getIdEditBox() const { return m_idEditBox; }
  engine::EditBox* getPwEditBox() const { return m_pwEditBox; }
  bool isRememberPw() const { return m_isRememberPw; }

 private:
  engine::EditBox* makeField(engine::Node* holder, const char* placeholderKey, int maxLength, bool password);

  engine::Label* m_tileLabel = nullptr;
  engine::Node* m_idNode = nullptr;
  engine::Node* m_pwNode = nullptr;
  engine::Node* m_rememberNode = nullptr;
  BaseButton* m_rememberBtn = nullptr;
  engine::Label* m_rememberLabel = nullptr;
  ControlButtonBase* m_yesBtn = nullptr;
  engine::EditBox* m_idEditBox = nullptr;
  engine::EditBox* m_pwEditBox = nullptr;
  bool m_isRememberPw = true;
};

class LoginMsgBoxLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
