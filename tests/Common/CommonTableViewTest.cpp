// The common table view: settings gathered into one commit a frame, the view
// fitted to the cells to show, scrolling only when the cells do not fit,
// centring, reloads that keep the offset or move to an end, edge events of a
// dragged list, the edge arrows as drawn, the tap that follows a drag, and
// the replies that never reach a list that went away.
#include <gtest/gtest.h>

#include <memory>

#include "ProbeList.h"
#include "engine/http/HttpClient.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"
#include "support/ScreenHarness.h"

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using tabletest::ProbeList;
using testsupport::find;
using testsupport::tap;

class CommonTableViewTest : public tabletest::TableTest {};

TEST_F(CommonTableViewTest, SettingsChangedInOneFrameReloadTheTableOnceOnTheNextFrame) {
  ProbeList* owner = list(ScrollView::Direction::Vertical, 2);
  // The count is taken as a starting point, since building the list may already have reloaded it.
  const int before = owner->reloads;
  owner->setNumOfCells(3);
  owner->setNumOfCells(4);
  owner->setNumOfCells(5);
  EXPECT_EQ(owner->reloads, before);
  ui_.frame();
  EXPECT_EQ(owner->reloads, before + 1);
  // Five cells exist, but at 100 each only four fit in the view, so the fifth gets no cell.
  EXPECT_EQ(owner->getMainTableView()->getCellsInUse().size(), 4u) << "four rows in sight";
  ui_.frame();
  // A further frame without changes must not reload again, which shows that the pending commit was
  // used up.
  EXPECT_EQ(owner->reloads, before + 1);
}

TEST_F(CommonTableViewTest, TheViewIsFittedToTheCellsToShowAndScrollsOnlyWhenTheyDoNotAllFit) {
  ProbeList* owner = list(ScrollView::Direction::Vertical, 10, Size(300, 300));
  owner->setCellPadding(Vec2(0, 10));
  owner->setOriginCellSize(Size(300, 90));
  owner->setNumOfCellsToShow(4.5f);
  ui_.frame();
  // A cell of 90 with a padding of 10 takes 100, and 4.5 of them take 450. The padding after the
  // last one is left off, which gives 440.
  EXPECT_EQ(owner->getViewSize(), Size(300, 440));

  // Three to show: three cells do not scroll, four do.
  owner->setNumOfCellsToShow(3);
  owner->setNumOfCells(3);
  ui_.frame();
  Qmx_TableView* table = owner->getMainTableView();
  // The offset is stored after the frame that applied the new count, so it is the resting place of
  // the three cells.
  const Vec2 start = table->getContentOffset();
  testsupport::drag(table, Vec2(0, 60), 3);
  EXPECT_FALSE(table->getIsAllowScroll());
  EXPECT_EQ(table->getContentOffset(), start);
  owner->setNumOfCells(4);
  ui_.frame();
  testsupport::drag(table, Vec2(0, 60), 3);
  EXPECT_TRUE(table->getIsAllowScroll());
  // The offset stored above belongs to three cells. With four the content is higher, so the
  // comparison takes the table's own limit for its present content.
  EXPECT_NE(table->getContentOffset(), table->minContainerOffset_withoutLastPadding());
}

TEST_F(CommonTableViewTest, AlignmentFourCentresCellsThatDoNotFillTheWidth) {
  ProbeList* owner = list(ScrollView::Direction::Horizontal, 2, Size(800, 100));
  owner->setContentSize(Size(800, 100));
  owner->setCellPadding(Vec2(20, 0));
  owner->setOriginCellSize(Size(180, 100));
  owner->setAlignment(CommonAlignment_CentreHorizontally);
  ui_.frame();
  EXPECT_EQ(owner->getDefaultCellSize(), Size(200, 100));
  // Two cells of 200 less the last padding are 380 wide, and (800 - 380) / 2 = 210 is left on each
  // side.
  EXPECT_EQ(owner->getListNode()->getPosition(), Vec2(210, 0));
  owner->setAlignment(CommonAlignment_Origin);
  ui_.frame();
  EXPECT_EQ(owner->getListNode()->getPosition(), Vec2(0, 0));
}

