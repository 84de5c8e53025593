/*
 * Builds the tab strip and the action button that the profile popups share. buildProfileTabs makes
 * the buttons at once but hands the strip a callback for each page, so a page is built when the
 * strip asks for it. dressProfileButton styles one button and connects its press. Neither function
 * keeps state; what the later callbacks need is captured by value.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"

#include "Common/LabelStyle.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "engine/label/Label.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"

namespace {
constexpr const char* kTabButton = "panel/PlayerCardUI/PlayerCardUIMenuBtn";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
}  // namespace

std::vector<BaseButton*> buildProfileTabs(TabView* tabs, engine::Node* content, const std::vector<std::string>& keys,
                                          const std::string& namePrefix, ProfilePageFactory factory) {
  std::vector<BaseButton*> buttons;
  if (!tabs) return buttons;
  tabs->setCenterNode(content);
  tabs->setButtonSize({tabs->getContentSize().width, 88.0f}, nullptr);
  tabs->setButtonLayout(TabView::TileLayout_Vertical, {0.0f, 20.0f});
  const engine::FontDefinition normal = createStrokeByArgs(32, kWhite, false, kBlack, false);
  const engine::FontDefinition selected = createStrokeByArgs(32, kWhite, false, kBlack, false);
  // Measured once, here: pages built later get this size even if the centre node has been resized
  // since. Without a centre node the strip's own size is used.
  const engine::Size pageSize = content ? content->getContentSize() : tabs->getContentSize();
  for (size_t i = 0; i < keys.size(); ++i) {
    const int tab = static_cast<int>(i);
    BaseButton* button = BaseButton::showUI(kTabButton);
    // A failed button is still stored, as null, so that the index in the result equals the tab
    // index. If the second of three fails, the result holds a button, null and a button, and the
    // last keeps tag 2. Callers must test the entries for null.
    buttons.push_back(button);
    if (!button) continue;
    button->setTag(tab);
    button->setMode(1);
    if (button->getLabel()) button->getLabel()->setString(LanguageManager::instance(true)->getLanguage(keys[i]));
    button->setLabelFontDefinition(normal, selected, true, true, {72, 148, 220}, {0, 0, 0}, 1);
    if (engine::ControlButton* control = button->getControlButton()) control->setName(namePrefix + std::to_string(tab));
    // An empty factory gives a null page instead of a call on an empty std::function, which would
    // throw.
    tabs->pushCell(button, [factory, tab, pageSize]() { return factory ? factory(tab, pageSize) : nullptr; });
  }
  return buttons;
}

void dressProfileButton(ControlButtonBase* button, engine::Object* owner, const std::string& titleKey,
                        std::function<void()> onPress) {
  if (!button) return;
  button->setTitle(LanguageManager::instance(true)->getLanguage(titleKey));
  if (engine::Label* title = button->getTitleLabel()) {
    engine::FontDefinition font = createStrokeByArgs(36, kWhite, false, kBlack, false);
    setLabelStyle(title, font, true, {124, 75, 22}, 1);
  }
  // The control's sender and event are dropped here, so `onPress` takes no arguments.
  button->addTargetWithActionForControlEvents(
      owner, [onPress](engine::Object*, int) {
        if (onPress) onPress();
      },
      engine::Control::kEventTouchUpInside);
}
