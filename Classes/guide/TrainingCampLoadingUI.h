#pragma once
// The training camp's loading screen, read from
// "ccbi/panel/GuideUI/TrainingCampLoadingUI.ccbi": a stepped bar (see
// TimedLoadingLayer) whose head moves along its parent and whose line grows
// behind it; the screen hides itself when the bar has run its time.
#include "battle/scene/BattleScreens.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/TimedLoadingLayer.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class TrainingCampLoadingUI : public TimedLoadingLayer,
                              public TrainingLoadingScreen,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/TrainingCampLoadingUI.ccbi";

  static TrainingCampLoadingUI* create() { return engine::createAutoreleased<TrainingCampLoadingUI>(); }
  static TrainingCampLoadingUI* showUI();

  engine::Node* getScreenNode() override { return this; }
  void showLoading(float seconds) override { TimedLoadingLayer::showLoading(seconds); }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) override {}

  engine::NineSliceSprite* m_progressLine = nullptr;
  engine::Sprite* m_progressMove = nullptr;

 protected:
  ~TrainingCampLoadingUI() override = default;

  float barTravel() const override;
  void placeBar() override;
};

class TrainingCampLoadingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return TrainingCampLoadingUI::create(); }
};
