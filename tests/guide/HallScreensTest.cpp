// The hall scene with the top module's real answers: the room, lobby and
// selection screens the match replies open and refill (each once), the two
// overlays of the float layer (one at a time, where they belong, taking the
// taps that land on them), the tutorial manager's hall entries and the
// drawing-design countdown.
#include <gtest/gtest.h>

#include "app/HallSceneTestSupport.h"
#include "engine/touch/TouchDispatcher.h"
#include "foundation/CFGPublic.h"
#include "guide/GuideHallLinks.h"
#include "guide/GuideManage.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/MatchOverlays.h"
#include "ui/Panels/hallUI/MatchScreens.h"
#include "TouchCountingUI.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

using TouchCountingUI = TouchCountingScreen<900>;

// Drives a real hall scene without a server: messages go straight into the scene's handlers and
// custom events through the director's dispatcher. The results are then read back from the two
// places a hall view can stand, the popup stack (viewsWithId, open) and the scene's float layer
// (floatChildren). SetUp puts the guide links in place and enters the hall, so hall_ is set for
// the whole of a test. HallNetWork and GuideManage are singletons that outlive the scene, which is
// why TearDown clears them for the next test.
class HallScreensTest : public HallSceneTest {
 protected:
  void SetUp() override {
    HallSceneTest::SetUp();
    // Installed before the hall is entered, so the links are already there while the scene starts
    // up.
    GuideHallLinks::install();
    hall_ = enteredHall();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use hall_ without
    // a check of their own.
    ASSERT_NE(hall_, nullptr);
  }
  void TearDown() override {
    // The base goes first: should its teardown still touch one of the two singletons and create it
    // anew, the clearing below takes that instance away too.
    HallSceneTest::TearDown();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
  }
  // The handlers take a mutable pointer, so the message is copied into a buffer of its own. That
  // buffer dies when deliver returns; a test can therefore hand in the same string twice and get
  // the same bytes both times.
  void deliver(void (HallScene::*handler)(void*, unsigned), const std::string& message) {
    std::vector<char> copy(message.begin(), message.end());
    (hall_->*handler)(copy.data(), static_cast<unsigned>(copy.size()));
  }
  // Counts instead of looking up, because a lookup by id cannot tell one view from two stacked
  // copies. A panel without a base view adds 0: the && stops before the id is read.
  static size_t viewsWithId(int id) {
    size_t count = 0;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      count += panel->getBaseView() && panel->getBaseView()->getViewID() == id;
    }
    return count;
  }
  // Null means either that no view has the id or that the view found is of another type; the tests
  // assert on it before reading.
  template <class Screen>
  static Screen* open() {
    return dynamic_cast<Screen*>(PopUpViewManager::instance(true)->getViewById(Screen::kViewId));
  }
  // Collects all children with the tag, so a doubled overlay shows as a size of 2. The pointers
  // belong to the layer and hold only while the overlay stays in it, so the tests ask again after
  // an event that may replace or remove it.
  std::vector<engine::Node*> floatChildren(int tag) const {
    std::vector<engine::Node*> found;
    for (engine::Node* child : hall_->getFloatLayer()->getChildren()) {
      if (child->getTag() == tag) found.push_back(child);
    }
    return found;
  }
  static std::string seat(int64_t id) { return LoopbackGameServer::roomPlayer(id, "p", 1); }

  HallScene* hall_ = nullptr;
};

// The second message changes the room id, owner, map, open flag, name and spectators, so a field
// left over from the first would show. One view together with two data calls means the open screen
// was refilled and no copy was stacked.
TEST_F(HallScreensTest, ASecondRoomUpdateRefillsTheOpenRoomScreen) {
  deliver(&HallScene::recvLoginInRoom,
          LoopbackGameServer::roomUpdate(5, 201, 1, 91, 1, true, "first", 7, {seat(91), seat(92)}));
  deliver(&HallScene::recvLoginInRoom,
          LoopbackGameServer::roomUpdate(6, 201, 1, 92, 2, false, "second", 8, {seat(92)}));
  EXPECT_EQ(viewsWithId(41), 1u);
  HallBattleRoomInformationUI* room = open<HallBattleRoomInformationUI>();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->getDataCalls(), 2);
  EXPECT_EQ(room->getRoomName(), "second");
  EXPECT_EQ(room->getOwnerId(), 92);
  EXPECT_EQ(room->getRoomId(), 6);
  EXPECT_EQ(room->getMapId(), 2);
  EXPECT_EQ(room->getSpectators(), 8);
  EXPECT_FALSE(room->getOpen());
  // This hall holds no map table: the room has no seats to fill.
  EXPECT_TRUE(room->getSeats().empty());
}