TEST_F(CommonTableViewTest, ADifferentRefreshKeepsTheOffsetAndTheViewAndAutoMoveToEndMayMeanTheBeginning) {
  ProbeList* owner = list(ScrollView::Direction::Horizontal, 10);
  owner->setNumOfCellsToShow(4);
  ui_.frame();
  Qmx_TableView* table = owner->getMainTableView();
  // Cells are 100 wide, so cell 3 at the left edge means an offset of -300. That gives the test a
  // place that a plain reload would lose.
  table->moveToCell(3, false, false);
  owner->setDifferentRefresh(true);
  // This value is stored but not used while the different refresh is on. It takes effect in the
  // plain reload further down, where the view becomes 200 wide without the value being set again.
  owner->setNumOfCellsToShow(2);
  owner->setNumOfCells(12);
  ui_.frame();
  EXPECT_EQ(table->getContentOffset(), Vec2(-300, 0));
  EXPECT_EQ(owner->getViewSize(), Size(400, 100)) << "not refitted to two cells";
  owner->setDifferentRefresh(false);
  owner->setNumOfCells(11);
  ui_.frame();
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0)) << "a plain reload starts again";
  EXPECT_EQ(owner->getViewSize(), Size(200, 100));

  // One cell a page is not "more than one page": the list goes to its beginning.
  ProbeList* single = list(ScrollView::Direction::Horizontal, 5, Size(100, 100));
  single->setAutoMoveToEnd(true);
  // The list is moved away first, so the offset of 0 below is a place it had to go back to.
  single->getMainTableView()->moveToCell(3, false, false);
  single->setNumOfCells(6);
  ui_.frame();
  EXPECT_EQ(single->getMainTableView()->getContentOffset(), Vec2(0, 0));
  ProbeList* paged = list(ScrollView::Direction::Horizontal, 5, Size(200, 100));
  paged->setAutoMoveToEnd(true);
  paged->setNumOfCells(6);
  ui_.frame();
  // Six cells of 100 in a view of 200 end at an offset of 200 - 600 = -400.
  EXPECT_EQ(paged->getMainTableView()->getContentOffset(), Vec2(-400, 0)) << "two a page: the end";
}

TEST_F(CommonTableViewTest, ADraggedListIsToldOnceWhenItReachesAnEdgeOnEveryStepBeyondAndOnceWhenItLeaves) {
  // Five rows of 100 in a view of 400: the content can rise by 100 points.
  ProbeList* owner = list(ScrollView::Direction::Vertical, 5);
  // Events from building the list are taken out and dropped, so the checks below see those of this
  // drag only.
  owner->take();
  auto& touches = engine::TouchDispatcher::getInstance();
  const Vec2 start(300, 120);
  // The first 10 points take up the drag threshold; 100 more reach the bottom.
  touches.touchBegan(5, start);
  touches.touchMoved(5, start + Vec2(0, 10));
  touches.touchMoved(5, start + Vec2(0, 110));
  // 110 points less the threshold of 10 bring the content exactly to its limit of 100. Arriving
  // there already counts as a step at the edge, with a distance of 0.
  EXPECT_EQ(owner->take("out 3"), std::vector<std::string>{"out 3 0"});
  EXPECT_EQ(owner->take("exit 3"), std::vector<std::string>{"exit 3"});
  EXPECT_EQ(owner->take("enter"), std::vector<std::string>{"enter 2"}) << "it left its top";
  touches.touchMoved(5, start + Vec2(0, 140));
  touches.touchMoved(5, start + Vec2(0, 180));
  // The distance is what goes beyond the limit: 140 - 10 - 100 = 30, then 180 - 10 - 100 = 70.
  EXPECT_EQ(owner->take("out 3"), (std::vector<std::string>{"out 3 30", "out 3 70"}));
  EXPECT_TRUE(owner->take("exit").empty()) << "no second exiting event";
  // Back down into the list.
  touches.touchMoved(5, start + Vec2(0, 50));
  EXPECT_EQ(owner->take("enter"), std::vector<std::string>{"enter 3"});
  // One more step inside the list must not repeat the entering event.
  touches.touchMoved(5, start + Vec2(0, 40));
  touches.touchEnded(5, start + Vec2(0, 40));
  EXPECT_TRUE(owner->take("enter").empty());
  // The column is taken away so that it cannot catch the touches meant for the row.
  owner->removeFromParent();

  ProbeList* row = list(ScrollView::Direction::Horizontal, 10);
  // The first drag runs far to one end and the second, longer one back past the other, so both
  // ends of the row get the chance to report.
  testsupport::drag(row->getMainTableView(), Vec2(-700, 0), 7);
  testsupport::drag(row->getMainTableView(), Vec2(900, 0), 9);
  const std::vector<std::string> edges = row->take();
  EXPECT_FALSE(edges.empty());
  for (const std::string& line : edges) {
    // Edges 2 and 3 are the top and bottom, which a row must never report.
    EXPECT_TRUE(line.find(" 2") == std::string::npos && line.find(" 3") == std::string::npos) << line;
  }
}

