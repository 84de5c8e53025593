#pragma once
// The full-screen panel announcing that matching found a game (view 74): a
// ready text, a count-down caption and a start button without an action.
// Nothing in the game opens it: a found game goes from the float window to
// the ready check.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}  // namespace engine
class ControlButtonBase;

class MatchingCompletedUI : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "MatchingCompletedUI";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/MatchingCompletedUI.ccbi";
  static constexpr int kViewId = 74;

  // A new panel, not yet pushed; null when its layout cannot be read.
  static MatchingCompletedUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The start button: does nothing.
  void toTouchButton(engine::Object* sender, int controlEvent);

  engine::Label* getReadyText() const { return m_readyText; }
  engine::Label* getCountTimeLabel() const { return m_countTimeLabel; }
  ControlButtonBase* getStartButton() const { return m_startBtn; }

 private:
  engine::Label* m_readyText = nullptr;
  engine::Label* m_countTimeLabel = nullptr;
  ControlButtonBase* m_startBtn = nullptr;
};

class MatchingCompletedUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
