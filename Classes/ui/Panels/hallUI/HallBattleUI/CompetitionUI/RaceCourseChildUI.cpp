/*
 * Runs two stepping list pages on one shared base that requests a numbered page, parses the reply
 * and refreshes the controls and rows. Selecting the tab, pressing a step button or picking a drop
 * entry all end in getDate, and the reply comes back through onReply. There the rows and ids are
 * stored, the derived page adds its part in tookPage, initDropList updates the controls, and the
 * collection view reloads from infoList. A shownId of -1 marks that no page has arrived yet; it
 * decides both the first id sent and whether the drop list is built.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseChildUI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kDescriptionFill{245, 233, 200};
constexpr engine::Color3B kDescriptionShadow{172, 69, 0};
constexpr engine::Color3B kCaptionShadow{72, 148, 220};
constexpr engine::Color3B kEntryFill{165, 188, 228};
constexpr float kRowGap = 16.0f;

std::string text(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}
// The pattern must hold exactly one integer placeholder, since value is its only argument.
// CompetitionRaceCourseUI_raceDescription%d with value 2 looks up
// CompetitionRaceCourseUI_raceDescription2. A key longer than 95 characters would be cut off.
std::string numbered(const char* pattern, int value, const std::vector<std::string>& args) {
  char key[96];
  std::snprintf(key, sizeof key, pattern, value);
  return text(key, args);
}
// Accepts null, so callers can pass labels that the layout did not bind.
void style(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour = kBlack) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}
void visible(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

// --- What both pages share -------------------------------------------------------------

bool RaceCourseBrowser::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_previousBtn", ControlButtonBase, m_previousBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nextBtn", ControlButtonBase, m_nextBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode1", engine::Node, m_listNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceDescription", engine::Label, m_raceDescription);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropNode", engine::Node, m_pDropNode);
  return false;
}

// Relies on the layout members being bound already; whatever is still null is skipped. The derived
// pages call this from their own override and then hide the controls until a reply arrives.
void RaceCourseBrowser::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_raceDescription, 36, kDescriptionFill, true, kDescriptionShadow);
  if (m_listNode1) {
    const engine::Size size = m_listNode1->getContentSize();
    raceList = CollectionView::create(this, size);
    raceList->setName("raceList");
    raceList->setDirection(engine::ScrollView::Direction::Vertical);
    // The column gap is half of what two rows leave of the list's width: a width of 1348 gives
    // (1348 - 1316) * 0.5 = 16. Changing the cell's kWidth moves this gap too.
    raceList->setMinSpace(engine::Size((size.width - 2 * RaceCourseChildCell::kWidth) * 0.5f, kRowGap));
    raceList->setDelegate(this);
    m_listNode1->addChild(raceList);
  }
  for (ControlButtonBase* button : {m_previousBtn, m_nextBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int) { toTouchButton(sender); }, engine::Control::kEventTouchUpInside);
  }
}

void RaceCourseBrowser::initUI(bool shown) {
  visible(m_previousBtn, shown);
  visible(m_nextBtn, shown);
  visible(m_raceDescription, shown);
}

void RaceCourseBrowser::onSwitchToMySelf(TabEvent*) { getDate(shownId); }

// -1 goes out as 0, so the group page first sends {"ZId":0}. nowId and shownId keep their values
// until a reply with data arrives.
void RaceCourseBrowser::getDate(int id) {
  const std::string body = std::string("{\"") + kind_.idMember + "\":" + std::to_string(id == -1 ? 0 : id) + "}";
  Model::RequestWithCallBack(this, kind_.request, body, [this](const std::string& reply) { onReply(reply); },
                             Model::SYNC_COVER_SECOND);
}

// Steps from nowId, the page last received. The range is kept elsewhere: the buttons stay hidden
// until the first page, and initDropList disables them at the ends.
void RaceCourseBrowser::toTouchButton(engine::Object* sender) {
  if (sender == m_previousBtn) {
    getDate(nowId - 1);
  } else if (sender == m_nextBtn) {
    getDate(nowId + 1);
  }
}

void RaceCourseBrowser::onReply(const std::string& reply) {
  const competition::RacePage page =
      competition::readRacePage(reply, kind_.finals, text("CompetitionRaceCourseUI_noBody"));
  // A reply without data leaves the old rows and ids in place. If it was the first one, shownId
  // stays -1, so the next selection of the tab sends 0 again and the drop list is still to be
  // built.
  if (!page.hasData) return;
  infoList = page.rows;
  maxId = page.maxId;
  nowId = page.nowId;
  // Has to come after infoList is set and before the two calls below: the group page pads infoList
  // here, which reloadData must see, and fills entryNames, which initDropList has written to the
  // labels.
  tookPage(page);
  // The comparison is made before the call, which matters because initDropList overwrites shownId.
  initDropList(shownId == -1);
  if (raceList) raceList->reloadData();
}

void RaceCourseBrowser::initDropList(bool first) {
  if (m_raceDescription) {
    m_raceDescription->setString(
        numbered("CompetitionRaceCourseUI_raceDescription%d", kind_.raceType, {std::to_string(nowId)}));
  }
  if (first && m_pDropNode) {
    dropList = DropListButton::showUI(m_pDropNode->getContentSize());
    if (dropList) {
      dropList->setName("raceDropList");
      // Entries count from 0 while ids count from 1: with maxId 3, entries 0, 1 and 2 are titled
      // with 1, 2 and 3, and picking entry 2 requests id 3.
      for (int32_t i = 0; i < maxId; ++i) {
        dropList->pushCell(i, numbered("CompetitionRaceCourseUI_dropListTitle%d", kind_.raceType,
                                       {std::to_string(i + 1)}));
      }
      // maxId is read when an entry is picked, so the check uses the latest reply's value.
      dropList->setSelectBack([this](std::vector<int32_t> ids) {
        if (!ids.empty() && ids.front() < maxId) getDate(ids.front() + 1);
      });
      m_pDropNode->addChild(dropList);
    }
  }
  // Keeps the drop list in step when the page was changed by a button. A nowId of 0 has no entry,
  // as it would give index -1.
  if (dropList && nowId > 0) dropList->select(nowId - 1, false);
  // With a single page nowId equals both 1 and maxId, so both buttons end up disabled.
  if (m_previousBtn) m_previousBtn->setEnabled(nowId != 1);
  if (m_nextBtn) m_nextBtn->setEnabled(nowId != maxId);
  shownId = nowId;
  initUI(true);
  setEntryListName();
}

engine::Size RaceCourseBrowser::itemSizeForTable(CollectionView*) {
  return engine::Size(RaceCourseChildCell::kWidth, kind_.rowHeight);
}

CollectionViewItem* RaceCourseBrowser::CollectionItemAtIndex(CollectionView* view, int index) {
  // With no recycled row to cast, a new one is made in this page's own layout.
  auto* cell = dynamic_cast<RaceCourseChildCell*>(view->dequeueItem());
  if (!cell) cell = RaceCourseChildCell::showUI(kind_.cellKind);
  if (!cell) return nullptr;
  cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  cell->setIgnoreAnchorPointForPosition(false);
  if (index >= 0 && static_cast<size_t>(index) < infoList.size()) cell->setCellData(infoList[static_cast<size_t>(index)]);
  cell->setIndex(index);
  return cell;
}

int RaceCourseBrowser::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(infoList.size()); }

// --- The group stage -----------------------------------------------------------------------

RaceCourseChildUI::RaceCourseChildUI()
    : RaceCourseBrowser({kRequest, "ZId", 1, 1, RaceCourseChildCell::kGroupHeight, false}),
      entryNames(kEntrants) {}

RaceCourseChildUI* RaceCourseChildUI::showUI(const engine::Size& size) {
  return dynamic_cast<RaceCourseChildUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new RaceCourseChildUILoader(), size));
}

bool RaceCourseChildUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The place is read from the digits after the 11 characters of the prefix: m_entryName12 gives
  // 12 and binds slot 11. A suffix outside 1 to 12, or one without digits (atoi gives 0), falls
  // through to the checks below.
  if (target == this && std::strncmp(memberName, "m_entryName", 11) == 0) {
    const int place = std::atoi(memberName + 11);
    if (place >= 1 && place <= kEntrants) {
      return engine::assignLayoutMember<engine::Label>(node, m_entryName[place - 1], __FILE__, __func__, __LINE__);
    }
  }
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_entryListLabel", engine::Label, m_entryListLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_matchInfoLabel", engine::Label, m_matchInfoLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_descriptionNode", engine::Node, m_descriptionNode);
  return RaceCourseBrowser::onAssignCCBMemberVariable(target, memberName, node);
}

void RaceCourseChildUI::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  style(m_entryListLabel, 34, kWhite, true, kCaptionShadow);
  style(m_matchInfoLabel, 34, kWhite, true, kCaptionShadow);
  for (engine::Label* name : m_entryName) style(name, 26, kEntryFill, false);
  if (m_entryListLabel) m_entryListLabel->setString(text("CompetitionRaceCourseUI_entryListLabel"));
  if (m_matchInfoLabel) m_matchInfoLabel->setString(text("CompetitionRaceCourseUI_matchInfoLabel"));
  RaceCourseBrowser::onNodeLoaded(node, loader);
  initUI(false);
}

// The base calls this virtually from initDropList, so the description node appears together with
// the shared controls on each page received.
void RaceCourseChildUI::initUI(bool shown) {
  RaceCourseBrowser::initUI(shown);
  visible(m_descriptionNode, shown);
}

void RaceCourseChildUI::tookPage(const competition::RacePage& page) {
  // setEntryListName indexes kEntrants names, so this list must hold at least that many.
  entryNames = competition::entrantPlaces(page, text("CompetitionRaceCourseUI_selecting"));
  if (raceType == 1) {
    // One received row gets two blank ones behind it. The fillers are part of infoList, so
    // numberOfItemsInCollectionView counts them as well.
    while (infoList.size() < kLeastRows) {
      infoList.push_back(RaceCourseInfo::blank(text("CompetitionRaceCourseUI_noBody")));
    }
  }
}

void RaceCourseChildUI::setEntryListName() {
  if (raceType != 1) return;
  for (int i = 0; i < kEntrants; ++i) {
    if (m_entryName[i]) m_entryName[i]->setString(entryNames[static_cast<size_t>(i)]);
  }
}

// --- The finals --------------------------------------------------------------------------

FinalsRaceCourseChildUI::FinalsRaceCourseChildUI()
    : RaceCourseBrowser({kRequest, "RId", 2, RaceCourseChildCell::kFinalsKind, RaceCourseChildCell::kFinalsHeight,
                         true}) {}

FinalsRaceCourseChildUI* FinalsRaceCourseChildUI::showUI(const engine::Size& size) {
  return dynamic_cast<FinalsRaceCourseChildUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new FinalsRaceCourseChildUILoader(), size));
}

bool FinalsRaceCourseChildUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  if (RaceCourseBrowser::onAssignCCBMemberVariable(target, memberName, node)) return true;
  // The members inside the empty-list tip are the tip's own.
  return target == this && m_listNullTip && m_listNullTip->onAssignCCBMemberVariable(m_listNullTip, memberName, node);
}

void FinalsRaceCourseChildUI::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  RaceCourseBrowser::onNodeLoaded(node, loader);
  if (m_listNullTip) {
    m_listNullTip->setVisible(false);
    m_listNullTip->setString(text("FinalsRaceCourseChildUI_nullTip"));
  }
  initUI(false);
}

void FinalsRaceCourseChildUI::tookPage(const competition::RacePage&) {
  // infoList already holds the new rows here, so the tip shows for an empty round and goes away
  // with the next filled one.
  if (m_listNullTip) m_listNullTip->setVisible(infoList.empty());
}

engine::Node* RaceCourseChildUILoader::createNode() const { return engine::createAutoreleased<RaceCourseChildUI>(); }
engine::Node* FinalsRaceCourseChildUILoader::createNode() const {
  return engine::createAutoreleased<FinalsRaceCourseChildUI>();
}
