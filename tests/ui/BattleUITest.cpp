// The battle HUD: its layout on wide windows, the named module nodes, the
// opening on the stepped director in both forms, and its reactions to a real
// battle on the loopback battle server (latency, home or give up, money,
// population and clock).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/LiveSceneKit.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/TechnologyResearch.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/NineSliceSprite.h"
#include "foundation/TimeUtils.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"

namespace {

// Checks the battle HUD at two depths. The layout tests open it on a screen harness with a
// hand-filled battle logic, so window width, teammates and the opening's timing are set directly
// and time moves when the harness steps. The live tests connect to the loopback battle server, let
// the battle run and compare the HUD with the player, clock and units of that battle. In both, the
// HUD's player must be in place before the HUD exists. Client info, the language texts and the
// unit manager are shared by the whole process, so what a test puts there is cleared or reset
// afterwards.
class BattleUILayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<testsupport::ScreenHarness>();
    harness_->openScreenScene();
    // Id and team are filled in before the add, because self() later looks the player up in the
    // logic by this id.
    own_.setPlayerId(11);
    own_.setTeam(1);
    logic_.addPlayer(own_);
  }
  void TearDown() override {
    // The HUD and its subscriptions go while the engine that holds them is still up.
    if (hud_) hud_->removeFromParent();
    hud_.reset();
    harness_->scene()->removeAllChildren();
    // Releases what still waits in the autorelease pool while the engine those objects belong to
    // exists.
    engine::AutoreleasePool::getInstance().drain();
    // The opening test loads a welcome text into this shared manager, and clearing it keeps that
    // text out of the next test.
    Singleton<LanguageManager>::singletonClearFunc();
    // The tabs reach the unit manager; its subscription goes before the engine's reset.
    Singleton<BattleUnitManager>::singletonClearFunc();
    harness_.reset();
  }
  BattlePlayer* self() { return logic_.getPlayer(11); }
  // Makes a HUD for a window of the given width and 960 height and returns a pointer owned by
  // hud_. The view is set first because the HUD's size and place depend on it, and the player gets
  // his logic before the HUD is created with him. Teammates have to be added before the call. It
  // does not take an earlier HUD out of the scene, so a test that opens twice removes the first
  // itself.
  BattleUI* open(float windowWidth) {
    harness_->director().setView(engine::View::create("hud", engine::Size(windowWidth, 960)));
    self()->setLogic(&logic_);
    hud_ = engine::RefPtr<BattleUI>(BattleUI::create(self()));
    harness_->scene()->addChild(hud_.get(), 1);
    // The HUD enters the running scene here, which the check below confirms.
    harness_->frame();
    EXPECT_TRUE(hud_->isRunning());
    return hud_.get();
  }
  // Takes a player of either side: the HUD lists those with the own player's team 1, and another
  // team serves as the counterexample.
  void addTeammate(int64_t id, int16_t team) {
    BattlePlayer other;
    other.setPlayerId(id);
    other.setTeam(team);
    logic_.addPlayer(other);
  }
  // Searches below the current HUD, so it needs open() first, and gives null when no node has the
  // name.
  engine::Node* find(const std::string& name) const { return testsupport::find(hud_.get(), name); }
  template <typename T>
  T* find(const std::string& name) const {
    return testsupport::find<T>(hud_.get(), name);
  }

  std::unique_ptr<testsupport::ScreenHarness> harness_;
  // Outlives the HUD, which TearDown drops first. The HUD's player points here through setLogic.
  BattleLogic logic_;
  BattlePlayer own_;
  engine::RefPtr<BattleUI> hud_;
};

