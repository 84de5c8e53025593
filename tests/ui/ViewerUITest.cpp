// The spectator and replay HUD: the players' cards in their order with their
// soldiers, the replay's speed steps, progress and pause, the sliding card
// panel, and, inside a replay scene, the view switch of the team drop list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/component/FilterDropList.h"
#include "Common/component/MenuItemBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicTestKit.h"
#include "battle/scene/SceneTestKit.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Slider.h"
#include "foundation/LanguageManager.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/ViewerCell.h"
#include "ui/Panels/battleUI/ViewerUI.h"

namespace {

// Equals 2 x 2^32 + 1, so an id cut to 32 bits anywhere on its way would turn into 1, which no
// player added by the fixture has.
constexpr int64_t kWide = 8589934593LL;  // above 2^32

// Runs the HUD over a BattleLogic filled by hand, with no battle behind it. What the cards or the
// replay bar should show is put into logic_ before open() creates the HUD.
class ViewerUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.openScreenScene();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    // Listed out of card order on purpose, so the order the tests see has to come from the HUD's
    // own sorting. Player 0 of team 0 is there to be left out: the cards expected below name only
    // the other four.
    const std::vector<std::pair<int64_t, int16_t>> players = {{300, 2}, {7, 2}, {kWide, 1}, {50, 1}, {0, 0}};
    for (const auto& [id, team] : players) {
      BattlePlayer player;
      player.setPlayerId(id);
      player.setTeam(team);
      player.setName("p" + std::to_string(id));
      logic_.addPlayer(player);
    }
  }
  // `count` living soldiers of `type` for the player.
  void soldiers(int64_t playerId, int32_t type, int count, int hp = 10) {
    for (int i = 0; i < count; ++i) {
      // Ids run on from 1 across calls because they come from the size of the shared list, so two
      // calls never hand out the same one. The logic is given the bare pointer, which stays good
      // while units_ grows since each unit has its own allocation.
      units_.push_back(std::make_unique<logictest::FakeUnit>(static_cast<int32_t>(units_.size() + 1), type,
                                                             kUnitClassSoldier, logic_.getPlayer(playerId)));
      units_.back()->hp = hp;
      logic_.addUnitList(units_.back().get());
    }
  }

  // The unit manager a card tap reaches holds event subscriptions: it goes before the harness resets them.
  ~ViewerUITest() override { Singleton<BattleUnitManager>::singletonClearFunc(); }

  ViewerUI* open() {
    ViewerUI* hud = ViewerUI::create(&logic_);
    EXPECT_NE(hud, nullptr);
    harness_.scene()->addChild(hud, -1);
    // One frame is run before the HUD is handed back, so the tests look at it after it has been
    // through the scene's loop once.
    harness_.frame();
    return hud;
  }

  // Compares the full 64-bit id; null when the player has no card.
  ViewerCell* cardOf(ViewerUI* hud, int64_t id) {
    for (const auto& card : hud->getCards()) {
      if (card.first->getPlayerId() == id) return card.second;
    }
    return nullptr;
  }

  // Declared first and so destroyed last: the members go in reverse order, the logic, then its
  // units, then the harness.
  testsupport::ScreenHarness harness_;
  // The units outlive the logic that lists them.
  std::vector<std::unique_ptr<logictest::FakeUnit>> units_;
  BattleLogic logic_;
};