TEST_F(CommonTableViewTest, TheArrowsAreShownAndGreyedForTheListsDirection) {
  engine::Renderer renderer;
  ui_.director().setRenderer(&renderer);
  // What the arrows of a list drew on the last frame: "<edge>:grey" or "<edge>:colour".
  auto drawnArrows = [&](const ProbeList* owner) {
    std::vector<std::string> drawn;
    for (const engine::Renderer::Command& command : renderer.draws()) {
      for (int edge = 0; edge < kDirectionTypeCount; ++edge) {
        if (command.draw.source != owner->getArrow()->getArrow(edge)) continue;
        drawn.push_back(std::to_string(edge) +
                        (command.programName == engine::ProgramCache::kGrayScale ? ":grey" : ":colour"));
      }
    }
    return drawn;
  };

  ProbeList* column = list(ScrollView::Direction::Vertical, 10);
  column->setArrowVisible(true);
  ui_.frame();
  // The frame before this applies the new settings. The record is then cleared, so the next frame
  // is the only one that drawnArrows sees.
  renderer.clearRecord();
  ui_.frame();
  EXPECT_TRUE(drawnArrows(column).empty()) << "no top or bottom arrow without need arrow";
  column->setNeedArrow(true);
  ui_.frame();
  renderer.clearRecord();
  ui_.frame();
  EXPECT_EQ(drawnArrows(column), (std::vector<std::string>{"2:grey", "3:colour"})) << "it stands at its top";
  column->removeFromParent();

  ProbeList* row = list(ScrollView::Direction::Horizontal, 10);
  row->setArrowVisible(true);
  ui_.frame();
  // Two cells on, the row stands at neither end, so both arrows have somewhere to lead and keep
  // their colour.
  row->getMainTableView()->moveToCell(2, false, false);
  ui_.frame();
  renderer.clearRecord();
  ui_.frame();
  EXPECT_EQ(drawnArrows(row), (std::vector<std::string>{"0:colour", "1:colour"})) << "need arrow or not";
  // Arrows switched off but the arrow node shown: all grey.
  row->setArrowVisible(false);
  row->setArrowDisappear(false);
  row->getMainTableView()->moveToCell(2, false, false);
  ui_.frame();
  renderer.clearRecord();
  ui_.frame();
  // A row that scrolls cannot stand at both ends at once, so two grey arrows come from the switch
  // and not from its place.
  EXPECT_EQ(drawnArrows(row), (std::vector<std::string>{"0:grey", "1:grey"}));
  // The renderer is a local of this test, so the director has to let go of it before it is
  // destroyed.
  ui_.director().setRenderer(nullptr);
}