TEST_F(BattleUILayoutTest, OnA2560WindowTheHudIs1920WideAtX320AndEveryNamedNodeIsFound) {
  BattleUI* hud = open(2560);
  EXPECT_EQ(hud->getContentSize(), engine::Size(1920, 960));
  // The HUD stops at 1920 wide and is centred: (2560 - 1920) / 2 = 320.
  EXPECT_EQ(hud->getPosition(), engine::Vec2(320, 0));
  for (const char* name : {"guide_battle_free", "guide_battle_home", "guide_battle_exit", "guide_battle_tabSoldier",
                           "guide_battle_tabBuilding", "battle_player_info_node", "guide_ico_population",
                           "guide_label_population", "battleUI_leftTopNode", "guide_battle_selectOrCancel"}) {
    EXPECT_NE(find(name), nullptr) << name;
  }
  EXPECT_TRUE(testsupport::isShown(find("guide_battle_home")));
  EXPECT_FALSE(testsupport::isShown(find("guide_battle_exit")));
  // Every module node carries its tag, in the order the scenes rely on.
  std::vector<int> tags;
  for (engine::Node* module : hud->getModules()) tags.push_back(module->getTag());
  // The list is not sorted by tag: 5 stands before 4, and 0 comes after 7.
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 5, 4, 6, 7, 0, 8}));
  EXPECT_EQ(find("battle_player_info_node")->getPosition(), engine::Vec2(960, 960));
  // Measured from the HUD's right edge, not the window's: 1920 - 103 = 1817.
  EXPECT_EQ(find("guide_battle_home")->getPosition(), engine::Vec2(1920 - 103, 488));
  // No teammates: the top-left bar is 305 long and its background 585.
  EXPECT_EQ(find("battleUI_leftTopNode")->getContentSize().width, 305.0f);
  EXPECT_EQ(find<engine::NineSliceSprite>("battleUI_leftTopBg")->getPreferredSize().width, 585.0f);
}

TEST_F(BattleUILayoutTest, TwoTeammatesLengthenTheTopLeftBarAndTheTabsAreRadios) {
  addTeammate(12, 1);
  addTeammate(13, 2);
  addTeammate(14, 1);
  BattleUI* hud = open(1704);
  EXPECT_EQ(hud->getPosition(), engine::Vec2(0, 0));
  // Players 12 and 14 share team 1 with the own player; 13 is on team 2 and gets no label.
  EXPECT_EQ(hud->getTeammateLabels().size(), 2u);
  // Two labels add 2 x 58 to the bare 305, giving 421. The background stays 280 longer than the
  // bar: 421 + 280 = 701.
  EXPECT_EQ(find("battleUI_leftTopNode")->getContentSize().width, 421.0f);
  EXPECT_EQ(find<engine::NineSliceSprite>("battleUI_leftTopBg")->getPreferredSize().width, 701.0f);
  auto* soldiers = find<MenuItemRadio>("guide_battle_tabSoldier");
  auto* buildings = find<MenuItemRadio>("guide_battle_tabBuilding");
  ASSERT_NE(soldiers, nullptr);
  ASSERT_NE(buildings, nullptr);
  // Buildings first, then soldiers, so the soldiers tab has to win the tick back rather than just
  // keep one it had from the start.
  testsupport::tap(buildings);
  testsupport::tap(soldiers);
  EXPECT_TRUE(soldiers->isChecked());
  EXPECT_FALSE(buildings->isChecked());
}