// The rows run in order on one hall and the screens stay open between them, so dataCalls adds up
// per screen: 301 goes 0, 1, 2, while 410 starts the other lobby at 1 and 420 brings that same one
// to 2. Moving or removing a row changes the counts expected after it.
TEST_F(HallScreensTest, TheLobbiesAreFilledOnlyInTheirStates) {
  struct Case {
    int16_t roomClass;
    int16_t state;
    int dataCalls;
    bool matching;
  };
  const Case cases[] = {{301, 2, 0, false}, {301, 4, 1, false}, {301, 12, 2, true}, {410, 4, 1, false},
                        {420, 12, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.roomClass) + "/" + std::to_string(c.state));
    deliver(&HallScene::recvLoginInRoom,
            LoopbackGameServer::roomUpdate(5, c.roomClass, c.state, 91, 0, false, "r", 1, {seat(91)}));
    // Both lobby screens convert to MatchLobbyData, so the checks below serve either. A null from
    // open stays null through the conversion.
    MatchLobbyData* lobby = nullptr;
    if (c.roomClass == 301) {
      EXPECT_EQ(viewsWithId(47), 1u);
      lobby = open<TeamMatchUI>();
    } else {
      EXPECT_EQ(viewsWithId(85), 1u);
      lobby = open<CompetitionMatchUI>();
    }
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getDataCalls(), c.dataCalls);
    // State 2 opens the lobby but does not fill it, so there are no room values to compare yet.
    if (c.dataCalls > 0) {
      EXPECT_EQ(lobby->getMatching(), c.matching);
      EXPECT_EQ(lobby->getRoomClass(), c.roomClass);
      EXPECT_EQ(lobby->getOwnerId(), 91);
    }
  }
}

// Which screen opens depends on whether the player's own id is in the list. The first list has it,
// and of its three players only the two whose last argument is 2, the player and 6, are kept. The
// second list lacks it, and both players are shown although their last arguments differ.
TEST_F(HallScreensTest, TheSelectionOpensOnceForAPlayerAndTheWatchOnceForASpectator) {
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  const std::string playing = LoopbackGameServer::selectList(
      30,
      {LoopbackGameServer::selectPlayer(self, "me", 1, 1, 1, 2), LoopbackGameServer::selectPlayer(5, "a", 2, 1, 1, 1),
       LoopbackGameServer::selectPlayer(6, "b", 3, 1, 1, 2)},
      {4}, {11001});
  deliver(&HallScene::recvMatchSelectList, playing);
  deliver(&HallScene::recvMatchSelectList, playing);
  EXPECT_EQ(viewsWithId(13), 1u);
  SoldiersGroupUI* selection = open<SoldiersGroupUI>();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->getPlayers().size(), 2u);
  EXPECT_EQ(selection->getPlayers()[1].playerId, 6);
  EXPECT_EQ(selection->getSkills().size(), 1u);
  EXPECT_EQ(selection->getUnits().size(), 1u);
  EXPECT_EQ(selection->getSeconds(), 29) << "one count-down step at once";

  const std::string watching = LoopbackGameServer::selectList(
      20, {LoopbackGameServer::selectPlayer(5, "a", 2, 1, 1, 1), LoopbackGameServer::selectPlayer(6, "b", 3, 1, 1, 2)},
      {}, {});
  deliver(&HallScene::recvMatchSelectList, watching);
  deliver(&HallScene::recvMatchSelectList, watching);
  EXPECT_EQ(viewsWithId(14), 1u);
  SoldiersGroupObUI* watch = open<SoldiersGroupObUI>();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->getPlayers().size(), 2u);
  EXPECT_EQ(watch->getSeconds(), 19) << "one count-down step at once";
}