TEST_F(CommonTableViewTest, ATapAfterADragOfSixteenPointsIsDroppedAndTheNextCleanTapCounts) {
  ProbeList* owner = list(ScrollView::Direction::Vertical, 3);
  // Three cells to show and three cells in the list leave nothing to scroll, so only the distance
  // of the finger decides about the tap.
  owner->setNumOfCellsToShow(3);
  ui_.frame();
  engine::Node* row = find(owner, "row1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(testsupport::describe(owner), "row 0 | row 1 | row 2");
  testsupport::drag(row, Vec2(16, 0), 2);
  EXPECT_TRUE(owner->take("tap").empty());
  // The flag must not outlive the tap it stopped, or the clean tap that follows would be dropped
  // too.
  EXPECT_FALSE(owner->getMainTableView()->getIsMoved_withTolerance()) << "cleared by the dropped tap";
  tap(row);
  EXPECT_EQ(owner->take("tap"), std::vector<std::string>{"tap 1"});
  // The limit lies between 15 and 16 points, and 15 is still allowed.
  testsupport::drag(row, Vec2(15, 0), 2);
  EXPECT_EQ(owner->take("tap"), std::vector<std::string>{"tap 1"}) << "15 points still make a tap";
}

// A list that asks the loopback server for its rows, as lists do.
class AskingList : public ProbeList {
 public:
  // Both pointers lead to locals of the test, so the results can be read after the list is gone.
  // They are filled in before the list is handed out, because the destructor writes through
  // destroyed_ without checking it.
  static AskingList* create(bool* destroyed, int* replies) {
    auto* list = new AskingList();
    list->init();
    list->autorelease();
    list->initTableView(Size(300, 300), ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                        nullptr);
    list->destroyed_ = destroyed;
    list->replies_ = replies;
    return list;
  }
  void ask(const std::string& url) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::Get);
    // The callback captures nothing, least of all the list. It finds the list through the client,
    // and checks first that the request still has a target, because the pointer is used right
    // after the cast.
    request->setResponseCallback([](engine::HttpClient* client, engine::HttpResponse* response) {
      // As the game's requests do: the reply goes only to a target still waiting.
      if (!client->checkTargetByRequest(response->getHttpRequest())) return;
      auto* list = static_cast<AskingList*>(client->getTargetByRequest(response->getHttpRequest()));
      ++*list->replies_;
    });
    // The target is registered before the request is sent, so no reply can arrive without one to
    // look up.
    engine::HttpClient::getInstance()->addTargetAndRequest(this, request);
    engine::HttpClient::getInstance()->send(request);
    // This gives up the reference that came with new; from here on the request lives by what the
    // client holds.
    request->release();
  }

 protected:
  ~AskingList() override { *destroyed_ = true; }

 private:
  bool* destroyed_ = nullptr;
  int* replies_ = nullptr;
};

TEST_F(CommonTableViewTest, AListThatWentAwayWhileItsRequestWasPendingNeverGetsTheReply) {
  testsupport::HttpTestServer::Reply held;
  held.body = "rows";
  // The long delay keeps the reply back until releaseHeld, so the list surely goes away first and
  // the test does not wait out the five seconds.
  held.delay = std::chrono::milliseconds(5000);
  ui_.http().setDefaultReply(held);
  ui_.serveGame();
  bool destroyed = false;
  int replies = 0;
  AskingList* asking = AskingList::create(&destroyed, &replies);
  scene_->getUILayer()->addChild(asking);
  asking->ask(ui_.http().url("/rows"));
  // The request must have reached the server before the list is removed, or it would not be
  // pending at that moment.
  ASSERT_TRUE(ui_.http().waitForRequests(1));
  asking->removeFromParent();
  // The frame lets autoreleased references go, and only then is it checked that neither the client
  // nor the request holds the list.
  ui_.frame();
  EXPECT_TRUE(destroyed) << "nothing keeps the list alive";
  ui_.http().releaseHeld();
  EXPECT_TRUE(ui_.settleHttp());
  EXPECT_EQ(replies, 0);

  // A list that stays gets its reply.
  bool kept = false;
  // This is the counter-check: without it, a count of 0 above could also mean that replies are
  // never delivered at all.
  AskingList* staying = AskingList::create(&kept, &replies);
  scene_->getUILayer()->addChild(staying);
  staying->ask(ui_.http().url("/rows"));
  EXPECT_TRUE(ui_.settleHttp());
  EXPECT_EQ(replies, 1);
}

}  // namespace
