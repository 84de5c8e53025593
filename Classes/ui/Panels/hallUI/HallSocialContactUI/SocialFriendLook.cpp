/*
 * Wraps the language pack, label styling, toasts, buttons and grids in small helpers for the
 * friends page and its dialogs. The helpers keep no state, and those that take a node, label,
 * button or holder do nothing when it is null, so callers can pass layout fields unchecked.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

#include <utility>

#include "Common/LabelStyle.h"
#include "Common/component/CollectionView.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/label/Label.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"

namespace friendlook {

namespace {

constexpr int kToastOrder = 1;
constexpr float kToastSeconds = 2.0f;
constexpr short kShadowBlur = 1;
constexpr int kButtonFontSize = 36;
const engine::Size kGridSpacing{25.0f, 25.0f};

}  // namespace

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string text(const std::string& key, std::vector<std::string> args) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

void setText(engine::Label* label, const char* key) {
  if (label) label->setString(text(key));
}

void style(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  // Without a shadow the blur is passed as 0 and the colour has no say in the blur chosen.
  setLabelStyle(label, definition, shadow, shadowColour, shadow ? kShadowBlur : 0);
}

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void normalToast(const std::string& message) {
  MessageTip::addShowNormalTip(message.c_str(), kToastOrder, kToastSeconds);
}

void errorToast(const std::string& message) { MessageTip::addShowErrorTip(message.c_str(), kToastOrder, kToastSeconds); }

void setButton(ControlButtonBase* button, const char* key, engine::Color3B shadow, std::function<void()> onClick) {
  if (!button) return;
  button->setTitle(text(key));
  style(button->getTitleLabel(), kButtonFontSize, kWhite, true, shadow);
  // The button is its own target. The action is moved into the stored callback and must not be
  // empty, because calling an empty std::function throws when the button is touched.
  button->addTargetWithActionForControlEvents(
      button, [click = std::move(onClick)](engine::Object*, int) { click(); }, engine::Control::kEventTouchUpInside);
}

CollectionView* addGrid(engine::Node* holder, CollectionViewDataSource* source, CollectionViewDelegate* delegate) {
  if (!holder) return nullptr;
  // The holder's size is read once, here, so it has to be final before the call. The result is
  // null without a holder or when creation fails, and callers must allow for that.
  CollectionView* grid = CollectionView::create(source, holder->getContentSize());
  if (!grid) return nullptr;
  grid->setDelegate(delegate);
  grid->setDirection(engine::ScrollView::Direction::Vertical);
  grid->setMinSpace(kGridSpacing);
  // Loads after the delegate, direction and spacing are set, so the first layout already uses
  // them.
  grid->reloadData();
  holder->addChild(grid);
  return grid;
}

}  // namespace friendlook
