/*
 * Fills a tabbed window from the tab list and the look that tabs() and look() supply. Loading
 * binds the layout nodes, builds one button and one page factory per tab, dresses the top bar and
 * finally selects a tab. buttons_ maps tab ids to their buttons and is refilled with each rebuild,
 * so the lookups and the choice of the first tab depend on rebuildTabs having run.
 */
#include "ui/Panels/hallUI/HallTabWindow.h"

#include <cstdio>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

const engine::Color3B kTabTextNormal{118, 127, 150};
const engine::Color3B kTabTextSelected{255, 255, 255};
constexpr int kTabFontSize = 40;
const engine::Vec2 kDotOffset{40.0f, 24.0f};
// On a very tall screen the tab labels move right by this much.
constexpr float kTallScreenLabelShift = 20.0f;

// The pattern must take exactly one int: "tab_%d.png" with id 3 gives "tab_3.png". Names are cut
// at 159 characters, and an empty pattern gives an empty name.
std::string frameOf(const std::string& pattern, int32_t id) {
  if (pattern.empty()) return {};
  char name[160];
  std::snprintf(name, sizeof name, pattern.c_str(), static_cast<int>(id));
  return name;
}

}  // namespace

bool HallTabWindow::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, members_.content.c_str(), engine::Node, content_);
  IV_LAYOUT_ASSIGN_MEMBER(this, members_.tabView.c_str(), TabView, menuTab_);
  IV_LAYOUT_ASSIGN_MEMBER(this, members_.topBar.c_str(), HallTopBar, topBar_);
  // The members of the embedded top bar are the bar's.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void HallTabWindow::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setShowBottomEffect(true);
  const Look dress = look();
  if (menuTab_) {
    if (buildsTabsOnLoad()) rebuildTabs(tabs());
    if (content_) menuTab_->setCenterNode(content_);
  }
  if (topBar_) {
    if (!dress.titleFrame.empty()) topBar_->setImgTitle(dress.titleFrame);
    if (!dress.title.empty()) topBar_->setTile(dress.title);
    topBar_->setInfoNodeVisible(dress.infoNodeVisible);
    topBar_->setRtnButtonCallBack([this]() { popSelfFromViewStack(); });
  }
  // Comes last because the choice reads buttons_ and the page needs the centre node. A window that
  // does not build its tabs on load gets no selection here.
  if (menuTab_ && buildsTabsOnLoad()) menuTab_->selectTab(firstTabToOpen());
}

BaseButton* HallTabWindow::makeTabButton(const Tab& tab, const Look& dress) {
  BaseButton* button = BaseButton::showUI(kTabCellLayout);
  if (!button) return nullptr;
  const engine::FontDefinition normal = createStrokeByArgs(kTabFontSize, kTabTextNormal, false, {0, 0, 0}, false);
  const engine::FontDefinition selected = createStrokeByArgs(kTabFontSize, kTabTextSelected, false, {0, 0, 0}, false);
  button->setMode(1);
  // A tab's own icon wins over the pattern, separately for the normal and the selected state.
  button->setIcon(tab.normalIcon.empty() ? frameOf(dress.normalIcon, tab.id) : tab.normalIcon,
                  tab.selectedIcon.empty() ? frameOf(dress.selectedIcon, tab.id) : tab.selectedIcon);
  button->setSelectBackGroundReplace(true);
  button->setLabelFontDefinition(normal, selected, false, false, {0, 0, 0}, {0, 0, 0}, 0);
  if (!tab.dotKeys.empty()) button->setRedPointListenKey(tab.dotKeys);
  if (PopUpViewManager::useIphoneXCCBI() && button->getLabel()) {
    button->getLabel()->setPositionX(button->getLabel()->getPositionX() + kTallScreenLabelShift);
  }
  return button;
}

void HallTabWindow::rebuildTabs(const std::vector<Tab>& list) {
  if (!menuTab_) return;
  // Cells and map are emptied together, so buttons_ keeps no pointer to a removed button.
  menuTab_->removeAllCell();
  buttons_.clear();
  const Look dress = look();
  const engine::Size pageSize = content_ ? content_->getContentSize() : getContentSize();
  for (const Tab& tab : list) {
    BaseButton* button = makeTabButton(tab, dress);
    if (!button) continue;
    buttons_[tab.id] = button;
    button->setTag(tab.id);
    button->setRedPointOffsetPosition(kDotOffset);
    // Copied because tab refers into the caller's list, which may be gone when the lambda runs. A
    // tab without a factory yields a null page.
    auto factory = tab.factory;
    menuTab_->pushCell(button, [factory, pageSize]() { return factory ? factory(pageSize) : nullptr; });
  }
}

BaseButton* HallTabWindow::getTabButton(int32_t id) const {
  const auto found = buttons_.find(id);
  return found != buttons_.end() ? found->second : nullptr;
}

// The first button with a visible red dot wins, otherwise the first entry; -1 means no tabs.
// Visiting 1, 2, 3 with dots on 2 and 3 gives 2.
int32_t HallTabWindow::firstTabToOpen() const {
  for (const auto& [id, button] : buttons_) {
    if (button && button->getRedPointIsVisible()) return id;
  }
  return buttons_.empty() ? -1 : buttons_.begin()->first;
}

// Opens a path of nested tabs: {2, 5, 1} selects 2 here and passes {5, 1} on with data.
void HallTabWindow::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  if (tabs.empty() || !menuTab_) return;
  menuTab_->selectTab(tabs.front());
  menuTab_->selectMenuWithTabs(std::vector<int>(tabs.begin() + 1, tabs.end()), data);
}
