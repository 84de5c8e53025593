/*
 * Builds the account page from its layout and fills it in after the nodes are loaded. showUI has
 * the view manager load the layout with a loader whose createNode makes the page. Layout nodes
 * arrive by name in onAssignCCBMemberVariable, and onNodeLoaded then styles the logout button,
 * writes the platform text and adds the role animation. A touch on the button ends in
 * toTouchButton, which does nothing but set the login state.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/AccountSettingUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kButtonShadow{34, 45, 68};
const engine::Color3B kLineOutline{72, 148, 220};

}  // namespace

engine::Node* AccountSettingUILoader::createNode() const { return engine::createAutoreleased<AccountSettingUI>(); }

AccountSettingUI* AccountSettingUI::showUI(const engine::Size& size) {
  return dynamic_cast<AccountSettingUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new AccountSettingUILoader(), size));
}

void AccountSettingUI::onSwitchToMySelf(TabEvent*) {}

// A member whose name never arrives stays null, so onNodeLoaded tests each pointer before using
// it.
bool AccountSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headSprite", engine::Sprite, headSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roleNode", engine::Node, roleNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_login_label", engine::Label, loginLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_confirmButton", ControlButtonBase, confirmButton_);
  return false;
}

void AccountSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  LanguageManager* language = LanguageManager::instance(true);
  if (confirmButton_) {
    if (engine::Label* title = confirmButton_->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(36, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kButtonShadow, 1);
    }
    confirmButton_->setTitle(language->getLanguage("login_btn_logout", {}));
  }
  if (loginLabel_) {
    engine::FontDefinition style = createStrokeByArgs(40, kWhite, true, kLineOutline, false);
    loginLabel_->setFontDefinition(style);
    const std::string platform = LoginManager::current()->getLoginPlatformName();
    // Both cases use the same language key; an empty platform name passes no argument instead of
    // an empty one.
    loginLabel_->setString(platform.empty() ? language->getLanguage("login_logined_platform_tip", {})
                                            : language->getLanguage("login_logined_platform_tip", {platform}));
  }
  if (confirmButton_) {
    confirmButton_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  role_ = DragonBonesSprite::createPlayerDragonBonesSprite();
  if (role_ && roleNode_) {
    // The remainder picks the scale: head 7 gives 1 and so 0.8, head 4 gives 0 and so 0.9.
    role_->setScale(PlayerInfo::instance(true)->getHead() % 2 == 1 ? kOddHeadScale : kEvenHeadScale);
    roleNode_->addChild(role_);
  } else {
    // Without a holder the animation never joins the page, so the pointer is cleared and getRole
    // cannot return a sprite that is not shown.
    role_ = nullptr;
  }
}

void AccountSettingUI::toTouchButton(engine::Object*, int) { LoginManager::current()->setLoginState(LoginManager::LOGOUT); }
