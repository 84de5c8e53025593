#pragma once
// The account page of the hall settings window: the player's role
// animation, the platform the player signed in with, and the logout button,
// which hands the whole sign-out to the login state machine at once.
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class DragonBonesSprite;

class AccountSettingUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener,
                         public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "AccountSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/AccountSettingUI.ccbi";
  // The role's scale for an odd head id, and for an even one.
  static constexpr float kOddHeadScale = 0.8f;
  static constexpr float kEvenHeadScale = 0.9f;

  // The page at the size of the window's page area (the tab view owns it).
  static AccountSettingUI* showUI(const engine::Size& size);

  void onSwitchToMySelf(TabEvent* event) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  // The logout button: login state 12 (log out).
  void toTouchButton(engine::Object* sender, int controlEvent);

  engine::Label* getLoginLabel() const { return loginLabel_; }
  ControlButtonBase* getConfirmButton() const { return confirmButton_; }
  // The role animation, or null when the player's role files are missing.
  DragonBonesSprite* getRole() const { return role_; }

 private:
  engine::Label* loginLabel_ = nullptr;
  ControlButtonBase* confirmButton_ = nullptr;
  engine::Sprite* headSprite_ = nullptr;
  engine::Node* roleNode_ = nullptr;
  DragonBonesSprite* role_ = nullptr;
};

class AccountSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