TEST_F(BattleUILayoutTest, TheOpeningShowsTheBannerAnnouncesTheStartAndKeepsHiddenModulesHidden) {
  BattleUI* hud = open(1704);
  // These wishes are given before the opening, which brings modules in and must still leave these
  // three hidden.
  hud->showFunctionalModule({{kBattleUIMiniMapSide, false}, {kBattleUISoldierPanel, false}, {kBattleUITopLeft, false}});
  int started = 0;
  // The callback writes to a local of this test, so the listener is removed again before the test
  // ends.
  engine::EventListenerCustom* listener = harness_->director().getEventDispatcher()->addCustomEventListener(
      BattleUI::kStartEvent, [&started](engine::CustomEvent*) { ++started; });
  // The resting height, read before the opening moves the mini map away; the table below tests for
  // the return to it.
  const float miniMapY = hud->getModule(kBattleUIMiniMap)->getPositionY();
  // The map id ends the text key: 1001 selects "BattleMapWelcome1001", which becomes the banner's
  // text.
  logic_.setMapDataId(1001);
  LanguageManager::instance(true)->loadPackText("BattleMapWelcome1001,Welcome to the twin rivers,\n");
  hud->gameStartAni();
  EXPECT_NE(find("battle_start_cover"), nullptr);
  EXPECT_EQ(find<engine::Label>("battle_start_banner_text")->getString(), "Welcome to the twin rivers");
  struct Moment {
    double at;
    bool banner;
    int started;
    bool miniMapHome;
    bool playerInfo;
  };
  // The rows bracket each change closely. The banner opens between 1.9 and 2.25 s and is gone by
  // 4.35 s, the start event comes by 4.45 s, the player info is there by 8.25 s, and the mini map
  // is home by 8.35 s.
  const Moment moments[] = {{1.9, false, 0, false, false}, {2.25, true, 0, false, false},
                            {4.15, true, 0, false, false}, {4.35, false, 0, false, false},
                            {4.45, false, 1, false, false}, {8.25, false, 1, false, true},
                            {8.35, false, 1, true, true}};
  double now = 0.0;
  for (const Moment& m : moments) {
    // The times in the table are absolute, so the clock moves by the difference: 1.9 s first, then
    // 0.35 s.
    harness_->step(m.at - now);
    now = m.at;
    engine::Node* banner = find("battle_start_banner");
    // A banner that is missing and one still folded flat both count as not shown.
    EXPECT_EQ(banner != nullptr && banner->getScaleY() > 0.5f, m.banner) << m.at;
    EXPECT_EQ(started, m.started) << m.at;
    EXPECT_EQ(hud->getModule(kBattleUIMiniMap)->getPositionY() == miniMapY, m.miniMapHome) << m.at;
    EXPECT_EQ(hud->getModule(kBattleUIPlayerInfo)->isVisible(), m.playerInfo) << m.at;
  }
  EXPECT_EQ(find("battle_start_cover"), nullptr);
  EXPECT_FALSE(hud->getModule(kBattleUITopLeft)->isVisible());
  EXPECT_FALSE(hud->getModule(kBattleUIMiniMapSide)->isVisible());
  EXPECT_FALSE(hud->getModule(kBattleUISoldierPanel)->isVisible());
  EXPECT_TRUE(hud->getModule(kBattleUIShortcut)->isVisible());
  // Five more seconds would reveal a second start event.
  harness_->step(5.0);
  EXPECT_EQ(started, 1);
  harness_->director().getEventDispatcher()->removeEventListener(listener);
}

// The tutorial's answer to "is a tutorial running".
class Guiding : public BattleGuides {
 public:
  bool getIsGuiding() const override { return true; }
};

TEST_F(BattleUILayoutTest, WithoutTheCoverOrInATutorialTheOpeningChangesAsAsked) {
  BattleUI* hud = open(1704);
  // Switches off the cover alone; the banner still comes.
  hud->setNeedMark(false);
  hud->gameStartAni();
  EXPECT_EQ(find("battle_start_cover"), nullptr);
  EXPECT_NE(find("battle_start_banner"), nullptr);
  // open() puts a second HUD in the scene, so the first has to leave before that.
  hud_->removeFromParent();
  hud_.reset();

  Guiding guiding;
  // The installed pointer refers to a local object. It is taken back at the end of the test, and
  // the checks in between are EXPECTs, which do not return early.
  BattleGuides::install(&guiding);
  hud = open(1704);
  hud->showFunctionalModule({{kBattleUITopLeft, false}});
  int started = 0;
  engine::EventListenerCustom* listener = harness_->director().getEventDispatcher()->addCustomEventListener(
      BattleUI::kStartEvent, [&started](engine::CustomEvent*) { ++started; });
  const float miniMapY = hud->getModule(kBattleUIMiniMap)->getPositionY();
  hud->gameStartAni();
  EXPECT_EQ(find("battle_start_banner"), nullptr);
  EXPECT_EQ(find("battle_start_cover"), nullptr) << "the tutorial form draws no cover";
  harness_->step(0.5);
  EXPECT_TRUE(hud->getModule(kBattleUITopLeft)->isVisible()) << "the tutorial form ignores the visibility wishes";
  EXPECT_FALSE(hud->getModule(kBattleUIPlayerInfo)->isVisible());
  // 3.7 s into the opening, well before the 8.25 s at which the ordinary form is seen with its
  // player info.
  harness_->step(3.2);
  EXPECT_TRUE(hud->getModule(kBattleUIPlayerInfo)->isVisible());
  EXPECT_EQ(hud->getModule(kBattleUIMiniMap)->getPositionY(), miniMapY);
  // 9.7 s in total, far past the 4.45 s by which the ordinary opening has sent its start event.
  // The tutorial form sends none.
  harness_->step(6.0);
  EXPECT_EQ(started, 0);
  BattleGuides::install(nullptr);
  harness_->director().getEventDispatcher()->removeEventListener(listener);
}

}  // namespace

