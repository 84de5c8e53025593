/*
 * Turns the server's event list into tabs with pages. refreshUI asks for the list and hands the
 * reply to rebuildList, which stores the events in listed_, gives the tab window one tab per event
 * with a function that builds its page, and picks the tab to show. makeTabButton reads listed_
 * while the tabs are rebuilt, so the list must be filled first. Change events and a return to the
 * front also lead to refreshUI, while refusalReloads_ keeps a refused page from reloading the list
 * endlessly. HallEventCell shows a single event as a row.
 */
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ListNullTip.h"
#include "app/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallEvent/HallEventItem.h"

namespace {

constexpr const char* kEventsTopBar = "m_bar";
constexpr const char* kEventsTabView = "m_pLeftTabView";
constexpr const char* kEventsCenter = "m_pCenterNode";
constexpr const char* kEventsListNullTip = "m_listNullTip";
constexpr int kTabFontSize = 32;
const engine::Color3B kTabTextNormal{135, 151, 180};
const engine::Color3B kTabTextSelected{254, 224, 157};
const engine::Color3B kTabSelectedShadow{222, 85, 3};
const engine::Color3B kBlack{0, 0, 0};

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// The page of an event kind, at the page area's size, showing the record.
engine::Node* makePage(int32_t kind, const engine::Size& size, const hallevent::EventInfo& info) {
  // Stays null when showUI makes no page, and setData is then skipped. A kind outside the three
  // cases also gives no page, although rebuildList adds a tab without looking at the kind.
  HallEventPage* page = nullptr;
  switch (kind) {
    case hallevent::kKindHourReward:
      page = HallEventItem1::showUI(size);
      break;
    case hallevent::kKindProgress:
      page = HallEventItem2::showUI(size);
      break;
    case hallevent::kKindShare:
      page = HallEventItem3::showUI(size);
      break;
    default:
      return nullptr;
  }
  if (page) page->setData(info);
  return page;
}

}  // namespace

HallEventUI::HallEventUI() : HallTabWindow(Members{kEventsTopBar, kEventsTabView, kEventsCenter}) {
  addCustomListener(kEventsChanged, [this](engine::CustomEvent* event) { onEventsChanged(event); });
  // Clearing the set before the refresh lets an event that was refused earlier reload the list
  // once more if it is refused again.
  addCustomListener(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent* event) {
    refusalReloads_.clear();
    refreshUI(event);
  });
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  frames.addSpriteFramesWithFile("panel/hallEvent.plist");
}

HallEventUI* HallEventUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  // The cast gives null when loading fails or the loaded view is of another class, so a caller has
  // to test the result.
  return dynamic_cast<HallEventUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallEventUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool HallEventUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, kEventsListNullTip, ListNullTip, listNullTip_);
  // The parts of the embedded empty-list tip (after it in the layout) are the tip's.
  if (target == this && listNullTip_ && listNullTip_->onAssignCCBMemberVariable(listNullTip_, memberName, node)) {
    return true;
  }
  return HallTabWindow::onAssignCCBMemberVariable(target, memberName, node);
}

void HallEventUI::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  if (listNullTip_) listNullTip_->setString(language("hallEvent_null"));
  HallTabWindow::onNodeLoaded(node, loader);
  // Comes after the base class's load step because the reply is applied to the tab view, and
  // rebuildList drops a reply when there is none.
  refreshUI();
}

HallTabWindow::Look HallEventUI::look() const {
  Look dress;
  dress.titleFrame = "hallEvent/hallEvent_title.png";
  dress.infoNodeVisible = false;
  return dress;
}

void HallEventUI::selectMenuWithTabs(const std::vector<int>&, void*) {}

