/*
 * Shows the leaderboard window with its two tabs and fetches their rows page by page. Choosing a
 * tab clears its rows and asks for page 1; an answer with rows appends them and advances the page
 * number, and scrolling to the list's end asks for the next page. requestIdle keeps a page to one
 * request at a time, and hasMore stops the asking once the server has no more rows. One page class
 * serves both lists, with rank_type choosing the request, the row vector and the cell class.
 */
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"

#include <algorithm>
#include <cmath>

#include "Common/PopUpViewManager.h"
#include "Common/component/ListNullTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCell.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

// --- The window -----------------------------------------------------------------------

LeaderboardUI* LeaderboardUI::showUI() {
  // Added before the layout is loaded, so that frames from this sheet can already be found by
  // name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<LeaderboardUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new LeaderboardUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// A tab carries a function that builds its page, not the page itself. The inner lambda copies the
// type, because it is called after the outer lambda's parameter is gone.
std::vector<HallTabWindow::Tab> LeaderboardUI::tabs() const {
  auto page = [](LeaderboardUI_MilitaryRank::RankType type) {
    return [type](const engine::Size& size) -> engine::Node* {
      return LeaderboardUI_MilitaryRank::createWithCCB(size, type);
    };
  };
  return {{0, page(LeaderboardUI_MilitaryRank::kMilitaryRank), {}, "leaderboardUI/leaderboardUI_rank_normal.png",
           "leaderboardUI/leaderboardUI_rank_light.png"},
          {1, page(LeaderboardUI_MilitaryRank::kUnionRank), {}, "leaderboardUI/leaderboardUI_union_normal.png",
           "leaderboardUI/leaderboardUI_union_light.png"}};
}

HallTabWindow::Look LeaderboardUI::look() const {
  Look dress;
  dress.titleFrame = "leaderboardUI/leaderboardUI_title.png";
  dress.infoNodeVisible = false;
  return dress;
}

// --- A page ------------------------------------------------------------------------------

LeaderboardUI_MilitaryRank* LeaderboardUI_MilitaryRank::createWithCCB(const engine::Size& size, RankType type) {
  auto* page = dynamic_cast<LeaderboardUI_MilitaryRank*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new LeaderboardUI_MilitaryRankLoader(), size));
  // Set only after the layout is loaded, so onNodeLoaded cannot rely on the type. Its reloadData
  // still works, because both row vectors are empty at that point.
  if (page) page->setRankType(type);
  return page;
}

// Rounds up so that one page also covers a row cut off by the frame: were kRowHeight 100, a frame
// of 650 would need 7 rows. kMinPageSize is the lower limit for small frames.
int LeaderboardUI_MilitaryRank::pageSizeFor(float frameHeight) {
  return std::max(kMinPageSize, static_cast<int>(std::ceil(frameHeight / kRowHeight)));
}

bool LeaderboardUI_MilitaryRank::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                           engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tableViewFrame", engine::Node, tableViewFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_emptyTipLabel", ListNullTip, emptyTip_);
  // The members inside the empty-list tip are the tip's own.
  return target == this && emptyTip_ && emptyTip_->onAssignCCBMemberVariable(emptyTip_, memberName, node);
}

void LeaderboardUI_MilitaryRank::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (emptyTip_) emptyTip_->setString(LanguageManager::instance(true)->getLanguage("Leaderboard_EmptyTip"));
  if (tableViewFrame_) {
    tableView_ = engine::TableView::create(this, tableViewFrame_->getContentSize());
    if (tableView_) {
      tableView_->setName("leaderboardTable");
      tableView_->setDirection(engine::ScrollView::Direction::Vertical);
      tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
      tableView_->setDelegate(this);
      tableView_->reloadData();
      tableViewFrame_->addChild(tableView_);
    }
    // Depends on the frame's height, so it has to be set before the first request; without a frame
    // the default page size stays.
    pageSize = pageSizeFor(tableViewFrame_->getContentSize().height);
  }
  // The page stays hidden until onDataResponded shows it, so no empty table appears while the
  // first request runs.
  setVisible(false);
}

size_t LeaderboardUI_MilitaryRank::getRowCount() const {
  return rank_type == kMilitaryRank ? militaryRows.size() : unionRows.size();
}

// Starts the list over each time the tab is chosen. The state is reset before the table is
// touched, because reloadData asks for the row count. requestIdle is forced to true even if an
// older request is still out; otherwise requestData would return without asking.
void LeaderboardUI_MilitaryRank::onSwitchToMySelf(TabEvent*) {
  nextPage = 1;
  militaryRows.clear();
  unionRows.clear();
  requestIdle = true;
  hasMore = true;
  if (tableView_) {
    tableView_->reloadData();
    tableView_->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  }
  requestData();
}

void LeaderboardUI_MilitaryRank::requestData() {
  // A single drag can report many scroll steps at the end of the list; this turns them into one
  // request, and into none once the list has ended.
  if (!requestIdle || !hasMore) return;
  const std::string body =
      "{\"PG\":" + std::to_string(nextPage) + ",\"PC\":" + std::to_string(pageSize) + "}";
  // Cleared before sending, so that a callback running inside the call can set it to true without
  // being overwritten afterwards.
  requestIdle = false;
  // Refused replies come back too (flag 2 ends the list); a request that ends
  // without one (a time-out, a cut link) frees the page all the same. A tab
  // chosen again starts over at once, so only the newest request's end counts.
  const bool sent = pageGate_.sendAnew(
      this, rank_type == kMilitaryRank ? "2101" : "2102", body,
      [this](const std::string& reply) { onDataResponded(reply); }, [this] { requestIdle = true; },
      GameRequestGate::Server::Message,
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND | Model::SYNC_ERROR_CALLBACK));
  // If nothing was sent, the flag is freed here; left false, it would block paging until the tab
  // is chosen again.
  if (!sent) requestIdle = true;
}

