/*
 * Loads the panel, binds its three widgets by name and, once the layout is read, fills in the
 * button title and the count-down caption from the language table. The ready text is bound but
 * keeps whatever the layout gave it, and no timer runs here.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingCompletedUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTitleShadow{124, 75, 22};

}  // namespace

engine::Node* MatchingCompletedUILoader::createNode() const {
  auto* view = new MatchingCompletedUI();
  if (!view->init()) {
    // A view that fails init has not been handed to the autorelease pool yet, so it is deleted
    // directly; after autorelease the pool holds it until a parent retains it.
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

MatchingCompletedUI* MatchingCompletedUI::showUI() {
  return dynamic_cast<MatchingCompletedUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new MatchingCompletedUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool MatchingCompletedUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  // Widgets the layout lacks stay null, and onNodeLoaded skips the setup of the button or caption
  // that is missing.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_readyText", engine::Label, m_readyText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_countTimeLabel", engine::Label, m_countTimeLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_startBtn", ControlButtonBase, m_startBtn);
  return false;
}

void MatchingCompletedUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  LanguageManager* language = LanguageManager::instance(true);
  if (m_startBtn) {
    // Only the styling depends on the title label; the text goes through the button and is set
    // either way.
    if (engine::Label* title = m_startBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(36, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kTitleShadow, 1);
    }
    m_startBtn->setTitle(language->getLanguage("MatchingCompletedUI_startBtn"));
    m_startBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_countTimeLabel) m_countTimeLabel->setString(language->getLanguage("common_countTimeLabel"));
}

void MatchingCompletedUI::toTouchButton(engine::Object* /*sender*/, int /*controlEvent*/) {}