void HallEventUI::refreshUI(engine::CustomEvent*) {
  Model::RequestWithCallBack(
      this, kListRequest, "", [this](const std::string& reply) { rebuildList(reply); },
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

void HallEventUI::onEventsChanged(engine::CustomEvent* event) {
  // The cast is unchecked: whoever sends this event with user data must pass a DetailRefused. Null
  // user data stands for an ordinary change.
  const auto* refusal = event ? static_cast<const hallevent::DetailRefused*>(event->getUserData()) : nullptr;
  if (refusal) {
    // insert reports false for a number already in the set. If event 7 is refused, 7 goes in and
    // the list reloads; when the rebuilt page is refused again, 7 is found and the method ends
    // here.
    if (!refusalReloads_.insert(refusal->number).second) return;
  } else {
    refusalReloads_.clear();
  }
  refreshUI(event);
}

BaseButton* HallEventUI::makeTabButton(const Tab& tab, const Look&) {
  const hallevent::ListedEvent* listed = nullptr;
  // The loop has no early exit, so of two events with the same index the later one counts. The
  // pointer leads into listed_ and must not be kept beyond this call, since the next reply
  // replaces the vector.
  for (const hallevent::ListedEvent& event : listed_) {
    if (event.index == tab.id) listed = &event;
  }
  BaseButton* button = BaseButton::showUI(kTabCellLayout);
  // With no matching event the button goes back without a name, font or dot being set here.
  if (!button || !listed) return button;
  button->setMode(1);
  if (button->getLabel()) button->getLabel()->setString(listed->info.name);
  const engine::FontDefinition normal = createStrokeByArgs(kTabFontSize, kTabTextNormal, false, kBlack, false);
  const engine::FontDefinition selected = createStrokeByArgs(kTabFontSize, kTabTextSelected, false, kBlack, false);
  button->setLabelFontDefinition(normal, selected, false, true, kBlack, kTabSelectedShadow, 1);
  button->setSelectBackGroundReplace(true);
  // The same test picks dotTab in rebuildList, so a tab opened for its dot also shows one.
  button->setRedPointVisible(listed->info.attention > 0);
  return button;
}

void HallEventUI::rebuildList(const std::string& reply) {
  TabView* tabView = getTabView();
  if (!tabView) return;
  // Read before rebuildTabs replaces the tabs. A negative id is taken to mean that no tab was
  // selected.
  const int32_t selectedBefore = tabView->getCurrTabSeleteId();
  listed_ = hallevent::readEventList(reply);
  std::vector<Tab> list;
  int32_t dotTab = -1;
  bool anyDot = false;
  for (const hallevent::ListedEvent& event : listed_) {
    // Kind and record are copied because the page function outlives this loop: a reference into
    // listed_ would dangle once the next reply replaces the vector.
    const int32_t kind = event.kind;
    const hallevent::EventInfo info = event.info;
    list.push_back({event.index, [kind, info](const engine::Size& size) { return makePage(kind, size, info); }, {}});
    // With indexes 0, 1 and 2 and attention 1, 0 and 3, dotTab becomes 0 and then 2, so tab 2 is
    // the candidate.
    if (info.attention > 0) {
      // A later tab with a dot replaces an earlier one.
      dotTab = event.index;
      anyDot = true;
    }
  }
  rebuildTabs(list);
  if (listNullTip_) listNullTip_->setVisible(listed_.empty());
  if (!anyDot) RedPointInfo::instance(true)->closeRedPoint(static_cast<RedPointInfo::PointType>(kEventsRedPoint));
  // An earlier selection outranks a dot: with tab 1 selected before and dotTab at 2, tab 1 is
  // selected again. Id 0 is a valid selection, hence the test for >= 0.
  if (selectedBefore >= 0) {
    tabView->selectTab(selectedBefore);
  } else if (dotTab >= 0) {
    tabView->selectTab(dotTab);
  } else {
    tabView->refreshCurTab();
  }
}

engine::Node* HallEventUILoader::createNode() const { return engine::createAutoreleased<HallEventUI>(); }

// --- HallEventCell ---

HallEventCell* HallEventCell::showUI() {
  return dynamic_cast<HallEventCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallEventCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool HallEventCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBgSp", engine::Sprite, bgSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRedPointSp", engine::Sprite, redPointSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameLabel", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, timeLabel_);
  return false;
}

// The name's colours depend on the selection, so the styles are set in setData and loading has
// nothing to do.
void HallEventCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {}

// May be called again on the same row: frame, styles, texts and dot are each set anew for both
// values of the flag, so nothing of the previous event stays. Parts absent from the layout are
// skipped.
void HallEventCell::setData(const HallEventUI::HEventInfo& info, bool selected) {
  // The frame is found by name in the sprite frame cache and this class loads no sheet, so the
  // sheet has to be there before this call.
  if (bgSp_) bgSp_->setSpriteFrame(selected ? "generalPurpose_menubg_normal_2.png" : "generalPurpose_menubg_normal_1.png");
  if (nameLabel_) {
    engine::FontDefinition style =
        createStrokeByArgs(40, selected ? engine::Color3B{255, 255, 255} : engine::Color3B{197, 204, 222}, false,
                           kBlack, false);
    setLabelStyle(nameLabel_, style, true, selected ? engine::Color3B{7, 25, 39} : engine::Color3B{21, 21, 27}, 1);
    nameLabel_->setString(info.name);
  }
  if (timeLabel_) {
    engine::FontDefinition style = createStrokeByArgs(30, {126, 132, 150}, false, kBlack, false);
    setLabelStyle(timeLabel_, style, true, {21, 21, 27}, 1);
    timeLabel_->setString(hallevent::timeRangeText(info.start, info.end));
  }
  if (redPointSp_) redPointSp_->setVisible(info.attention > 0);
}

engine::Node* HallEventCellLoader::createNode() const { return engine::createAutoreleased<HallEventCell>(); }
