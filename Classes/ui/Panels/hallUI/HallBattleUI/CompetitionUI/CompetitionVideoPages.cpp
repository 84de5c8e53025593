/*
 * Loads competition battles page by page and feeds them to a scrolling list, with drop-down
 * filters on the recorded side. Both pages share one cycle: startOver resets the paging, ask sends
 * a request, takePage appends the reply to the battles, and refreshList hands the whole collection
 * to the list. The live page asks for battles straight away. The recorded page first asks for the
 * stage data, fills its drop lists from it and then asks for battles. Any change of filter has to
 * reset the paging before the next request, because a finished list refuses to ask again.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoPages.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

const Model::Sync kCover = static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND);

std::string text(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

}  // namespace

// --- What both pages share -------------------------------------------------------------

bool CompetitionVideoPage::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tableViewFrame", engine::Node, tableViewFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, nullTip_);
  // The members inside the empty-list tip are the tip's own.
  return target == this && nullTip_ && nullTip_->onAssignCCBMemberVariable(nullTip_, memberName, node);
}

// Builds the list once the layout's members are assigned, since its size comes from the frame
// node. Without that frame the page has no list, and the later methods check for this. The number
// of visible rows is a fraction: a frame 694 high over rows of 347 gives 2.
void CompetitionVideoPage::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (nullTip_) nullTip_->setString(text(emptyTipKey()));
  if (!tableViewFrame_) return;
  list_ = CompetitionVideoList::create();
  if (!list_) return;
  const engine::Size frame = tableViewFrame_->getContentSize();
  list_->setName("competitionVideoList");
  list_->initTableView(frame, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                       nullptr);
  list_->setDefaultCellSize(engine::Size(frame.width, CompetitionVideoList::kRowHeight));
  list_->setNumOfCellsToShow(frame.height / CompetitionVideoList::kRowHeight);
  list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  list_->setIgnoreAnchorPointForPosition(false);
  list_->commitSettings();
  list_->setMoveDownCallFunc([this] { pulled(); });
  tableViewFrame_->addChild(list_);
}

// Resets only the paging and the collected battles. The rows on screen stay until refreshList
// runs, so a caller that asks for nothing afterwards must refresh the list itself.
void CompetitionVideoPage::startOver() {
  page = 0;
  noMorePage = false;
  battles.clear();
}

// Only pulls are held back by the counter; a tab switch or a drop list choice sends its request
// regardless.
void CompetitionVideoPage::pulled() {
  if (*asking_ > 0) return;
  askMore();
}

void CompetitionVideoPage::ask(const char* func, const std::string& body,
                               std::function<void(const std::string&)> onReply) {
  Model* model = Model::RequestWithCallBack(
      this, func, body, [onReply = std::move(onReply)](const std::string& reply) { onReply(reply); }, kCover);
  // Without a model no end callback can run, so the request is not counted; counting it would
  // block every later pull.
  if (!model) return;
  ++*asking_;
  std::weak_ptr<int> asking = asking_;
  model->setEndCallback([asking](Model::eNetResult) {
    if (const std::shared_ptr<int> count = asking.lock()) --*count;
  });
}

void CompetitionVideoPage::hideNullTip() {
  if (nullTip_) nullTip_->setVisible(false);
}

// Moves the paging on by the length of the reply's list. Ten entries on page 0 make the next
// request ask for page 1; four entries set noMorePage and leave the page number alone. With
// exactly 20 battles, pages 0 and 1 are full and the empty page 2 ends the paging.
bool CompetitionVideoPage::takePage(const std::string& reply, int32_t videoType) {
  size_t count = 0;
  if (!competitionvideo::readBattles(reply, videoType, battles, count)) return false;
  if (count < static_cast<size_t>(kPageSize)) {
    noMorePage = true;
  } else {
    ++page;
  }
  return true;
}

void CompetitionVideoPage::refreshList() {
  if (list_) list_->setData(battles);
  if (nullTip_) nullTip_->setVisible(battles.empty());
}

// --- The live page --------------------------------------------------------------------------

CompetitionVideoLiveUI* CompetitionVideoLiveUI::showUI(const engine::Size& size) {
  return dynamic_cast<CompetitionVideoLiveUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new CompetitionVideoLiveUILoader(), size));
}

void CompetitionVideoLiveUI::onSwitchToMySelf(TabEvent*) {
  startOver();
  getData();
}

void CompetitionVideoLiveUI::getData() {
  if (noMorePage) return;
  hideNullTip();
  ask(kListRequest, "{\"P\":" + std::to_string(page) + ",\"PC\":" + std::to_string(kPageSize) + "}",
      [this](const std::string& reply) {
        // The result is ignored on purpose of the refresh: even a reply without data must reach
        // refreshUI, which brings back the empty tip hidden before the request.
        takePage(reply, 0);
        refreshUI();
      });
}

// --- The recorded page -----------------------------------------------------------------------

CompetitionVideoOffLiveUI* CompetitionVideoOffLiveUI::showUI(const engine::Size& size) {
  return dynamic_cast<CompetitionVideoOffLiveUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new CompetitionVideoOffLiveUILoader(), size));
}

bool CompetitionVideoOffLiveUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                         engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDownBox1", engine::Node, downBox1_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDownBox2", engine::Node, downBox2_);
  return CompetitionVideoPage::onAssignCCBMemberVariable(target, memberName, node);
}

void CompetitionVideoOffLiveUI::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  CompetitionVideoPage::onNodeLoaded(node, loader);
  if (downBox1_) {
    zoneList = DropListButton::showUI(downBox1_->getContentSize());
    if (zoneList) {
      zoneList->setName("competitionZoneList");
      zoneList->setSelectBack([this](std::vector<int32_t> ids) { dropListSelect1(ids); });
      downBox1_->addChild(zoneList);
    }
  }
  if (downBox2_) {
    typeList = DropListButton::showUI(downBox2_->getContentSize());
    if (typeList) {
      typeList->setName("competitionTypeList");
      typeList->pushCell(0, text("CompetitionVideo_dropList_eliminate"));
      typeList->pushCell(1, text("CompetitionVideo_dropList_final"));
      typeList->pushCell(2, text("CompetitionVideo_dropList_custom"));
      typeList->setSelectBack([this](std::vector<int32_t> ids) { dropListSelect2(ids); });
      downBox2_->addChild(typeList);
    }
  }
}

void CompetitionVideoOffLiveUI::forgetBattles() { startOver(); }

// A preset is three int32 values in the order type, zone or round, match id. They are passed on by
// value during this call, so the sender's array need not outlive it.
void CompetitionVideoOffLiveUI::onSwitchToMySelf(TabEvent* event) {
  const auto* preset = event ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
  if (preset) {
    setSelectData(preset[0], preset[1], preset[2]);
    return;
  }
  forgetBattles();
  maxZoneId = maxRoundId = zoneId = roundId = 0;
  getMatchData();
}

// The value becomes a zone or a round depending on the type; Custom uses neither. An id other than
// -1 keeps getMatchData from replacing this choice with the current stage, and makes listBody ask
// for that one battle. For example {3, 2, 501} gives zoneId 2 and a body with "T":3 and "SId":501.
void CompetitionVideoOffLiveUI::setSelectData(int32_t type, int32_t value, int32_t id) {
  forgetBattles();
  competitionType = type;
  if (type == Eliminate) zoneId = value;
  if (type == Final) roundId = value;
  matchId = id;
  getMatchData();
}

// Only the stage data of this reply is used; its battles come with the second request, sent by
// getListData. A reply without data keeps the former stage values and still goes on to that
// request.
void CompetitionVideoOffLiveUI::getMatchData() {
  ask(kListRequest, "{\"P\":0,\"PC\":" + std::to_string(kPageSize) + "}",
      [this](const std::string& reply) {
        const competitionvideo::StageData stage = competitionvideo::readStageData(reply);
        if (stage.hasData) {
          maxZoneId = stage.maxZoneId;
          maxRoundId = stage.maxRoundId;
          if (matchId == -1) {
            zoneId = stage.nowZoneId;
            roundId = stage.nowRoundId;
            competitionType = stage.type;
          }
        }
        // Must come before getListData, because it can turn a zone or round of 0 into 1, which
        // listBody then sends. It passes false because a notified selection would lead to
        // dropListSelect1, which drops the preset match and asks for the list itself.
        refreshDropBtn(false);
        getListData();
      });
}

// Rebuilds the first drop list for the current type and brings the second one in line with it.
// With notify true the selection is what leads on to dropListSelect1 and a new list request.
void CompetitionVideoOffLiveUI::refreshDropBtn(bool notify) {
  if (!zoneList) return;
  zoneList->removeAllCell();
  zoneList->setVisible(true);
  const auto fillNumbered = [this, notify](int32_t count, int32_t& chosen, const char* none, const char* item,
                                           int32_t typeEntry) {
    if (count < 1) {
      zoneList->pushCell(0, text(none));
    } else {
      for (int32_t i = 1; i <= count; ++i) zoneList->pushCell(i, text(item, {std::to_string(i)}));
      // Here chosen refers to zoneId or roundId itself, so the default is kept for the request.
      // With a count of 3 and nothing chosen, entries 1 to 3 are added and 1 is selected.
      if (chosen == 0) chosen = 1;
    }
    zoneList->select(chosen, notify);
    // Selected without notifying, since dropListSelect2 would call back into this method.
    if (typeList) typeList->select(typeEntry, false);
  };
  switch (competitionType) {
    case Eliminate:
      fillNumbered(maxZoneId, zoneId, "CompetitionVideo_dropList_eliminate_item_null",
                   "CompetitionVideo_dropList_eliminate_item", 0);
      break;
    case Final:
      fillNumbered(maxRoundId, roundId, "CompetitionVideo_dropList_final_item_null",
                   "CompetitionVideo_dropList_final_item", 1);
      break;
    case Custom:
      // Custom has no zones, yet the hidden list still needs an entry to select. Its id is 1
      // because dropListSelect1 takes 0 as nothing to ask.
      zoneList->pushCell(1, "");
      zoneList->select(1, notify);
      zoneList->setVisible(false);
      if (typeList) typeList->select(2, false);
      break;
    default:
      break;
  }
}

// The ids are the ones pushed in onNodeLoaded. No request is sent from here directly; it follows
// from the notified selection in refreshDropBtn.
void CompetitionVideoOffLiveUI::dropListSelect2(const std::vector<int32_t>& ids) {
  if (ids.empty()) return;
  switch (ids.front()) {
    case 0:
      competitionType = Eliminate;
      break;
    case 1:
      competitionType = Final;
      break;
    case 2:
      competitionType = Custom;
      break;
    default:
      break;
  }
  refreshDropBtn(true);
}

void CompetitionVideoOffLiveUI::dropListSelect1(const std::vector<int32_t>& ids) {
  if (ids.empty()) return;
  const int32_t value = ids.front();
  if (value != 0) {
    // A choice made by hand ends the preset, so listBody filters by zone or round again.
    matchId = -1;
    if (competitionType == Eliminate) zoneId = value;
    if (competitionType == Final) roundId = value;
    forgetBattles();
    getListData();
    return;
  }
  // The entry of no zone or no round: nothing to ask.
  forgetBattles();
  refreshList();
}

// With page 1, type Eliminate, zone 2 and no preset match the body is {"P":1,"PC":10,"T":3,"Z":2}.
// Final sends "R" instead of "Z", and Custom sends the type alone. A preset match replaces both
// filters with "SId".
std::string CompetitionVideoOffLiveUI::listBody() const {
  std::string body = "{\"P\":" + std::to_string(page) + ",\"PC\":" + std::to_string(kPageSize) +
                     ",\"T\":" + std::to_string(competitionType);
  if (matchId == -1) {
    if (competitionType == Eliminate) body += ",\"Z\":" + std::to_string(zoneId);
    if (competitionType == Final) body += ",\"R\":" + std::to_string(roundId);
  } else {
    body += ",\"SId\":" + std::to_string(matchId);
  }
  return body + "}";
}

void CompetitionVideoOffLiveUI::getListData() {
  if (noMorePage) return;
  hideNullTip();
  ask(kListRequest, listBody(), [this](const std::string& reply) {
    takePage(reply, 1);
    refreshList();
  });
}

engine::Node* CompetitionVideoLiveUILoader::createNode() const {
  return engine::createAutoreleased<CompetitionVideoLiveUI>();
}

engine::Node* CompetitionVideoOffLiveUILoader::createNode() const {
  return engine::createAutoreleased<CompetitionVideoOffLiveUI>();
}
