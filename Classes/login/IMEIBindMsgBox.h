/*
 * Declares a message box whose content comes from a layout file. The layout hands its named nodes
 * to the box through the assigner interface and reports loading through the listener interface,
 * while the opener supplies the function that receives the button number.
 */
#pragma once
// The device-id box (view 60): three buttons whose number (1, 2, 3) goes to
// the opener's callback. Showing it clears "show_imei_bind", so it is shown
// once per logout cycle.
#include <functional>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}  // namespace engine

class ControlButtonBase;

class IMEIBindMsgBox : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "IMEIBindMsgBox";
  static constexpr const char* kLayout = "ccbi/panel/LoginUI/IMEIBindMsgBox.ccbi";
  static constexpr int kViewId = 60;
  static constexpr const char* kShowFlagKey = "show_imei_bind";

  static IMEIBindMsgBox* showUI();
  // Holds one callback: a second call replaces the first. Until it is called the function is
  // empty, and calling an empty std::function throws, so it has to be tested first.
  void setBtnCallFun(std::function<void(int)> callback) { m_btnCallFun = std::move(callback); }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onBtnClick(engine::Object* sender, int controlEvent);

 private:
  // The label and the buttons are null until the layout has assigned them.
  engine::Label* m_msg_label = nullptr;
  ControlButtonBase* m_btn1 = nullptr;
  ControlButtonBase* m_btn2 = nullptr;
  ControlButtonBase* m_btn3 = nullptr;
  std::function<void(int)> m_btnCallFun;
};

// Gives the layout reader a way to create the box's own class for a node, in place of a plain
// layer.
class IMEIBindMsgBoxLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