// The record travels as a pointer, so changing count from 3 to 2 between the two events is enough
// to show that the second one updates the overlay: one child, reading 2 of 4. The event without a
// record must leave that as it is.
TEST_F(HallScreensTest, TheDriftOverlayShownTwiceIsOneAndASelectionListTakesItAway) {
  HallScene::DriftMatchingInfo info{3, 4, "room-a", true};
  engine::EventDispatcher& events = *director().getEventDispatcher();
  events.dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
  info.count = 2;
  events.dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
  events.dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, nullptr);  // no record: nothing
  const auto overlays = floatChildren(HallScene::kDriftMatchingTag);
  ASSERT_EQ(overlays.size(), 1u);
  auto* overlay = dynamic_cast<HallDriftMatchingUI*>(overlays[0]);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getCount(), 2);
  EXPECT_EQ(overlay->getTotal(), 4);
  EXPECT_EQ(overlay->getDriftTitle(), "room-a");
  EXPECT_TRUE(overlay->getDriftLabel());
  const float height = director().getWinSize().height;
  EXPECT_FLOAT_EQ(overlay->getPosition().x, 350.0f);
  EXPECT_FLOAT_EQ(overlay->getPosition().y, height - HallDriftMatchingUI::kHeight);

  // A list with no players at all is enough to take the overlay away.
  deliver(&HallScene::recvMatchSelectList, LoopbackGameServer::selectList(1, {}, {}, {}));
  EXPECT_TRUE(floatChildren(HallScene::kDriftMatchingTag).empty());
  // Shown again first, so that the removal event has an overlay to remove.
  events.dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
  events.dispatchCustomEvent(GameController::kRemoveDriftMatchingEvent);
  EXPECT_TRUE(floatChildren(HallScene::kDriftMatchingTag).empty());
}

TEST_F(HallScreensTest, TheFloatWindowStandsTopCentreWithTheOwnerOfItsText) {
  // The room type is not part of the event; the window takes it from PlayerInfo, so it has to be
  // set before the first dispatch.
  PlayerInfo::instance(true)->setSelectedRoomType(301);
  engine::EventDispatcher& events = *director().getEventDispatcher();
  // An id above the 32-bit range, so a parse into a narrower number would not give the same value
  // back.
  char owner[] = "9000000001";
  events.dispatchCustomEvent(GameController::kShowMatchingFloatEvent, owner);
  events.dispatchCustomEvent(GameController::kShowMatchingFloatEvent, owner);
  auto windows = floatChildren(HallScene::kMatchingFloatTag);
  ASSERT_EQ(windows.size(), 1u);
  auto* window = dynamic_cast<MatchingFloatingWindowUI*>(windows[0]);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getHomeownerId(), 9000000001LL);
  EXPECT_EQ(window->getRoomType(), 301);
  const engine::Size screen = director().getWinSize();
  EXPECT_FLOAT_EQ(window->getPosition().x, screen.width / 2 - MatchingFloatingWindowUI::kWidth / 2);
  EXPECT_FLOAT_EQ(window->getPosition().y, screen.height - MatchingFloatingWindowUI::kHeight);

  // Without a text the owner becomes 0 and the id shown before is not kept. There is still one
  // window, fetched again because the earlier pointer may no longer be the one in the layer.
  events.dispatchCustomEvent(GameController::kShowMatchingFloatEvent);
  windows = floatChildren(HallScene::kMatchingFloatTag);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(dynamic_cast<MatchingFloatingWindowUI*>(windows[0])->getHomeownerId(), 0);
  events.dispatchCustomEvent(GameController::kRemoveMatchingFloatEvent);
  EXPECT_TRUE(floatChildren(HallScene::kMatchingFloatTag).empty());
}

