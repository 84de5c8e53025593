#pragma once
// The login-path box (view 59): up to three path buttons (1 device id, 2 and
// 3 the mode's platforms) in one centred row; the chosen path goes to the
// mode's showLogin(int). The device-id button shows only when the mode
// offers that path and the server allows it.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class ControlButtonBase;

class SelectLoginMsgBox : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SelectLoginMsgBox";
  static constexpr const char* kLayout = "ccbi/panel/LoginUI/SelectLoginMsgBox.ccbi";
  static constexpr int kViewId = 59;
  static constexpr float kButtonGap = 65.0f;
  static constexpr const char* kCloseEvent = "event_close_login_select_path";

  SelectLoginMsgBox();

  static SelectLoginMsgBox* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows the device-id holder as the flags allow and lays the visible holders out in a row.
  void initUI();
  void onBtnClick(engine::Object* sender, int controlEvent);
  void closeMsgBox();

 private:
  engine::Node* m_baseNode = nullptr;
  engine::Node* m_btn1Node = nullptr;
  engine::Node* m_btn2Node = nullptr;
  engine::Node* m_btn3Node = nullptr;
  ControlButtonBase* m_btn1 = nullptr;
  ControlButtonBase* m_btn2 = nullptr;
  ControlButtonBase* m_btn3 = nullptr;
};

class SelectLoginMsgBoxLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