TEST_F(ViewerUITest, CardsStandTeamOneFirstThenByIdAndCountTheTwelveLowestLivingTypes) {
  // Player 50: 14 types (one soldier each, two of the lowest type), a dead one and harvesters.
  for (int32_t type = 10101; type < 10115; ++type) soldiers(50, type, type == 10101 ? 2 : 1);
  soldiers(50, 10199, 1, 0);
  // These are built with the soldier class like the others, so the class alone cannot keep them
  // out of the count; their type has to.
  soldiers(50, 20001, 3);
  // Player kWide: five types, so two rows of four.
  for (int32_t type = 10101; type < 10106; ++type) soldiers(kWide, type, 1);
  ViewerUI* hud = open();
  ASSERT_NE(hud, nullptr);
  std::vector<int64_t> order;
  for (const auto& card : hud->getCards()) order.push_back(card.first->getPlayerId());
  // Team 1 gives 50 and kWide, team 2 gives 7 and 300. Were ids compared in 32 bits, kWide would
  // count as 1 and stand before 50.
  EXPECT_EQ(order, (std::vector<int64_t>{50, kWide, 7, 300}));

  ViewerCell* many = cardOf(hud, 50);
  ASSERT_NE(many, nullptr);
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(many->getTypeNode(k)->isVisible()) << k;
  EXPECT_EQ(many->getTypeCountLabel(1)->getString(), "2");
  EXPECT_EQ(many->getSoldierNumLabel()->getString(), "13");
  EXPECT_EQ(many->getPlayerId(), 50);

  ViewerCell* five = cardOf(hud, kWide);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->getPlayerId(), kWide);
  EXPECT_TRUE(five->getTypeNode(5)->isVisible());
  EXPECT_FALSE(five->getTypeNode(6)->isVisible());
  // Four types fill a row, so the fifth opens a second one; the background's height and the
  // soldier node's position are those of two rows.
  EXPECT_FLOAT_EQ(five->getBackground()->getPreferredSize().height, 265.0f);
  EXPECT_FLOAT_EQ(five->getSoldierNode()->getPositionY(), 280.0f);

  // A card tap names its 64-bit player in text.
  std::string seen;
  engine::EventListenerCustom* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      ViewerCell::kSelectEvent, [&seen](engine::CustomEvent* event) {
        seen = static_cast<const ViewerCell::SelectData*>(event->getUserData())->at("playerId");
      });
  ASSERT_TRUE(testsupport::tap(five->getButton()));
  // The listener writes into a local string by reference, so it has to be gone before the test
  // returns.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  EXPECT_EQ(seen, "8589934593");
}

TEST_F(ViewerUITest, SpeedStaysWithinOneAndFourTimesAndAReplayWithoutLengthKeepsItsBarAtZero) {
  // The replay is started before open(), so the HUD is already created for a replay.
  logic_.replayGame(0);
  ViewerUI* hud = open();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->getProgressSlider(), nullptr);
  // The presses share one HUD and each starts from the speed the last one left: 1, 1, 2, 4, 4, 2.
  // Reordering the rows changes the labels to expect.
  const struct {
    const char* name;
    bool add;
    const char* label;
  } presses[] = {{"sub at 1x", false, "1X"}, {"add", true, "2X"}, {"add", true, "4X"},
                 {"add at 4x", true, "4X"},   {"sub", false, "2X"}};
  for (const auto& press : presses) {
    ASSERT_TRUE(testsupport::tap(press.add ? hud->getSpeedAddButton() : hud->getSpeedSubButton()));
    EXPECT_EQ(hud->getSpeedLabel()->getString(), press.label) << press.name;
  }
  ASSERT_TRUE(testsupport::tap(hud->getPauseButton()));
  EXPECT_TRUE(logic_.isLocalPaused());
  // With a length of 0 there is no share of the recording to work out, and the bar must still come
  // to 0.
  hud->updateTime();
  EXPECT_EQ(hud->getProgressSlider()->getPercent(), 0);
  EXPECT_EQ(hud->getTimeLabel()->getString(), "00:00/00:00");
}

TEST_F(ViewerUITest, TheReplayBarFollowsTheBattleTimeOverTheRecordingsLength) {
  logic_.replayGame(200);
  ViewerUI* hud = open();
  ASSERT_NE(hud, nullptr);
  hud->updateTime();
  EXPECT_EQ(hud->getProgressSlider()->getPercent(), 0);
  // 200 seconds are 3 x 60 + 20, hence 03:20; no battle runs here, so the time played stays at 0.
  EXPECT_EQ(hud->getTimeLabel()->getString(), "00:00/03:20");
}

TEST_F(ViewerUITest, TheCardPanelSlidesAwayAtAThousandPointsASecondAndReversesHalfway) {
  ViewerUI* hud = open();
  ASSERT_NE(hud, nullptr);
  engine::Node* panel = hud->getCardPanel();
  EXPECT_EQ(panel->getName(), "openEnd");
  ASSERT_TRUE(testsupport::tap(hud->getShowHideButton()));
  EXPECT_EQ(panel->getName(), "closing");
  harness_.step(0.2);
  // 0.2 s at 1000 points a second is 200 points; the tolerance of 25 allows for 25 ms of movement
  // either way.
  EXPECT_NEAR(panel->getPositionY(), -200.0f, 25.0f);
  ASSERT_TRUE(testsupport::tap(hud->getShowHideButton()));
  EXPECT_EQ(panel->getName(), "opening");
  // The way back is about 200 points, or 0.2 s, so 0.3 s would overshoot by some 100 points if the
  // panel did not stop exactly at 0. The 0.5 s below does the same for the 400 points of a full
  // close.
  harness_.step(0.3);
  EXPECT_EQ(panel->getName(), "openEnd");
  EXPECT_FLOAT_EQ(panel->getPositionY(), 0.0f);
  ASSERT_TRUE(testsupport::tap(hud->getShowHideButton()));
  harness_.step(0.5);
  EXPECT_EQ(panel->getName(), "closeEnd");
  EXPECT_FLOAT_EQ(panel->getPositionY(), -400.0f);
}

