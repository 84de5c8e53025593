#pragma once
// The luck-draw page of the backpack: four draw boxes side by side, each with
// its title (the server's remaining-draw text), its price and one draw
// button, under a looping light and a floating box. The boxes come from the
// server's box list ("20101"), asked for while fewer than four are held; a
// draw ("20102") is sent once the player can pay, and its reply refreshes
// the box's title and hands the drawn items to the box-opening overlay. One
// draw at a time: the waiting cover gives way after the connect time-out while
// the draw may still run, so a press while one is on its way sends nothing;
// any end of the draw lets the next one go.
#include <array>
#include <string>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/base/Color3B.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;

class BattleLuckDrawUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener,
                         public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "BattleLuckDrawUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/BattleLuckDrawUI.ccbi";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kEffectSheet = "panel/battleBoxEffect.plist";
  static constexpr const char* kBoxListRequest = "20101";
  static constexpr const char* kDrawRequest = "20102";
  static constexpr int kBoxCount = 4;

  // The page at the size of the host's content area (not on the stack).
  static BattleLuckDrawUI* showUI(const engine::Size& size);

  BattleLuckDrawUI();
  ~BattleLuckDrawUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Shows the held boxes, or asks for them while fewer than four are held.
  void onSwitchToMySelf(TabEvent* event) override;

  void updateUiAfterNet();
  void onBtnClicked(engine::Object* sender, int controlEvent);
  void onHaveData(const std::string& reply);
  void onLuckDrawRes(const std::string& reply);
  void createBoxLightAni();
  // The endless light ring and sparkles of "panel/battleBoxEffect.plist" and
  // the box floating 26 points up and back (2 s each way); shared with the
  // battle supply page.
  static void startBoxDecorations(engine::Sprite* aperture, engine::Sprite* star, engine::Sprite* box);
  // The pages' label style: size and colour, no outline, a black shadow or none.
  static void styleBoxLabel(engine::Label* label, int size, engine::Color3B colour, bool shadow);

  engine::Label* getBoxTitle(int box) const { return titles_.at(static_cast<size_t>(box)); }
  engine::Label* getPrice(int box) const { return prices_.at(static_cast<size_t>(box)); }
  ControlButtonBase* getButton(int box) const { return buttons_.at(static_cast<size_t>(box)); }

 private:
  void setButtonTitle(int box, const std::string& key);

  std::array<engine::Label*, kBoxCount> titles_{};
  std::array<engine::Sprite*, kBoxCount> coinIcons_{};
  std::array<engine::Label*, kBoxCount> prices_{};
  std::array<ControlButtonBase*, kBoxCount> buttons_{};
  engine::Sprite* boxSprite_ = nullptr;
  engine::Sprite* boxAperture_ = nullptr;
  engine::Sprite* boxStar_ = nullptr;
  engine::Node* boxLeft_ = nullptr;
  engine::Node* boxRight_ = nullptr;
  GameRequestGate drawGate_;
};

class BattleLuckDrawUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
