#pragma once
// The unit-obtained screen of the campaign result (view 89): one unit won on
// a stage's first win, with its picture, name and hint, closed by its button.
#include <functional>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class CampaignObtainSoldierUI : public BaseView,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "CampaignObtainSoldierUI";
  static constexpr const char* kLayout = "ccbi/panel/HallCampaignUI/CampaignObtainSoldierUI.ccbi";
  static constexpr int kViewId = 89;

  // Loads the screen and returns it unpushed (the result panel adds it to its holder).
  static CampaignObtainSoldierUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setUnitType(int unitType);
  int getUnitType() const { return unitType_; }
  void setReturnCallBack(std::function<void()> callback) { returnCallBack_ = std::move(callback); }
  void onReturnClicked(engine::Object* sender, int controlEvent);

 private:
  int unitType_ = 0;
  std::function<void()> returnCallBack_;
  engine::Sprite* soldierImg_ = nullptr;
  engine::Sprite* circleSprite_ = nullptr;
  engine::Node* dragonBonesNode_ = nullptr;
  engine::Label* soldierName_ = nullptr;
  engine::Label* tip_ = nullptr;
  engine::ControlButton* closeBtn_ = nullptr;
};

class CampaignObtainSoldierUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
