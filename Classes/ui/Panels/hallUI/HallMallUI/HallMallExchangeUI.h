#pragma once
// The exchange-code page of the mall: one input field and a button. The typed
// code goes to the game server ("11204", under the waiting cover); an
// accepted code shows its awards in the award box and clears the field, a
// refused one leaves the code in the field (the server's text is shown by the
// common reply handling). One code at a time: the cover gives way after the
// connect time-out while the request may still run, so a press while the code
// is on its way sends nothing; any end of the request lets the next one go.
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class ControlButton;
class EditBox;
}  // namespace engine

class HallMallExchangeUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallMallExchangeUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallExchangeUI.ccbi";
  static constexpr const char* kExchangeRequest = "11204";
  static constexpr int16_t kAwardBoxType = 5;

  static HallMallExchangeUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* /*event*/) override {}

  void toTouchButton(engine::Object* sender, int controlEvent);
  engine::EditBox* getEditBox() const { return editBox_; }

 private:
  void onExchanged(const std::string& reply);

  engine::ControlButton* button_ = nullptr;
  engine::Node* inputNode_ = nullptr;
  engine::EditBox* editBox_ = nullptr;
  GameRequestGate exchangeGate_;
};

class HallMallExchangeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
