#pragma once
// The battle supply boxes page of the mall: one floating supply box under its
// light ring and sparkles, the openings the player has left and a hint when
// a box is waiting. Touching the box (a transparent button) asks the game
// server to open one ("20103"); the rewards are revealed by the box-opening
// overlay. Every redraw reads the player's three battle-box counters; the
// page itself only knows whether its opening is on its way.
#include <cstdint>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class HallMallBattleSupplyUI : public BaseView,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener,
                               public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallMallBattleSupplyUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallBattleSupplyUI.ccbi";
  static constexpr const char* kOpenRequest = "20103";
  static constexpr int32_t kSupplyRedPoint = 9;

  // The page at the size of the host's tab view (not on the stack).
  static HallMallBattleSupplyUI* showUI(const engine::Size& size);

  // Openings left: limit − used, worked out in 32 bits and held to the 16-bit
  // range the page shows (a large limit stays large instead of wrapping).
  static int16_t remainingOpenings();
  // Boxes earned and not yet opened.
  static int32_t waitingBoxes();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* /*event*/) override {}

  void toOpenBox(engine::Object* sender, int controlEvent);
  void showOpenTimes();
  void createBoxLightAni();
  // The callback of "20103".
  void onOpenBoxReply(const std::string& reply);

 private:
  engine::Label* tipLabel_ = nullptr;
  engine::Label* timesLabel_ = nullptr;
  engine::Label* openTip_ = nullptr;
  engine::ControlButton* button_ = nullptr;
  engine::Sprite* boxAperture_ = nullptr;
  engine::Sprite* boxStar_ = nullptr;
  engine::Sprite* boxSprite_ = nullptr;
  // One opening at a time: the counters rise only with the reply, so a
  // second press before it would open a second box and a second overlay.
  GameRequestGate openGate_;
};

class HallMallBattleSupplyUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