namespace {

using namespace scenetest;

// The product's HUD in a live battle on the loopback battle server.
class BattleUILiveTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
  }
  void TearDown() override {
    // The hook may hold references to locals of the finished test, so it goes before the base
    // teardown can run another frame.
    afterFrame = nullptr;
    ClientInfo::instance(true)->setNetworkStatus(0, false);
    LiveSceneFixture::TearDown();
  }
  // Connects with the own player's gold, plays past the start and the opening.
  void play(const std::vector<StartUnit>& units, int gold) {
    // Changes the start message before the battle begins. Entry 0 is the own player, whose gold
    // the tests read back.
    editStart = [gold](BattleStartMessage& start) { start.players[0].gold = gold; };
    connect(units);
    // A failed ASSERT inside connect() returns from connect() alone, so the failure has to be
    // asked for here before the battle is advanced.
    if (HasFatalFailure()) return;
    advanceBattleTo(1000);
  }
  // Null when the scene's HUD is of another class, which the tests assert against before using it.
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  int64_t sinceLastTick() const {
    return TimeUtils::millsecond() - scene->getBattleNetwork()->getLastFpsEndMs();
  }
};

TEST_F(BattleUILiveTest, LatencyFollowsTheTimeSinceTheLastFrameTickAndTheNetworkKind) {
  play(defaultUnits(), 5000);
  ASSERT_NE(battleUI(), nullptr);
  struct Case {
    const char* name;
    int kind;
    int64_t sinceTick;
    const char* text;
    int level;
    const char* icon;
  };
  // The shown latency is the time since the tick less 300 ms: 700 gives 400ms and 380 gives 80ms,
  // while 250 would be negative and shows as 10ms. Kinds 1 and 2 use the wifi pictures and 4 the
  // mobile ones. An unknown kind shows ">1s" at level 3 whatever the time was.
  const Case cases[] = {
      {"wifi, 250 ms", 1, 250, "10ms", 1, "battleUI/leftTop/wifi_1.png"},
      {"wifi, 700 ms", 2, 700, "400ms", 3, "battleUI/leftTop/wifi_3.png"},
      {"mobile, 380 ms", 4, 380, "80ms", 2, "battleUI/leftTop/net_2.png"},
      {"unknown kind 7", 7, 250, ">1s", 3, "battleUI/leftTop/wifi_3.png"},
  };
  for (const Case& c : cases) {
    liveFrame();
    ClientInfo::instance(true)->setNetworkStatus(c.kind, false);
    // Adds just what is missing to the wanted gap: if 20 ms have passed since the tick, a row of
    // 250 moves the clock by 230.
    harness->clock().advanceMilliseconds(c.sinceTick - sinceLastTick());
    // The network change event of the device, read with the new kind.
    ClientInfo::instance(true)->networkChange();
    EXPECT_EQ(battleUI()->getLatencyLabel()->getString(), c.text) << c.name;
    EXPECT_EQ(battleUI()->getLatencyLevel(), c.level) << c.name;
    EXPECT_EQ(battleUI()->getNetworkIconFrame(), c.icon) << c.name;
  }
}

TEST_F(BattleUILiveTest, MoneyPopulationAndClockFollowTheBattleAndTheRefineryPlaysItsStartPictures) {
  bool startPicturesSeen = false;
  // The start pictures are gone again by the time the test looks, so a hook after the frames has
  // to catch them. It is set before play() so that the first frames are covered.
  afterFrame = [this, &startPicturesSeen] {
    auto* refinery = dynamic_cast<MineralFactory*>(unitOf(kOwn, kRefinery));
    if (refinery != nullptr && refinery->getStartSprite() != nullptr && !refinery->getMainSprite()->isVisible()) {
      startPicturesSeen = true;
    }
  };
  play(defaultUnits(), 5000);
  BattleUI* hud = battleUI();
  ASSERT_NE(hud, nullptr);
  // Qualified because the fixture's own play(units, gold) hides the base's play(seconds).
  LiveSceneFixture::play(10.0);
  BattlePlayer* own = scene->getBattleLogic()->getPlayer(kOwn);
  // Compared with the player's present values and not with fixed numbers, since the battle goes on
  // changing them.
  EXPECT_EQ(hud->getGoldLabel()->getString(), std::to_string(own->getGold()));
  EXPECT_EQ(hud->getPopulationLabel()->getString(),
            std::to_string(own->getPopulation()) + "/" + std::to_string(own->getPopulationMax()));
  EXPECT_EQ(hud->getClockLabel()->getString(),
            TimeUtils::Util_getHourMinSec(scene->getBattleLogic()->getBattleTime() / 1000, true, false));
  // Without this, a clock that stood still would pass the comparison above.
  EXPECT_NE(hud->getClockLabel()->getString(), "00:00");
  EXPECT_TRUE(startPicturesSeen);
  auto* refinery = dynamic_cast<MineralFactory*>(unitOf(kOwn, kRefinery));
  ASSERT_NE(refinery, nullptr);
  EXPECT_EQ(refinery->getStartSprite(), nullptr);
  EXPECT_TRUE(refinery->getMainSprite()->isVisible());
  EXPECT_TRUE(testsupport::isShown(hud->getModule(kBattleUIShortcut)));
}

