/*
 * Turns one entry of a float menu's record into a button that calls back with the entry's id. The
 * click handler is attached when the layout has loaded, before `setData` supplies the callback, so
 * a press tests for an empty one. Callback and id are copied, which keeps the button working after
 * the menu has deleted the record.
 */
#include "Common/component/TabTipFloatMenuItem.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabTipStyles.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/NodeHelpers.h"

TabTipFloatMenuItem* TabTipFloatMenuItem::showUI() {
  return dynamic_cast<TabTipFloatMenuItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TabTipFloatMenuItem", kLayout, new TabTipFloatMenuItemLoader(), engine::Size(231.0f, 70.0f)));
}

bool TabTipFloatMenuItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn", ControlButtonBase, button_);
  return false;
}

void TabTipFloatMenuItem::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (!button_) return;
  button_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
      engine::Control::kEventTouchUpInside);
  if (engine::Label* title = button_->getTitleLabel()) {
    engine::FontDefinition style = centredTipStyle(28, engine::Color3B{197, 204, 222});
    setLabelStyle(title, style, false, engine::Color3B{0, 0, 0}, 1);
  }
}

void TabTipFloatMenuItem::setData(TabTip::TipInfo& info, int32_t id) {
  if (!info.data) return;
  // The record is only read and `info.data` stays set: the menu passes the same request to its
  // next item and frees it itself.
  auto* record = static_cast<TabTipFloatMenu::FloatMenuData*>(info.data);
  callback_ = record->callback;
  id_ = id;
  if (!button_) return;
  const auto entry = record->entries.find(id);
  // An id without an entry gives an empty title instead of reading past the map's end.
  const std::string title = entry == record->entries.end() ? std::string() : entry->second;
  gSetBtnTitle(title.c_str(), button_, true, true, true);
  button_->setZoomOnTouchDown(false);
  // The menu stacks its items by this size, so it has to match the button.
  setContentSize(button_->getContentSize());
}

void TabTipFloatMenuItem::onButtonClick(engine::Object* /*sender*/, int /*controlEvent*/) {
  if (callback_) callback_(id_);
}