// Uses a real replay scene, because switching the view and centring the map need its map view and
// its buildings.
class ViewerSwitchTest : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    BattleScreenSet::install();
  }
};

TEST_F(ViewerSwitchTest, TheDropListSwitchesToTheFirstPlayerOfATeamWhateverItsIdOrDoesNothing) {
  engine::RefPtr<scenetest::StepScene> scene = enterReplay(1);
  BattleLogic* logic = scene->getBattleLogic();
  ASSERT_NE(logic, nullptr);
  // Team 1's first player takes an id above 2^32; team 2 keeps its own.
  int64_t firstOfTwo = 0;
  for (BattlePlayer& player : logic->getPlayers()) {
    // Done on the logic's own players and before the HUD is created, so the cards are built and
    // sorted with the new ids. Adding the same amount to each keeps their order within the team.
    if (player.getTeam() == 1) player.setPlayerId(kWide + player.getPlayerId());
  }
  ViewerUI* hud = ViewerUI::create(logic);
  scene->addChild(hud);
  frame();
  for (const auto& card : hud->getCards()) {
    // The cards are already in order, so the first one of team 2 is the player the drop list must
    // pick; 0 means none found yet.
    if (card.first->getTeam() == 2 && firstOfTwo == 0) firstOfTwo = card.first->getPlayerId();
  }
  ASSERT_NE(firstOfTwo, 0);
  EXPECT_EQ(logic->getViewedPlayerId(), 0);
  hud->getTeamDropList()->selButtonBy(1, true);
  EXPECT_GT(logic->getViewedPlayerId(), kWide);
  EXPECT_EQ(logic->getViewedPlayerId(), hud->getCards().front().first->getPlayerId());
  hud->getTeamDropList()->selButtonBy(2, true);
  EXPECT_EQ(logic->getViewedPlayerId(), firstOfTwo);
  // A team nobody plays in changes nothing.
  hud->onTeamSelected(3);
  EXPECT_EQ(logic->getViewedPlayerId(), firstOfTwo);
  // A card tap centres the player's preferred building, 20 points low.
  engine::ScrollView* view = scene->getMapView();
  const Unit* building = BattleUnitManager::instance(true)->getBuildingPreference(firstOfTwo);
  ASSERT_NE(building, nullptr);
  // Sends the same event a card tap sends, with the id as text. The data can live on the stack
  // because the dispatch calls its listeners before it returns.
  ViewerCell::SelectData data{{"playerId", std::to_string(firstOfTwo)}};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ViewerCell::kSelectEvent, &data);
  const float zoom = view->getZoomScale();
  // The offset is the building's zoomed position less half the view, cut to whole points and
  // negated, as the content moves against the view. At position 1000, zoom 0.5 and a view 600
  // wide, 500 - 300 gives -200. The 20 points come off the vertical after the cut.
  const engine::Vec2 expected(
      -static_cast<float>(static_cast<int>(building->getPositionX() * zoom - view->getViewSize().width * 0.5f)),
      -static_cast<float>(static_cast<int>(building->getPositionY() * zoom - view->getViewSize().height * 0.5f)) - 20.0f);
  EXPECT_EQ(view->getContentOffset(), expected);
  // No player, or a player without a preferred building: the map stays.
  view->setContentOffset(engine::Vec2(-10.0f, -10.0f), false);
  // The offset set above is not restored between rounds, so a move caused by one id also fails the
  // ids after it.
  for (const char* id : {"0", "", "-5", "123456"}) {
    ViewerCell::SelectData other{{"playerId", id}};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ViewerCell::kSelectEvent, &other);
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(-10.0f, -10.0f)) << id;
  }
}

}  // namespace