TEST_F(BattleUILiveTest, ARefineryWithoutHarvestersOffersToGiveUpBelow50Gold) {
  struct Case {
    const char* name;
    int gold;
    bool home;
  };
  // Both sides of the limit: 30 offers to give up, while exactly 50 still offers the way home.
  const Case cases[] = {{"30 gold", 30, false}, {"50 gold", 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The own side has a refinery and no harvester, which is the case the rule is about.
    play({{kOwn, kRefinery, 52.0f, 60.0f}, {kEnemy, kBarrack, 70.0f, 40.0f}}, c.gold);
    BattleUI* hud = battleUI();
    ASSERT_NE(hud, nullptr);
    LiveSceneFixture::play(3.2);
    EXPECT_EQ(hud->getHomeItem()->isVisible(), c.home);
    EXPECT_EQ(hud->getGiveUpItem()->isVisible(), !c.home);
    // A fresh battle for the next row.
    driver.reset();
    // A new scene and one frame make the director let go of the battle scene before this test
    // drops its own reference. The unit manager is cleared last, when scene and server are gone.
    SceneBase::create()->enter();
    frame();
    scene.reset();
    server.reset();
    Singleton<BattleUnitManager>::singletonClearFunc();
  }
}

}  // namespace

namespace {

TEST_F(BattleUILiveTest, TheLoadItemShowsForAnOwnSoldierWhenTheArmyHasATransportPlane) {
  std::vector<StartUnit> units = defaultUnits();
  // The transport plane is what makes the load item possible here; the rows then vary the
  // selection alone.
  units.push_back({kOwn, kTransportPlane, 48.0f, 62.0f});
  play(units, 5000);
  BattleUI* hud = battleUI();
  ASSERT_NE(hud, nullptr);
  LiveSceneFixture::play(1.0);
  struct Case {
    const char* name;
    std::vector<Unit*> selected;
    bool shown;
  };
  const Case cases[] = {
      {"an own soldier", {unitOf(kOwn, kRifleman)}, true},
      {"an enemy soldier", {unitOf(kEnemy, kRifleman)}, false},
      {"an own building first", {unitOf(kOwn, kBarrack)}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    for (Unit* unit : c.selected) ASSERT_NE(unit, nullptr) << c.name;
    // Ticked anew for each row, so that a row with a hidden item proves the HUD took the tick
    // away.
    hud->setLoadOn(true);
    // The selection as the scene's touches make it, announced to the HUD.
    LiveSceneFixture::units().unSelectAllUnits();
    LiveSceneFixture::units().setSelectUnits(c.selected, 1);
    EXPECT_EQ(hud->getLoadItem()->isVisible(), c.shown) << c.name;
    EXPECT_EQ(hud->isLoadOn(), c.shown) << c.name << ": a hidden load item is unticked";
  }
}

TEST_F(BattleUILayoutTest, AFinishedResearchShowsItsBannerForAboutTwoSeconds) {
  open(1704);
  int32_t technology = 30001;
  // The event carries the address of the technology id, not the id itself.
  harness_->director().getEventDispatcher()->dispatchCustomEvent(TechnologyResearch::kTechnologyDoneEvent, &technology);
  engine::Node* banner = find("battle_technology_done_banner");
  ASSERT_NE(banner, nullptr);
  // The banner is built hidden at once, is visible by 0.3 s and has been removed by 0.3 + 1.8 =
  // 2.1 s.
  EXPECT_FALSE(banner->isVisible());
  harness_->step(0.3);
  EXPECT_TRUE(banner->isVisible());
  ASSERT_NE(find<engine::Sprite>("battle_technology_done_icon"), nullptr);
  harness_->step(1.8);
  EXPECT_EQ(find("battle_technology_done_banner"), nullptr);
}

}  // namespace

namespace {

// The idle-harvester item counts the own harvesters that stand idle (fight
// status normal or hold), shows only while there is one, and its tap
// selects them; a battle without harvesters hides it.
TEST_F(BattleUILiveTest, IdleHarvestersAreCountedShownAndSelectedByTheirItem) {
  std::vector<StartUnit> start = defaultUnits();
  // The default units already hold one own harvester, so this one brings the expected count to 2.
  start.push_back({kOwn, kHarvester, 48.0f, 64.0f});
  start.push_back({kEnemy, kHarvester, 62.0f, 40.0f});  // the enemy's are not counted
  play(start, 5000);
  BattleUI* hud = battleUI();
  ASSERT_NE(hud, nullptr);
  LiveSceneFixture::play(10.0);
  engine::Node* item = testsupport::find(hud, "guide_battle_free");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(testsupport::isShown(item));
  // Stays empty if the item has no count label, which then fails the comparison with "2".
  std::string count;
  for (engine::Node* child : item->getChildren()) {
    if (auto* label = dynamic_cast<CharacterNode*>(child)) count = label->getString();
  }
  EXPECT_EQ(count, "2");
  testsupport::tap(item);
  LiveSceneFixture::play(0.4);
  const std::vector<Unit*> selected = units().getSelectedUnits();
  // Compares the order as well: the harvesters come in the order in which unitOf numbers them.
  EXPECT_EQ(selected, (std::vector<Unit*>{unitOf(kOwn, kHarvester, 0), unitOf(kOwn, kHarvester, 1)}));
}

TEST_F(BattleUILiveTest, WithoutHarvestersTheIdleItemIsHidden) {
  // The own side gets a rifleman and a refinery, so there is no harvester that could stand idle.
  play({{kOwn, kRifleman, 42.0f, 58.0f}, {kOwn, kRefinery, 52.0f, 60.0f}, {kEnemy, kBarrack, 70.0f, 40.0f}}, 5000);
  BattleUI* hud = battleUI();
  ASSERT_NE(hud, nullptr);
  LiveSceneFixture::play(10.0);
  EXPECT_FALSE(testsupport::find(hud, "guide_battle_free")->isVisible());
}

// The money count-up, run as the layer's scheduled function: 30 % of the way
// each step (truncated), the rest at once when under 10 short, then it
// unschedules itself with the labels at the player's gold and crystal.
TEST_F(BattleUILiveTest, TheMoneyCountUpClosesInOnTheGoldAndStopsThere) {
  play(defaultUnits(), 5000);
  BattleUI* hud = battleUI();
  ASSERT_NE(hud, nullptr);
  LiveSceneFixture::play(2.0);
  BattlePlayer* own = scene->getBattleLogic()->getPlayer(kOwn);
  const int gold = own->getGold();
  // The figures below are worked out from 5000, so another amount has to stop the test here.
  ASSERT_EQ(gold, 5000);
  hud->schedule(&BattleUI::coinUpdateTime);
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    harness->frame(0.02);
    shown.push_back(hud->getCountedGold());
  }
  // Counted from 0: 30 % of 5000 is 1500, 30 % of the remaining 3500 is 1050, and 30 % of the
  // remaining 2450 is 735.
  EXPECT_EQ(shown, (std::vector<int>{1500, 2550, 3285}));
  EXPECT_EQ(hud->getGoldLabel()->getString(), "3285");
  // About 20 steps cover 5000, three of which are done. The limit of 40 ends the loop even if the
  // function should not unschedule itself.
  for (int i = 0; i < 40 && hud->isScheduled(&BattleUI::coinUpdateTime); ++i) harness->frame(0.02);
  EXPECT_FALSE(hud->isScheduled(&BattleUI::coinUpdateTime));
  EXPECT_EQ(hud->getCountedGold(), gold);
  EXPECT_EQ(hud->getCountedCrystal(), own->getCrystal());
  EXPECT_EQ(hud->getGoldLabel()->getString(), std::to_string(gold));
}

}  // namespace