// Flag 2 or an empty page ends the list. Any other flag except 1 changes neither the rows nor
// nextPage, so the next scroll to the end asks for the same page again.
void LeaderboardUI_MilitaryRank::onDataResponded(const std::string& reply) {
  requestIdle = true;
  const leaderboarddata::PageReply page = leaderboarddata::readPage(reply, rank_type);
  if (page.flag == 2) hasMore = false;
  if (page.flag == 1) {
    if (page.empty) {
      hasMore = false;
      // An empty page after earlier rows only marks the end of the list; the tip replaces the
      // table only when there are no rows at all.
      const bool none = getRowCount() == 0;
      if (emptyTip_) emptyTip_->setVisible(none);
      if (tableView_) tableView_->setVisible(!none);
    } else {
      // readPage fills only the vector of the requested kind, so one of these two inserts adds
      // nothing.
      militaryRows.insert(militaryRows.end(), page.players.begin(), page.players.end());
      unionRows.insert(unionRows.end(), page.alliances.begin(), page.alliances.end());
      ++nextPage;
      if (tableView_) {
        // Size and offset have to be read before reloadData, which lays out the content anew.
        const engine::Size before = tableView_->getContainer()->getContentSize();
        const engine::Vec2 offset = tableView_->getContentOffset();
        tableView_->reloadData();
        const engine::Size after = tableView_->getContainer()->getContentSize();
        // The rows on screen stay where they are: the offset moves by the
        // added height. The first page keeps the reload's place (its top),
        // since an empty list has no rows to keep.
        if (before.height > 0.0f) {
          // The offset counts from the bottom of the content. If it grows from 1000 to 2000 while
          // the offset is 0, the new offset is 0 + 1000 - 2000 = -1000, which keeps the old last
          // row at the bottom edge with the new rows below it.
          tableView_->setContentOffset(engine::Vec2(offset.x, offset.y + before.height - after.height), false);
        }
        tableView_->setVisible(true);
      }
      if (emptyTip_) emptyTip_->setVisible(false);
    }
  }
  setVisible(true);
}

engine::Size LeaderboardUI_MilitaryRank::tableCellSizeForIndex(engine::TableView* table, ssize_t) {
  return engine::Size(table ? table->getViewSize().width : 0.0f, kRowHeight);
}

ssize_t LeaderboardUI_MilitaryRank::numberOfCellsInTableView(engine::TableView*) {
  return static_cast<ssize_t>(getRowCount());
}

engine::TableViewCell* LeaderboardUI_MilitaryRank::tableCellAtIndex(engine::TableView* table, ssize_t index) {
  const engine::Size size = tableCellSizeForIndex(table, index);
  const auto at = static_cast<size_t>(index);
  if (rank_type == kMilitaryRank) {
    // The cast gives null both when no cell is free for reuse and when the cell is of another
    // class; a new one is made in either case.
    auto* cell = dynamic_cast<LeaderboardCell_MilitaryRank*>(table->dequeueCell());
    if (!cell) cell = LeaderboardCell_MilitaryRank::create(size);
    if (cell && index >= 0 && at < militaryRows.size()) cell->setData(militaryRows[at]);
    return cell;
  }
  auto* cell = dynamic_cast<LeaderboardCell_UnionRank*>(table->dequeueCell());
  if (!cell) cell = LeaderboardCell_UnionRank::create(size);
  if (cell && index >= 0 && at < unionRows.size()) cell->setData(unionRows[at]);
  return cell;
}

// Only player rows open a card. The index is checked against the present rows, because the list
// may have been cleared since the cell was filled.
void LeaderboardUI_MilitaryRank::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (rank_type != kMilitaryRank || !cell) return;
  const ssize_t index = cell->getIdx();
  if (index < 0 || static_cast<size_t>(index) >= militaryRows.size()) return;
  const LeaderboardCellData_MilitaryRank& row = militaryRows[static_cast<size_t>(index)];
  // The server id goes along with the player id. The card is pushed onto the view stack here, and
  // only if it could be created.
  if (PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(row.playerId, row.serverId, 0)) card->pushSelfToViewStack();
}

void LeaderboardUI_MilitaryRank::scrollViewDidScroll(engine::ScrollView* view) {
  // A negative y means rows remain below the view; from 0 upwards the end of the list is in sight.
  // Content shorter than the view also has y above 0, so it asks for more as well. The null check
  // keeps a null view from matching a table that was never made.
  if (view && view == tableView_ && tableView_->getContentOffset().y >= 0.0f) requestData();
}

engine::Node* LeaderboardUILoader::createNode() const { return engine::createAutoreleased<LeaderboardUI>(); }

engine::Node* LeaderboardUI_MilitaryRankLoader::createNode() const {
  return engine::createAutoreleased<LeaderboardUI_MilitaryRank>();
}