TEST_F(HallScreensTest, ATapOnAnOverlayNeverReachesThePopupBelow) {
  TouchCountingUI* popup = TouchCountingUI::showUI();
  ASSERT_NE(popup, nullptr);
  popup->pushSelfToViewStack();
  runFor(0.5);
  HallScene::DriftMatchingInfo info{1, 2, "r", false};
  director().getEventDispatcher()->dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
  auto* overlay = dynamic_cast<HallDriftMatchingUI*>(floatChildren(HallScene::kDriftMatchingTag).at(0));
  const engine::Vec2 inside = overlay->getPosition() + engine::Vec2(10.0f, 10.0f);
  engine::TouchDispatcher::getInstance().tap(inside);
  EXPECT_EQ(overlay->getTouchesTaken(), 1);
  EXPECT_EQ(popup->touches, 0);
  // The counterpart to the first tap: far from the overlay, which starts at x 350, the popup does
  // take a touch. So its 0 above was the overlay's doing and not a popup deaf to taps.
  engine::TouchDispatcher::getInstance().tap(engine::Vec2(5.0f, 5.0f));
  EXPECT_EQ(overlay->getTouchesTaken(), 1);
  EXPECT_EQ(popup->touches, 1) << "outside the overlay the popup is touched";
}

// The novice value is the code's place in the GuildMissionCode list counted from 1: 10001 gives 1
// and 20001 gives 2. 10040 is neither in the list nor a first tutorial code and changes nothing.
TEST_F(HallScreensTest, TheFirstTutorialCodesMarkItPendingAndTheMissionCodesSetTheNovice) {
  GuideManage& guides = *GuideManage::instance(true);
  // The table is static and shared with other tests, so it is put back at the end. The loop uses
  // EXPECT and not ASSERT, as an early return would skip that.
  const std::vector<CFGPublic> saved = CFGPublic::array;
  const bool savedLoaded = CFGPublic::loaded;
  CFGPublic row;
  row.name = "GuildMissionCode";
  row.value = "[10001,20001]";
  CFGPublic::array = {row};
  CFGPublic::loaded = true;
  struct Case {
    int code;
    bool first;
    int novice;
  };
  const Case cases[] = {{10010, true, 0}, {10060, true, 0}, {10040, false, 0}, {20001, false, 2}, {10001, false, 1}};
  for (const Case& c : cases) {
    // Both values are reset for each code, or one set by an earlier row would pass for this row's
    // result.
    guides.setFirstGuide(false);
    guides.setNovice(0);
    EXPECT_EQ(guides.addHallGuide(c.code, hall_), nullptr) << c.code;
    EXPECT_EQ(guides.getFirstGuide(), c.first) << c.code;
    EXPECT_EQ(guides.getNovice(), c.novice) << c.code;
  }
  CFGPublic::array = saved;
  CFGPublic::loaded = savedLoaded;
}

TEST_F(HallScreensTest, TheDesignCountdownTicksOnceASecondAndAsksForTheResultAtItsEnd) {
  std::vector<HallNetWork::DesignTime> ticks;
  director().getEventDispatcher()->addCustomEventListener(HallNetWork::kDesignTimeEvent, [&](engine::CustomEvent* e) {
    ticks.push_back(*static_cast<HallNetWork::DesignTime*>(e->getUserData()));
  });
  // The answer is laid ready before the login, since the request goes out by itself when the
  // countdown reaches 0.
  game_.answer("20007", R"({"PA":1})");
  hall_->onLoginServer(R"({"data":{"DRW":{"ID":41,"TM":2}}})");
  HallNetWork& design = *HallNetWork::instance(true);
  EXPECT_EQ(design.getMDesignID(), 41);
  EXPECT_EQ(design.getMDesignIDTM(), 2);
  // A little over two seconds, so that the second tick falls inside the run.
  runFor(2.02);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].secondsLeft, 1);
  EXPECT_EQ(ticks[1].secondsLeft, 0);
  ASSERT_TRUE(answered("20007"));
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(HallNetWork::kDesignPoint), RedPointInfo::kOpen);
  runFor(1.0);
  EXPECT_EQ(ticks.size(), 2u) << "stopped at its end";

  // Zero seconds ends a running countdown at once with {0, 0}.
  design.setDrawDesinginginfo(7, 5);
  // The event carries {0, 0} although the new id 8 is stored. The second run below would catch a
  // tick left over from the five-second countdown of 7.
  design.setDrawDesinginginfo(8, 0);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[2].designId, 0);
  EXPECT_EQ(ticks[2].secondsLeft, 0);
  EXPECT_EQ(design.getMDesignID(), 8);
  runFor(1.0);
  EXPECT_EQ(ticks.size(), 3u);
}

}  // namespace
