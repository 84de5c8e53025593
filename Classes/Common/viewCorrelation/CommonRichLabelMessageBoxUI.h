#pragma once
// The message box whose content is rich text (colours, sizes and icons mixed
// in one message): a fixed 869 × 480 popup under view id 3 with up to two
// buttons, "m_oneBtn" (confirm) and "m_twoBtn" (cancel, left of it). Every
// button press runs its callback and then closes the box; a tap outside the
// frame ("m_controlBtn") closes a closable box after its close callback. The
// box is modal: no touch reaches what lies below it. It closes its own panel
// wherever it stands, so a box a callback pushes stays on top.
//
// Main thread only.
#include <functional>
#include <string>

#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class BaseButton;
class EfRichText;

class CommonRichLabelMessageBoxUI : public BaseView,
                                    public engine::LayoutMemberAssigner,
                                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "CommonRichLabelMessageBoxUI";
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/CommonRichLabelMessageBoxUI.ccbi";
  static constexpr int kViewId = 3;
  static constexpr float kWidth = 869.0f;
  static constexpr float kHeight = 480.0f;
  static constexpr float kButtonGap = 100.0f;
  static constexpr int kOneButtonTag = 1;
  static constexpr int kTwoButtonTag = 2;
  // The least width adjustmentButtonArranged gives a button, and the room it
  // leaves around its icon or label.
  static constexpr float kLeastButtonWidth = 218.0f;
  static constexpr float kButtonPadding = 60.0f;

  // Loads and fills a box for the record; null when the layout cannot be read. Not pushed.
  static CommonRichLabelMessageBoxUI* ShowUI(_MsgData& data);
  // Fits a button to its icon (the frame, when not empty) and its label, 218 wide at least.
  static void adjustmentButtonArranged(BaseButton* button, const std::string& frameName);

  void initMessageBox(_MsgData& data);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTerminate(engine::Object* sender, int controlEvent) override;
  void onBackClick() override;

  // Handler of both buttons (touch-up-inside).
  void toTouchBaseButton(engine::Object* sender, int controlEvent);

  ControlButtonBase* getOkButton() const { return m_oneBtn; }
  ControlButtonBase* getCancelButton() const { return m_twoBtn; }
  engine::Node* getControlNode() const { return m_controlBtn; }
  engine::Node* getContentNode() const { return m_contentNode; }
  EfRichText* getRichText() const { return m_richText; }

 private:
  void closeSelf();

  // Layout members, borrowed from the node tree.
  ControlButtonBase* m_oneBtn = nullptr;
  ControlButtonBase* m_twoBtn = nullptr;
  ControlButtonBase* m_controlBtn = nullptr;
  engine::Node* m_contentNode = nullptr;
  EfRichText* m_richText = nullptr;  // a child of m_contentNode

  std::function<void()> m_okCallback;
  std::function<void()> m_cancelCallback;
  std::function<void()> m_closeCallback;
};

class CommonRichLabelMessageBoxUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
