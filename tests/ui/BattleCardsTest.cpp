// Building and producing from the HUD, played by touches on the loopback
// battle server: the card panels and what they offer, the orders a card
// press sends and to which building, cancelling, what a card shows, the
// selected-building panel's harvester, set-main and sell buttons, the unit
// information box, the placement preview and the tutorial hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/CharacterNode.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/LiveSceneKit.h"
#include "battle/scene/MapBuildingPlan.h"
#include "battle/unit/Building.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/SoldierMake.h"
#include "battle/unit/TechnologyResearch.h"
#include "engine/label/Label.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "foundation/UnitTypeIds.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "support/NodeTaps.h"
#include "support/PictureFrames.h"
#include "support/ScenarioTables.h"
#include "support/TouchScript.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/BuildingSelectedNode.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/GuideNode.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"
#include "ui/Panels/battleUI/SoldierInfoBox.h"
#include "ui/Panels/battleUI/TipsNode.h"

namespace {

using namespace scenetest;

constexpr int16_t kTesla = 21002;
constexpr int16_t kBug = 21003;
constexpr int16_t kGold = 1101;
constexpr int16_t kCrystal = 1201;
constexpr int16_t kMissileCentre = 12007;
constexpr int16_t kFactory = 11004;

// Texts the tips and the boxes show, in a pack of the test's own.
constexpr const char* kTexts =
    "AddSoldierError2,needs {S0},\nAddSoldierError3,queue full,\nAddSoldierError5,no gold,\n"
    "Unit_Name_11003,Barracks,\nBuildError006,cannot stand here,\nBuildError008,one missile centre,\n"
    "BuildError003,gold short,\nBuildError007,still building,\nBuildTips002,harvester sent,\n"
    "BuildTips003,no free harvester,\nBattleNoMineral,no ore near,\nBuildTips004,Sell the building?,\n"
    "ButtonTitle_Confirm,Yes,\ncommon_cancelBtn,No,\nSoldierInfo_label_1,ground {S0},\n"
    "SoldierInfo_label_2,air {S0},\nSoldierInfo_label_3,hp {S0},\nSoldierInfo_label_4,pop {S0},\n"
    "BuildError001,first {S0},\nUnit_Name_11005,Air Command,\nBuildError002,research {S0},\n"
    "Tech_Name_39999,Armour,\nBuildError004,crystal short,\nAddSoldierError7,build {S0} first,\n"
    "Unit_Name_11007,Lab,\n";

class BattleCardsTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    LanguageManager::instance(true)->loadPackText(kTexts);
    held.emplace();
    // Stand-ins for the art, so that cards and buttons have a size to touch.
    for (const char* frame : {"battleUI/createNode/tabSoldier.png", "battleUI/createNode/tabSoldier2.png",
                              "battleUI/createNode/tabBuilding.png", "battleUI/createNode/tabBuilding2.png"}) {
      testsupport::addFrame(frame, 100, 60);
    }
    testsupport::addFrame("battleUI/createNode/item/bg.png", kCardWidth, kCardHeight);
    testsupport::addFrame("battleUI/createNode/item/delete.png", 40, 40);
    testsupport::addFrame("battleUI/createNode/item/gold.png", 40, 40);
    testsupport::addFrame("battleUI/createNode/item/crystal.png", 40, 40);
    testsupport::addFrame("battleUI/buildingSelected/functionItem/bg.png", 110, 140);
    testsupport::addFrame("battleUI/buildingSelected/functionItem/bg2.png", 110, 140);
    testsupport::addFrame("battleUI/build/ok.png", 80, 80);
    testsupport::addFrame("battleUI/build/close.png", 80, 80);
    testsupport::addFrame("battleUI/build/block.png", 140, 84);
    testsupport::addFrame("battleUI/build/block2.png", 140, 84);
    testsupport::addFrame("battleUI/tips/go.png", 60, 40);
  }
  void TearDown() override {
    afterFrame = nullptr;
    otherClients.clear();
    headless.reset();
    LiveSceneFixture::TearDown();
    held.reset();
  }

  // The own player's chosen unit types and money.
  void choose(const std::vector<int32_t>& types, int gold = 5000, int crystal = 500) {
    editStart = [types, gold, crystal](BattleStartMessage& start) {
      for (size_t i = 0; i < types.size() && i < 10; ++i) start.players[0].choices[i].unitType = types[i];
      start.players[0].gold = gold;
      start.players[0].crystal = crystal;
    };
  }
  void open(const std::vector<StartUnit>& units = defaultUnits()) {
    connect(units);
    if (HasFatalFailure()) return;
    playPastTheOpening();
    ASSERT_NE(battleUI(), nullptr);
  }
  // With a second client that sees the same battle without a scene.
  void openWithSecondClient(const std::vector<StartUnit>& units = defaultUnits()) {
    beforeStart = [this] { headless = std::make_unique<HeadlessClient>(*server); };
    otherClients.push_back({kEnemy, &headless});
    afterFrame = [this] {
      if (headless != nullptr) headless->runFrames();
    };
    connect(units, {kOwn, kEnemy});
    if (HasFatalFailure()) return;
    playPastTheOpening();
    ASSERT_NE(battleUI(), nullptr);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  BattlePlayer* own() const { return scene->getBattleLogic()->getSelf(); }
  void tapNamed(const std::string& name) {
    ASSERT_TRUE(testsupport::tap(testsupport::find(battleUI(), name))) << name;
    LiveSceneFixture::play(0.2);
  }
  static std::vector<MenuItemBattleCard*> cardsOf(UIMenu* menu) {
    std::vector<MenuItemBattleCard*> cards;
    if (menu == nullptr) return cards;
    for (engine::Node* child : menu->getChildren()) {
      if (auto* card = dynamic_cast<MenuItemBattleCard*>(child)) cards.push_back(card);
    }
    return cards;
  }
  static std::vector<int> idsOf(const std::vector<MenuItemBattleCard*>& cards) {
    std::vector<int> ids;
    for (const MenuItemBattleCard* card : cards) ids.push_back(card->getCardID());
    return ids;
  }
  std::vector<MenuItemBattleCard*> soldierCards() {
    tapNamed("guide_battle_tabSoldier");
    return cardsOf(battleUI()->getSoldierCardPanel()->getMenu());
  }
  std::vector<MenuItemBattleCard*> buildingCards() {
    tapNamed("guide_battle_tabBuilding");
    return cardsOf(battleUI()->getBuildingCardPanel()->getMenu());
  }
  MenuItemBattleCard* cardOf(const std::vector<MenuItemBattleCard*>& cards, int id) const {
    for (MenuItemBattleCard* card : cards) {
      if (card->getCardID() == id) return card;
    }
    return nullptr;
  }
  // The selected-building panel's cards once the building is tapped on the map.
  std::vector<MenuItemBattleCard*> panelCardsOf(Unit* building) {
    driver->tapUnit(building);
    driver->settle();
    return cardsOf(battleUI()->getBuildingSelectedNode()->getMenu());
  }
  static void pressCard(engine::Node* card) { ASSERT_TRUE(testsupport::tap(card)); }
  // The texts of the battle tips on screen, oldest first.
  static std::vector<std::string> tips() {
    std::vector<std::string> texts;
    if (BattleTips* stack = BattleTips::existingInstance()) {
      for (const TipsNode* tip : stack->getTips()) {
        const std::vector<std::string> labels = testsupport::labelTexts(tip);
        texts.push_back(labels.empty() ? std::string() : labels.front());
      }
    }
    return texts;
  }
  static int32_t buildingOf70105(const std::vector<uint8_t>& request) {
    int32_t id = 0;
    if (request.size() == 10) std::memcpy(&id, request.data() + 6, 4);
    return id;
  }
  bool playUntil(const std::function<bool()>& done, double seconds) {
    for (double left = seconds; left > 0.0 && !done(); left -= 0.1) LiveSceneFixture::play(0.1);
    return done();
  }
  // The n-th ore field of a type (0 first), in the unit list's order.
  Unit* fieldOf(int32_t type, int n = 0) const {
    for (LogicUnit* listed : scene->getBattleLogic()->getUnits()) {
      Unit* unit = Unit::fromLogic(listed);
      if (unit != nullptr && unit->getType() == type && n-- == 0) return unit;
    }
    return nullptr;
  }
  static CFGUnit& row(int id) { return *const_cast<CFGUnit*>(CFGUnit::getConfig(id)); }

  static constexpr int kCardWidth = 130;
  static constexpr int kCardHeight = 150;
  std::optional<testsupport::HeldTables<CFGUnit, CFGTechnology, CFGTechnologyEffect, CFGBullet>> held;
  std::unique_ptr<HeadlessClient> headless;
};

// --- The card panels ----------------------------------------------------------

TEST_F(BattleCardsTest, ThePanelsOfferWhatTheBaseAllowsAndABarrackSoldierBeforeAnyBarrack) {
  row(21020).needType = -1;  // never offered
  choose({kRifleman, 21020, kGrizzly});
  // No barrack and no vehicle factory; a missile centre already stands.
  open({{kOwn, kRefinery, 52.0f, 60.0f},
        {kOwn, kHarvester, 44.0f, 64.0f},
        {kOwn, kMissileCentre, 40.0f, 50.0f},
        {kEnemy, kRifleman, 59.0f, 41.0f}});
  ASSERT_FALSE(HasFatalFailure());

  const std::vector<int> soldiers = idsOf(soldierCards());
  EXPECT_EQ(soldiers, std::vector<int>{kRifleman}) << "kind -1 never, a factory soldier without a factory not";
  const std::vector<int> buildings = idsOf(buildingCards());
  const auto offered = [&buildings](int id) { return std::find(buildings.begin(), buildings.end(), id) != buildings.end(); };
  EXPECT_TRUE(offered(kBarrack));
  EXPECT_TRUE(offered(kRefinery));
  EXPECT_FALSE(offered(kFactory)) << "its prerequisite, a finished barrack, is missing";
  EXPECT_FALSE(offered(kMissileCentre)) << "the player has one";

  // The rifleman's card with no barrack standing: the code-2 tip, nothing sent.
  MenuItemBattleCard* rifleman = cardOf(soldierCards(), kRifleman);
  ASSERT_NE(rifleman, nullptr);
  EXPECT_TRUE(rifleman->isGray());
  requests.clear();
  pressCard(rifleman);
  liveFrame();
  EXPECT_TRUE(requests.empty());
  ASSERT_FALSE(tips().empty());
  EXPECT_EQ(tips().back(), "needs Barracks");
}

TEST_F(BattleCardsTest, SevenCardsMakeTwoRowsTheSecondTenPointsLeftAndThePanelSixCardsAndTenWide) {
  choose({kRifleman, kTesla, kBug, 21004, 21005, 21006, 21020});
  open();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<MenuItemBattleCard*> cards = soldierCards();
  ASSERT_EQ(cards.size(), 7u);
  const float w = kCardWidth;
  const float h = kCardHeight;
  EXPECT_EQ(cards[5]->getPosition(), engine::Vec2(5 * w + w / 2, h / 2)) << "the sixth ends the first row";
  EXPECT_EQ(cards[6]->getPosition(), engine::Vec2(w / 2 - 10, h + 10 + h / 2));
  EXPECT_EQ(battleUI()->getSoldierCardPanel()->getContentSize().width, 6 * w + 10 + 40);
  // Each soldier card has its delete button, hidden while nothing is queued.
  for (const MenuItemBattleCard* card : cards) {
    ASSERT_NE(card->getItemDelete(), nullptr);
    EXPECT_FALSE(card->getItemDelete()->isVisible());
  }
}

// --- Orders ---------------------------------------------------------------------

class BattleCardOrdersTest : public BattleCardsTest {
 protected:
  void SetUp() override {
    BattleCardsTest::SetUp();
    testsupport::trainedAt(row(kRifleman), kBarrack, 60000, 10, 0, 1);
    testsupport::trainedAt(row(kTesla), kBarrack, 60000, 10, 5, 1);
    row(kTesla).needType = 0;
  }
  std::vector<StartUnit> twoBarracks() const {
    std::vector<StartUnit> units = defaultUnits();
    units.push_back({kOwn, kBarrack, 34.0f, 46.0f});
    return units;
  }
};

TEST_F(BattleCardOrdersTest, TwoIdleBarracksTakeSuccessivePressesInTurn) {
  choose({kRifleman});
  open(twoBarracks());
  ASSERT_FALSE(HasFatalFailure());
  const int32_t first = unitOf(kOwn, kBarrack, 0)->getUnitId();
  const int32_t second = unitOf(kOwn, kBarrack, 1)->getUnitId();
  MenuItemBattleCard* card = cardOf(soldierCards(), kRifleman);
  ASSERT_NE(card, nullptr);
  requests.clear();
  // Three presses before any echo: each raises the chosen barrack's ordered count.
  for (int i = 0; i < 3; ++i) pressCard(card);
  const std::vector<std::vector<uint8_t>> sent = requestsOf(kReqProduce);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], battleorders::encodeProduce(false, kRifleman, first));
  EXPECT_EQ(buildingOf70105(sent[1]), second);
  EXPECT_EQ(buildingOf70105(sent[2]), first);
  // The echoes take the ordered counts back and queue the units.
  ASSERT_TRUE(playUntil([&] { return dynamic_cast<SoldierMake*>(unitOf(kOwn, kBarrack, 0)->asProducer())->getMakingSoldierNum() == 2; }, 5.0));
  EXPECT_EQ(dynamic_cast<SoldierMake*>(unitOf(kOwn, kBarrack, 0)->asProducer())->getFutureMakeNum(), 0);
  EXPECT_EQ(dynamic_cast<SoldierMake*>(unitOf(kOwn, kBarrack, 1)->asProducer())->getMakingSoldierNum(), 1);
}

TEST_F(BattleCardOrdersTest, TheSelectedBarrackTakesEveryPressAndItsFullQueueShowsTheTip) {
  choose({kRifleman}, 5000);
  open(twoBarracks());
  ASSERT_FALSE(HasFatalFailure());
  Unit* selectedBarrack = unitOf(kOwn, kBarrack, 1);
  MenuItemBattleCard* card = cardOf(panelCardsOf(selectedBarrack), kRifleman);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getProducer(), selectedBarrack);
  requests.clear();
  for (int i = 0; i < SoldierMake::kQueueSize; ++i) pressCard(card);
  for (const std::vector<uint8_t>& sent : requestsOf(kReqProduce)) {
    EXPECT_EQ(buildingOf70105(sent), selectedBarrack->getUnitId());
  }
  ASSERT_EQ(requestsOf(kReqProduce).size(), 8u);
  auto* queue = dynamic_cast<SoldierMake*>(selectedBarrack->asProducer());
  ASSERT_TRUE(playUntil([queue] { return queue->getMakingSoldierNum() == 8; }, 5.0));
  requests.clear();
  pressCard(card);
  EXPECT_TRUE(requests.empty()) << "the other barrack could take it, but the selected one decides";
  ASSERT_FALSE(tips().empty());
  EXPECT_EQ(tips().back(), "queue full");
}

TEST_F(BattleCardOrdersTest, AGoldShortageAtTheFirstBarrackEndsTheScanWithTheGoldTip) {
  choose({kRifleman}, 5);
  open(twoBarracks());
  ASSERT_FALSE(HasFatalFailure());
  MenuItemBattleCard* card = cardOf(soldierCards(), kRifleman);
  ASSERT_NE(card, nullptr);
  requests.clear();
  pressCard(card);
  EXPECT_TRUE(requests.empty());
  ASSERT_FALSE(tips().empty());
  EXPECT_EQ(tips().back(), "no gold");
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(dynamic_cast<SoldierMake*>(unitOf(kOwn, kBarrack, n)->asProducer())->getFutureMakeNum(), 0);
  }
}

TEST_F(BattleCardOrdersTest, ACancelTakesTheEntryWithTheMostTimeLeftAndPlaysARefundPerCostShown) {
  choose({kRifleman, kTesla});
  open(twoBarracks());
  ASSERT_FALSE(HasFatalFailure());
  Unit* first = unitOf(kOwn, kBarrack, 0);
  Unit* second = unitOf(kOwn, kBarrack, 1);
  // The first barrack makes a rifleman; the second a tesla, with a rifleman
  // waiting behind it (each order through the barrack's own panel).
  pressCard(cardOf(panelCardsOf(first), kRifleman));
  const std::vector<MenuItemBattleCard*> atSecond = panelCardsOf(second);
  pressCard(cardOf(atSecond, kTesla));
  pressCard(cardOf(atSecond, kRifleman));
  auto* secondQueue = dynamic_cast<SoldierMake*>(second->asProducer());
  ASSERT_TRUE(playUntil([secondQueue] { return secondQueue->getMakingSoldierNum() == 2; }, 5.0));
  play(1.0);

  MenuItemBattleCard* rifleman = cardOf(soldierCards(), kRifleman);
  ASSERT_NE(rifleman, nullptr);
  play(0.3);
  ASSERT_TRUE(testsupport::isShown(rifleman->getItemDelete())) << "the delete button shows with the progress";
  requests.clear();
  ASSERT_TRUE(testsupport::tap(rifleman->getItemDelete()));
  ASSERT_EQ(requestsOf(kReqProduceCancel).size(), 1u);
  EXPECT_EQ(requestsOf(kReqProduceCancel)[0], battleorders::encodeProduce(true, kRifleman, second->getUnitId()))
      << "the waiting rifleman has the most time left";
  EXPECT_EQ(testsupport::findAll(battleUI(), "battle_coin_return").size(), 1u) << "the rifleman costs gold only";

  MenuItemBattleCard* tesla = cardOf(soldierCards(), kTesla);
  ASSERT_NE(tesla, nullptr);
  play(0.3);
  requests.clear();
  ASSERT_TRUE(testsupport::tap(tesla->getItemDelete()));
  EXPECT_EQ(requestsOf(kReqProduceCancel), (std::vector<std::vector<uint8_t>>{
                                                  battleorders::encodeProduce(true, kTesla, second->getUnitId())}));
  EXPECT_EQ(testsupport::findAll(battleUI(), "battle_coin_return").size(), 2u) << "gold and crystal come back";
}


// --- What a card shows ----------------------------------------------------------------

TEST_F(BattleCardOrdersTest, CostsStartAtTheCostNodeAndAGoldCostPutsThreePointsBeforeTheCrystal) {
  testsupport::trainedAt(row(kBug), kBarrack, 60000, 0, 50, 1);
  row(kBug).needType = 0;
  choose({kTesla, kBug});
  open();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<MenuItemBattleCard*> cards = soldierCards();
  struct Row {
    const char* name;
    int id;
    bool gold;
    float crystalIconX;  // the coin pictures are 40 points, scaled to 20
  };
  const Row rows[] = {
      {"crystal only: first", kBug, false, 10.0f + 1.0f},
      {"gold 10 and crystal 5", kTesla, true, -1.0f},
  };
  for (const Row& r : rows) {
    MenuItemBattleCard* card = cardOf(cards, r.id);
    ASSERT_NE(card, nullptr) << r.name;
    EXPECT_EQ(card->needCoinOrCrystal(true), r.gold) << r.name;
    EXPECT_TRUE(card->needCoinOrCrystal(false)) << r.name;
    float expected = r.crystalIconX;
    if (r.gold) expected = 20.0f + card->getGoldLabel()->getContentSize().width + 1.0f + 3.0f + 10.0f + 1.0f;
    EXPECT_EQ(card->getCrystalIcon()->getPositionX(), expected) << r.name;
    EXPECT_EQ(card->getCrystalLabel()->getPositionX(), expected + 10.0f + 5.0f) << r.name;
  }
}

TEST_F(BattleCardOrdersTest, AQueueShowsItsCountProgressAndSecondsAndAPanelCardOnlyItsBuildings) {
  testsupport::trainedAt(row(kRifleman), kBarrack, 10000, 10, 0, 0);
  choose({kRifleman});
  open({{kOwn, kBarrack, 34.0f, 54.0f}, {kOwn, kBarrack, 34.0f, 46.0f}, {kOwn, kRefinery, 52.0f, 60.0f},
        {kEnemy, kRifleman, 59.0f, 41.0f}, {kEnemy, kBarrack, 70.0f, 40.0f}});
  ASSERT_FALSE(HasFatalFailure());
  Unit* first = unitOf(kOwn, kBarrack, 0);
  Unit* second = unitOf(kOwn, kBarrack, 1);
  pressCard(cardOf(panelCardsOf(second), kRifleman));
  MenuItemBattleCard* atFirst = cardOf(panelCardsOf(first), kRifleman);
  for (int i = 0; i < 3; ++i) pressCard(atFirst);
  auto* queue = dynamic_cast<SoldierMake*>(first->asProducer());
  ASSERT_TRUE(playUntil([queue] { return !queue->getQueue().empty() && queue->getQueue().front().remainingMs <= 2600; }, 15.0))
      << queue->getQueue().size() << " queued, " << dynamic_cast<SoldierMake*>(second->asProducer())->getQueue().size() << " at the second, " << own()->getGold() << " gold, " << requestsOf(kReqProduce).size() << " sent, front "
      << (queue->getQueue().empty() ? -1 : queue->getQueue().front().remainingMs);
  ASSERT_EQ(queue->getQueue().front().remainingMs, 2600) << "the countdown goes by think ticks";

  atFirst->updateProgress();
  EXPECT_EQ(atFirst->getCountLabel()->getString(), "x3") << "only this barrack's queue";
  EXPECT_FLOAT_EQ(atFirst->getProgressTimer()->getPercentage(), 74.0f);
  EXPECT_EQ(atFirst->getProgressLabel()->getString(), "3");
  EXPECT_TRUE(atFirst->getProgressTimer()->isVisible());

  MenuItemBattleCard* everywhere = cardOf(soldierCards(), kRifleman);
  ASSERT_NE(everywhere, nullptr);
  everywhere->updateProgress();
  EXPECT_EQ(everywhere->getCountLabel()->getString(), "x4") << "the soldier panel counts every barrack";
}

TEST_F(BattleCardsTest, ABuildingCardDraggedFartherThan150PointsPlacesTheBuildingAndTheReleaseBuildsThere) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  struct Row {
    const char* name;
    float distance;
    bool places;
  };
  const Row rows[] = {{"150 points: nothing", 150.0f, false}, {"151 points: the preview", 151.0f, true}};
  for (const Row& r : rows) {
    MenuItemBattleCard* card = cardOf(buildingCards(), kBarrack);
    ASSERT_NE(card, nullptr) << r.name;
    // Distances in the card's own points (a pressed card shrinks a little).
    const engine::Vec2 middle(card->getContentSize().width / 2.0f, card->getContentSize().height / 2.0f);
    const engine::Vec2 centre = card->convertToWorldSpace(middle);
    touches().touchBegan(1, centre);
    touches().touchMoved(1, card->convertToWorldSpace(middle + engine::Vec2(0.0f, 20.0f)));
    touches().touchMoved(1, card->convertToWorldSpace(middle + engine::Vec2(0.0f, r.distance)));
    EXPECT_EQ(scene->getBuildingPlan()->getUnitType(), r.places ? kBarrack : 0) << r.name;
    EXPECT_EQ(battleUI()->getBuildingCardPanel()->getState(), r.places ? CreateNode::kHidden : CreateNode::kOpen)
        << r.name;
    EXPECT_EQ(card->isPlacing(), r.places) << r.name;
    touches().touchCancelled(1);
    scene->openOrCloseBuildingPlan(0);
    liveFrame();
  }

  // Dragged onto free ground and let go there: one build order for the tile
  // the preview stands on. The free spot is the one a tap on the card finds.
  MenuItemBattleCard* card = cardOf(buildingCards(), kBarrack);
  ASSERT_NE(card, nullptr);
  pressCard(card);
  MapBuildingPlan* shown = scene->getBuildingPlan();
  ASSERT_EQ(shown->getUnitType(), kBarrack);
  ASSERT_TRUE(shown->isValid());
  const engine::Vec2 spot = map().tileToPoint(shown->getAvailablePos() - shown->getAnchorOffset()) + engine::Vec2(0.0f, 21.0f);
  scene->openOrCloseBuildingPlan(0);
  card = cardOf(buildingCards(), kBarrack);
  requests.clear();
  const engine::Vec2 ground = screenOf(spot);
  touches().touchBegan(1, testsupport::worldCentre(card));
  touches().touchMoved(1, testsupport::worldCentre(card) + engine::Vec2(-20.0f, 20.0f));
  touches().touchMoved(1, ground);
  MapBuildingPlan* plan = scene->getBuildingPlan();
  const engine::Vec2 away = card->convertToNodeSpace(ground) - engine::Vec2(card->getContentSize().width / 2.0f, card->getContentSize().height / 2.0f);
  EXPECT_GT(away.x * away.x + away.y * away.y, 150.0f * 150.0f);
  ASSERT_EQ(plan->getUnitType(), kBarrack);
  EXPECT_TRUE(plan->isValid());
  EXPECT_FALSE(plan->areButtonsVisible()) << "over a spot where it may stand the buttons stay hidden";
  const engine::Vec2 tile = plan->getBuildingTile();
  touches().touchEnded(1, ground);
  ASSERT_EQ(requestsOf(kReqBuild).size(), 1u);
  EXPECT_EQ(requestsOf(kReqBuild)[0], battleorders::encodeBuild(kBarrack, tile, 0));
  EXPECT_TRUE(plan->isConfirmed());
}

TEST_F(BattleCardsTest, HoldingASoldierCardShowsTheInformationBoxAndTheReleaseSendsNothing) {
  // Ground damage 10 with a bonus of 2.6, no air weapon; the splash comes
  // from the air bullet of the second type.
  CFGBullet ground = *CFGBullet::getConfig(row(kRifleman).groundBulletId);
  ground.id = 9901;
  ground.damage = 10;
  ground.multipleRange = 0;
  ground.bombRange = 0;
  CFGBullet air = ground;
  air.id = 9902;
  air.bombRange = 2;
  CFGBullet::array.push_back(ground);
  CFGBullet::array.push_back(air);
  row(kRifleman).groundBulletId = 9901;
  row(kRifleman).airBulletId = 0;
  row(kTesla).groundBulletId = 9901;
  row(kTesla).airBulletId = 9902;
  row(kTesla).needType = 0;
  // A researched technology with two effect rows for the rifleman: only the first counts.
  CFGTechnology& technology = testsupport::addTechnology(39901, kBarrack, 1000, 0);
  (void)technology;
  CFGTechnologyEffect first;
  first.technologyId = 39901;
  first.unitType = kRifleman;
  first.hp = 40;
  first.value10 = 3;
  CFGTechnologyEffect second = first;
  second.hp = 500;
  CFGTechnologyEffect::array.push_back(first);
  CFGTechnologyEffect::array.push_back(second);
  editStart = [](BattleStartMessage& start) {
    start.players[0].choices[0].unitType = kRifleman;
    start.players[0].choices[0].percentA = 260;
    start.players[0].choices[1].unitType = kTesla;
  };
  open();
  ASSERT_FALSE(HasFatalFailure());
  own()->techUpgradeSuc(CFGTechnology::getConfig(39901));
  const std::vector<MenuItemBattleCard*> cards = soldierCards();
  SoldierInfoBox* box = battleUI()->getSoldierInfoBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isVisible());
  struct Row {
    const char* name;
    int id;
    std::string line1, line2, add1, add3;
    bool splash;
  };
  const Row rows[] = {
      {"rifleman: 10 + 2.6 is 12, no air weapon", kRifleman, "ground 12", "air -", "+3", "+40", false},
      {"tesla: the air bullet splashes", kTesla, "ground 10", "air 10", "", "", true},
  };
  for (const Row& r : rows) {
    MenuItemBattleCard* card = cardOf(cards, r.id);
    ASSERT_NE(card, nullptr) << r.name;
    requests.clear();
    const engine::Vec2 centre = testsupport::worldCentre(card);
    touches().touchBegan(1, centre);
    play(1.1);
    ASSERT_TRUE(box->isVisible()) << r.name;
    EXPECT_EQ(box->getInfoLabel(1)->getString(), r.line1) << r.name;
    EXPECT_EQ(box->getInfoLabel(2)->getString(), r.line2) << r.name;
    EXPECT_EQ(box->getAddLabel(1)->getString(), r.add1) << r.name;
    EXPECT_EQ(box->getAddLabel(3)->getString(), r.add3) << r.name;
    EXPECT_EQ(box->getSplashMark()->isVisible(), r.splash) << r.name;
    touches().touchEnded(1, centre);
    liveFrame();
    EXPECT_TRUE(requests.empty()) << r.name << ": a long press is no tap";
    EXPECT_FALSE(box->isVisible()) << r.name;
  }
}

// --- The selected-building panel ----------------------------------------------------

TEST_F(BattleCardsTest, FiveCardsAndThreeButtonsStartANewRowAndThreeCardsFillColumnsThreeToFive) {
  for (int id : {21001, 21002, 21003, 21004, 21005}) {
    row(id).needType = 0;
    row(id).buildingType = kBarrack;
  }
  struct Row {
    const char* name;
    std::vector<int32_t> chosen;
    std::vector<engine::Vec2> buttons;  // cells of set main, rally, sell: (column, row)
  };
  const Row rows[] = {
      {"five cards", {kRifleman, kTesla, kBug, 21004, 21005}, {{0, 1}, {1, 1}, {2, 1}}},
      {"three cards", {kRifleman, kTesla, kBug}, {{3, 0}, {4, 0}, {5, 0}}},
  };
  for (const Row& r : rows) {
    choose(r.chosen);
    open();
    ASSERT_FALSE(HasFatalFailure()) << r.name;
    const std::vector<MenuItemBattleCard*> cards = panelCardsOf(unitOf(kOwn, kBarrack));
    ASSERT_EQ(cards.size(), r.chosen.size()) << r.name;
    const std::map<int, MenuItemBase*>& buttons = battleUI()->getBuildingSelectedNode()->getFunctionButtons();
    ASSERT_EQ(buttons.size(), 3u) << r.name;
    int j = 0;
    for (int key : {BuildingSelectedNode::kSetMainKey, BuildingSelectedNode::kRallyKey, BuildingSelectedNode::kSellKey}) {
      const engine::Size size = buttons.at(key)->getContentSize();
      const engine::Vec2 cell = r.buttons[static_cast<size_t>(j++)];
      const float rowIndex = cell.y;
      EXPECT_EQ(buttons.at(key)->getPosition(),
                engine::Vec2(cell.x * size.width + size.width / 2 - 10 * rowIndex, rowIndex * (size.height + 10) + size.height / 2))
          << r.name << " button " << key;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(BattleCardsTest, SetMainSendsItsRequestAndTheSellBoxSendsTheSellOnYesOnly) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  Unit* barrack = unitOf(kOwn, kBarrack);
  panelCardsOf(barrack);
  BuildingSelectedNode* panel = battleUI()->getBuildingSelectedNode();
  ASSERT_TRUE(panel->isOpened());
  requests.clear();
  ASSERT_TRUE(testsupport::tap(panel->getFunctionButtons().at(BuildingSelectedNode::kSetMainKey)));
  EXPECT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeSetMain(barrack->getUnitId())}));
  EXPECT_EQ(requests[0].size(), 8u);

  // The sell button asks first: no sends nothing, yes sends 70114.
  const auto confirmation = [this] { return harness->top<CommonMessageBoxUI>(); };
  requests.clear();
  ASSERT_TRUE(testsupport::tap(panel->getFunctionButtons().at(BuildingSelectedNode::kSellKey)));
  play(0.3);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getContentLabel()->getString(), "Sell the building?");
  ASSERT_TRUE(testsupport::tap(testsupport::find(confirmation(), "m_cancelBtn")));
  play(0.3);
  EXPECT_TRUE(requests.empty());
  ASSERT_TRUE(testsupport::tap(panel->getFunctionButtons().at(BuildingSelectedNode::kSellKey)));
  play(0.3);
  ASSERT_NE(confirmation(), nullptr);
  ASSERT_TRUE(testsupport::tap(testsupport::find(confirmation(), "m_okBtn")));
  EXPECT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeSell(barrack->getUnitId())}));
  // The echo sells it; the panel closes when the building is gone.
  EXPECT_TRUE(playUntil([&] { return !panel->isOpened(); }, 10.0)) << "the panel stayed open";
}

// The echo of 70136 makes the pressed barrack the main one of its type: both
// barracks' units are born there, and its panel ticks the box once it opens
// again for it. Pressing the main one again leaves none, each born at itself.
TEST_F(BattleCardsTest, SetMainsEchoMakesThePressedBuildingTheMainOneOfItsTypeAndASecondPressUndoesIt) {
  choose({kRifleman});
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kOwn, kBarrack, 30.0f, 62.0f});
  open(units);
  ASSERT_FALSE(HasFatalFailure());
  Unit* first = unitOf(kOwn, kBarrack, 0);
  Unit* second = unitOf(kOwn, kBarrack, 1);
  ASSERT_NE(second, nullptr);
  const auto producer = [](Unit* building) { return dynamic_cast<SoldierMake*>(building->asProducer()); };
  const auto setMainBox = [this] {
    const std::map<int, MenuItemBase*>& buttons = battleUI()->getBuildingSelectedNode()->getFunctionButtons();
    const auto found = buttons.find(BuildingSelectedNode::kSetMainKey);
    return found != buttons.end() ? dynamic_cast<MenuItemCheckBox*>(found->second) : nullptr;
  };
  struct Row {
    const char* name;
    Unit* pressed;
    Unit* main;  // null: none
    Unit* firstBornAt;
    Unit* secondBornAt;
  };
  const Row rows[] = {
      {"the second barrack", second, second, second, second},
      {"the first one instead", first, first, first, first},
      {"the main one again", first, nullptr, first, second},
  };
  for (const Row& r : rows) {
    panelCardsOf(r.pressed);
    MenuItemCheckBox* box = setMainBox();
    ASSERT_NE(box, nullptr) << r.name;
    EXPECT_EQ(box->isChecked(), producer(r.pressed)->isMainBuilding()) << r.name;
    requests.clear();
    ASSERT_TRUE(testsupport::tap(box)) << r.name;
    EXPECT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeSetMain(r.pressed->getUnitId())}))
        << r.name;
    ASSERT_TRUE(playUntil([&] { return producer(r.pressed)->isMainBuilding() == (r.main == r.pressed); }, 5.0))
        << r.name << ": the echo was not carried out";
    for (Unit* barrack : {first, second}) {
      EXPECT_EQ(producer(barrack)->isMainBuilding(), barrack == r.main) << r.name;
    }
    EXPECT_EQ(producer(first)->getBuildingBorn(), r.firstBornAt) << r.name;
    EXPECT_EQ(producer(second)->getBuildingBorn(), r.secondBornAt) << r.name;
    // Built again for the other barrack and back, the panel shows the echo.
    panelCardsOf(r.pressed == first ? second : first);
    panelCardsOf(r.pressed);
    ASSERT_NE(setMainBox(), nullptr) << r.name;
    EXPECT_EQ(setMainBox()->isChecked(), r.main == r.pressed) << r.name;
  }
}

TEST_F(BattleCardsTest, InTheSpecialNoviceModeThePanelOffersNoSellButton) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  struct NoviceGuides : BattleGuides {
    bool getIsNoviceSpecial() const override { return true; }
  } novice;
  BattleGuides::install(&novice);
  panelCardsOf(unitOf(kOwn, kBarrack));
  const std::map<int, MenuItemBase*> buttons = battleUI()->getBuildingSelectedNode()->getFunctionButtons();
  BattleGuides::install(&screens);
  EXPECT_EQ(buttons.count(BuildingSelectedNode::kSellKey), 0u);
  EXPECT_EQ(buttons.count(BuildingSelectedNode::kRallyKey), 1u);
}

// --- The refinery's harvester buttons ------------------------------------------------

TEST_F(BattleCardsTest, TheHarvesterButtonsCountWorkingAgainstWantedRedWhenMoreWork) {
  struct Row {
    const char* name;
    std::vector<engine::Vec2> harvesters;
    std::string shown;
    bool red;
  };
  const Row rows[] = {
      {"three on three fields", {{44, 62}, {48, 68}, {56, 68}}, "3 / 4", false},
      {"five on three fields", {{44, 62}, {44, 60}, {48, 68}, {56, 68}, {60, 64}}, "5 / 4", true},
  };
  for (const Row& r : rows) {
    choose({kRifleman});
    std::vector<StartUnit> units = {{kOwn, kRefinery, 52.0f, 60.0f}, {kEnemy, kBarrack, 70.0f, 40.0f},
                                    {0, kGold, 46.0f, 66.0f},         {0, kGold, 46.0f, 56.0f},
                                    {0, kGold, 58.0f, 66.0f}};
    for (const engine::Vec2& at : r.harvesters) units.push_back({kOwn, kHarvester, at.x, at.y});
    open(units);
    ASSERT_FALSE(HasFatalFailure()) << r.name;
    panelCardsOf(unitOf(kOwn, kRefinery));
    play(1.2);
    MenuItemBase* button = battleUI()->getBuildingSelectedNode()->getFunctionButtons().at(BuildingSelectedNode::kGoldKey);
    auto* label = dynamic_cast<CharacterNode*>(button->getChildByTag(BuildingSelectedNode::kCountLabelTag));
    ASSERT_NE(label, nullptr) << r.name;
    EXPECT_EQ(label->getString(), r.shown) << r.name;
    EXPECT_EQ(label->getColor() == engine::Color3B(255, 0, 0), r.red) << r.name;
    TearDown();
    SetUp();
  }
}

TEST_F(BattleCardsTest, TheGoldButtonSendsTheBestFreeHarvesterAndThePressingClientHashesAsTheOther) {
  choose({kRifleman});
  // The refinery's one gold field lies west of it; a second field lies far
  // south, out of the refinery's reach.
  openWithSecondClient({{kOwn, kRefinery, 50.0f, 60.0f},
                        {kEnemy, kBarrack, 70.0f, 40.0f},
                        {0, kGold, 36.0f, 58.0f},
                        {0, kGold, 50.0f, 84.0f},
                        {kOwn, kHarvester, 50.0f, 30.0f},    // idle, 30 tiles off: 900
                        {kOwn, kHarvester, 50.0f, 70.0f},    // 10 tiles off, mining the far field: 100 + 1600
                        {kOwn, kHarvester, 38.0f, 62.0f}});  // mining the refinery's field: never
  ASSERT_FALSE(HasFatalFailure());
  Unit* field = fieldOf(kGold, 0);
  ASSERT_NE(field, nullptr);
  Unit* idle = unitOf(kOwn, kHarvester, 0);
  Unit* far = unitOf(kOwn, kHarvester, 1);
  ASSERT_EQ(dynamic_cast<Harvester*>(far)->getMineral(), fieldOf(kGold, 1)) << "the far harvester mines the far field";
  ASSERT_EQ(dynamic_cast<Harvester*>(unitOf(kOwn, kHarvester, 2))->getMineral(), field);
  panelCardsOf(unitOf(kOwn, kRefinery));
  MenuItemBase* gold = battleUI()->getBuildingSelectedNode()->getFunctionButtons().at(BuildingSelectedNode::kGoldKey);
  requests.clear();
  // Three presses before any echo: the marked harvester is passed over.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(testsupport::tap(gold));
  EXPECT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeAttack(field->getUnitId(), {idle->getUnitId()}),
                                                          battleorders::encodeAttack(field->getUnitId(), {far->getUnitId()})}));
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].size(), 12u);
  ASSERT_GE(tips().size(), 3u);
  EXPECT_EQ(tips().back(), "no free harvester");
  EXPECT_EQ(dynamic_cast<Harvester*>(idle)->getAllocationMark(), 1);
  play(3.0);
  EXPECT_EQ(dynamic_cast<Harvester*>(idle)->getAllocationMark(), 0) << "the echoed order clears the mark";
  const std::vector<TickHash>& shown = scene->hashes;
  const std::vector<TickHash>& other = headless->hashes;
  const size_t common = std::min(shown.size(), other.size());
  ASSERT_GT(common, 50u);
  EXPECT_EQ(std::vector<TickHash>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(common)),
            std::vector<TickHash>(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(common)));
}

// --- The placement preview ---------------------------------------------------------------

class BattlePlanTest : public BattleCardsTest {
 protected:
  // The preview of a type where the screen's middle shows the map point.
  MapBuildingPlan* showPlan(int32_t type, const engine::Vec2& middle) {
    centreCamera(middle);
    scene->openOrCloseBuildingPlan(0);
    scene->openOrCloseBuildingPlan(type);
    return scene->getBuildingPlan();
  }
  // The preview dragged, as a card does, to the tile under the map point.
  void dragTo(const engine::Vec2& mapPoint) {
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(7, screenOf(mapPoint)));
    scene->dragBuildingPlan(touch.get());
  }
  engine::Vec2 pointOfTile(float x, float y) const { return map().tileToPoint(engine::Vec2(x, y)) + engine::Vec2(0.0f, 21.0f); }
  bool refused(const MapBuildingPlan* plan, int c, int r) const {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(MapBuildingPlan::kRefusedFrame);
    return plan->getCells().at({c, r})->isFrameDisplayed(frame);
  }
};

TEST_F(BattlePlanTest, AThreeByTwoFootprintGivesSixCellsAndItsTouchRectangle) {
  row(11007).width = 3;
  row(11007).height = 2;
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  MapBuildingPlan* plan = showPlan(11007, kMapMiddle);
  ASSERT_EQ(plan->getUnitType(), 11007);
  ASSERT_EQ(plan->getCells().size(), 6u);
  for (const auto& [cell, sprite] : plan->getCells()) {
    EXPECT_EQ(sprite->getPosition(), engine::Vec2((cell.first - cell.second) * 35.0f, (cell.first + cell.second) * 21.0f))
        << cell.first << ", " << cell.second;
  }
  EXPECT_EQ(plan->getTouchRect(), engine::Rect(-70.0f, 0.0f, 175.0f, 105.0f));
  EXPECT_EQ(plan->getAnchorOffset(), engine::Vec2(1.5f, 1.0f));
  EXPECT_EQ(plan->getPreviewUnit()->getOpacity(), MapBuildingPlan::kPreviewOpacity);
  EXPECT_LE(plan->getPreviewUnit()->getUnitId(), 0) << "a picture takes no unit id";
}

TEST_F(BattlePlanTest, WithoutAnAnchorAFreeScreenMiddleGivesItsTilePlusHalfTheFootprint) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  // A tile in the open whose depot with a tile of room around it is free.
  const CFGUnit* row = CFGUnit::getConfig(unittype::kSupplyDepot);
  engine::Vec2 open(-1.0f, -1.0f);
  for (int y = 60; y < 75 && open.x < 0.0f; ++y) {
    for (int x = 55; x < 70; ++x) {
      const engine::Rect room(x - 1.0f, y - 1.0f, row->width + 2.0f, row->height + 2.0f);
      if (map().isAreaUsedExceptMyTeam(room, own()->getTeam()) == 0) {
        open = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        break;
      }
    }
  }
  ASSERT_GE(open.x, 0.0f) << "no free ground on the map";
  MapBuildingPlan* plan = showPlan(unittype::kSupplyDepot, pointOfTile(open.x, open.y));
  const engine::Vec2 start = map().pointToTile(scene->getCurScreenPos());
  ASSERT_EQ(engine::Vec2(std::trunc(start.x), std::trunc(start.y)), open);
  EXPECT_EQ(plan->getAvailablePos(), engine::Vec2(open.x + row->width / 2.0f, open.y + row->height / 2.0f));
  EXPECT_TRUE(plan->isValid());
}

TEST_F(BattlePlanTest, AFoggedEnemyBuildingsCellIsAllowedASeenOneIsNotAndABlockedTileNever) {
  fogOn = true;
  choose({kRifleman});
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kEnemy, kBarrack, 46.0f, 50.0f});  // among the own soldiers: in sight
  open(units);
  ASSERT_FALSE(HasFatalFailure());
  play(1.0);
  struct Row {
    const char* name;
    engine::Vec2 tile;
    bool valid;
  };
  const Row rows[] = {
      {"the enemy's far barrack, in fog", {70.0f, 40.0f}, true},
      {"the enemy's barrack in sight", {46.0f, 50.0f}, false},
  };
  for (const Row& r : rows) {
    MapBuildingPlan* plan = showPlan(unittype::kSupplyDepot, pointOfTile(r.tile.x, r.tile.y));
    ASSERT_EQ(plan->getUnitType(), unittype::kSupplyDepot) << r.name;
    ASSERT_EQ(scene->isInFog(r.tile), r.valid) << r.name;
    dragTo(pointOfTile(r.tile.x, r.tile.y));
    EXPECT_EQ(plan->isValid(), r.valid) << r.name;
    EXPECT_EQ(refused(plan, 0, 0), !r.valid) << r.name;
    EXPECT_EQ(plan->areButtonsVisible(), !r.valid) << r.name << ": a drag shows the buttons only where it may not stand";
  }
  // A tile no unit may stand on is refused, fog or not.
  engine::Vec2 blocked(-1.0f, -1.0f);
  for (int y = 20; y < 80 && blocked.x < 0.0f; ++y) {
    for (int x = 20; x < 80; ++x) {
      if (map().isBlock(x, y)) {
        blocked = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        break;
      }
    }
  }
  if (blocked.x >= 0.0f) {
    MapBuildingPlan* plan = showPlan(unittype::kSupplyDepot, pointOfTile(blocked.x, blocked.y));
    dragTo(pointOfTile(blocked.x, blocked.y));
    EXPECT_TRUE(refused(plan, 0, 0)) << "blocked tile " << blocked.x << ", " << blocked.y;
    EXPECT_FALSE(plan->isValid());
  }
}

TEST_F(BattlePlanTest, TheTickChecksInOrderAndConfirmsOnce) {
  for (int id : {12005, 12006, unittype::kMissileCenter}) {
    row(id).needType = 0;
    row(id).needId = 0;
    row(id).gold = 10;
    row(id).crystal = 0;
  }
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  const engine::Vec2 free = pointOfTile(60.0f, 66.0f);
  struct Row {
    const char* name;
    int32_t type;
    std::function<void()> arrange;
    std::string tip;  // empty: the build goes
  };
  const Row rows[] = {
      {"a missing unit", 12006, [] { row(12006).needId = 11005, row(12006).needType = 1; }, "first Air Command"},
      {"a missing technology", 12005, [] { row(12005).needId = 39999, row(12005).needType = 3; }, "research Armour"},
      {"not enough gold", 12006, [] { row(12006) = *CFGUnit::getConfig(12006), row(12006).needType = 0, row(12006).gold = 999999; }, "gold short"},
      {"not enough crystal", 12006, [] { row(12006).gold = 10, row(12006).crystal = 999999; }, "crystal short"},
      {"the first missile centre", unittype::kMissileCenter, [] {}, ""},
      {"a second one while the first is being built", unittype::kMissileCenter, [] {}, "one missile centre"},
  };
  for (const Row& r : rows) {
    r.arrange();
    MapBuildingPlan* plan = showPlan(r.type, free);
    ASSERT_EQ(plan->getUnitType(), r.type) << r.name;
    ASSERT_TRUE(plan->isValid()) << r.name;
    requests.clear();
    ASSERT_TRUE(testsupport::tap(plan->getTickButton())) << r.name;
    if (r.tip.empty()) {
      const engine::Vec2 tile = plan->getBuildingTile();
      EXPECT_EQ(requestsOf(kReqBuild), (std::vector<std::vector<uint8_t>>{battleorders::encodeBuild(
                                             static_cast<int16_t>(r.type), tile, 0)}))
          << r.name;
      EXPECT_TRUE(plan->isConfirmed()) << r.name;
      requests.clear();
      ASSERT_TRUE(testsupport::tap(plan->getTickButton()));
      EXPECT_TRUE(requests.empty()) << r.name << ": a second tick sends nothing";
      ASSERT_TRUE(playUntil([this] { return own()->hasUnit(unittype::kMissileCenter, false); }, 5.0));
      EXPECT_FALSE(own()->hasUnit(unittype::kMissileCenter, true)) << "still being built";
    } else {
      EXPECT_TRUE(requests.empty()) << r.name;
      ASSERT_FALSE(tips().empty()) << r.name;
      EXPECT_EQ(tips().back(), r.tip) << r.name;
      EXPECT_FALSE(plan->isConfirmed()) << r.name;
    }
  }
}

TEST_F(BattlePlanTest, ShowingDraggingAndHidingThePreviewLeaveTheBattleStateAlone) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  const size_t listed = scene->getBattleLogic()->getUnits().size();
  const uint64_t before = BattleStateHash::compute(*scene->getBattleLogic());
  MapBuildingPlan* plan = showPlan(kBarrack, kMapMiddle);
  ASSERT_EQ(plan->getUnitType(), kBarrack);
  dragTo(pointOfTile(48.0f, 52.0f));
  dragTo(pointOfTile(44.0f, 58.0f));
  EXPECT_EQ(BattleStateHash::compute(*scene->getBattleLogic()), before);
  EXPECT_EQ(scene->getBattleLogic()->getUnits().size(), listed);
  scene->openOrCloseBuildingPlan(0);
  EXPECT_EQ(plan->getUnitType(), 0);
  EXPECT_EQ(plan->getPreviewUnit(), nullptr);
  EXPECT_EQ(BattleStateHash::compute(*scene->getBattleLogic()), before);
}

// --- The tutorial hint ----------------------------------------------------------------------

TEST_F(BattleCardsTest, AMissingBuildingsGoLeadsThroughTheBuildingTabToItsCardWhichStillTakesTheTouch) {
  row(kTesla).needType = 1;
  row(kTesla).needId = 11007;
  testsupport::trainedAt(row(kTesla), kBarrack, 6000, 10, 0, 1);
  choose({kTesla});
  open();
  ASSERT_FALSE(HasFatalFailure());
  pressCard(cardOf(soldierCards(), kTesla));
  ASSERT_FALSE(tips().empty());
  EXPECT_EQ(tips().back(), "build Lab first");
  TipsNode* tip = BattleTips::existingInstance()->getTips().back();
  ASSERT_NE(tip->getGoButton(), nullptr);
  ASSERT_TRUE(testsupport::tap(tip->getGoButton()));
  liveFrame();
  GuideNode* hint = GuideNode::existingInstance();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(hint->getParent(), scene.get());
  EXPECT_EQ(hint->getTag(), GuideNode::kSceneTag);
  ASSERT_NE(hint->getPointerNode(), nullptr);
  const engine::Vec2 tab = testsupport::worldCentre(battleUI()->getBuildingTab());
  EXPECT_NEAR(hint->getPointerNode()->getPositionX(), tab.x, 1.0f);

  tapNamed("guide_battle_tabBuilding");
  liveFrame();
  MenuItemBattleCard* lab = cardOf(cardsOf(battleUI()->getBuildingCardPanel()->getMenu()), 11007);
  ASSERT_NE(lab, nullptr);
  ASSERT_TRUE(hint->isStarted());
  ASSERT_NE(hint->getPointerNode(), nullptr);
  EXPECT_NEAR(hint->getPointerNode()->getPositionX(), testsupport::worldCentre(lab).x, 1.0f);
  // The last target touched: the hint ends and the card opens the preview.
  pressCard(lab);
  EXPECT_FALSE(hint->isStarted());
  EXPECT_EQ(scene->getBuildingPlan()->getUnitType(), 11007);
}

TEST_F(BattleCardsTest, TheHintEndsWhenItsTargetIsMissingOrATouchFallsOutsideWhichStillReachesTheGame) {
  choose({kRifleman});
  open();
  ASSERT_FALSE(HasFatalFailure());
  struct Row {
    const char* name;
    unsigned list;
    int32_t id;
    bool openPanel;
  };
  const Row rows[] = {
      {"list 0, no card of the id: ends as the panel opens", 0, 99999, true},
      {"list 1, no unit of the id", 1, 999999, false},
      {"list 1, id 0", 1, 0, false},
      {"list 2", 2, kBarrack, false},
  };
  for (const Row& r : rows) {
    GuideNode::instance(false)->start(r.list, &r.id, sizeof r.id);
    liveFrame();
    if (r.openPanel) {
      EXPECT_TRUE(GuideNode::existingInstance()->isStarted()) << r.name << ": the tab is there";
      tapNamed("guide_battle_tabBuilding");
      liveFrame();
    }
    EXPECT_FALSE(GuideNode::existingInstance()->isStarted()) << r.name;
    battleUI()->closeCardPanels();
  }
  // Parameters longer than the block are cut to it.
  std::vector<uint8_t> longer(150, 7);
  GuideNode::instance(false)->start(0, longer.data(), static_cast<unsigned>(longer.size()));
  EXPECT_EQ(GuideNode::existingInstance()->getParamsLength(), GuideNode::kParamsSize);

  // A touch on the map ends the hint and still selects the tapped soldier.
  liveFrame();
  ASSERT_TRUE(GuideNode::existingInstance()->isStarted());
  Unit* rifleman = unitOf(kOwn, kRifleman);
  driver->tapUnit(rifleman);
  driver->settle();
  EXPECT_FALSE(GuideNode::existingInstance()->isStarted());
  EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{rifleman});
}

TEST_F(BattleCardsTest, AMissingTechnologysGoScrollsToTheNearestLabAndPointsAtIt) {
  testsupport::addTechnology(39901, 11007, 1000, 0);
  row(kTesla).needType = 3;
  row(kTesla).needId = 39901;
  testsupport::trainedAt(row(kTesla), kBarrack, 6000, 10, 0, 1);
  choose({kTesla});
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kOwn, 11007, 30.0f, 62.0f});
  open(units);
  ASSERT_FALSE(HasFatalFailure());
  pressCard(cardOf(soldierCards(), kTesla));
  ASSERT_FALSE(BattleTips::existingInstance()->getTips().empty());
  TipsNode* tip = BattleTips::existingInstance()->getTips().back();
  ASSERT_NE(tip->getGoButton(), nullptr);
  ASSERT_TRUE(testsupport::tap(tip->getGoButton()));
  play(0.4);
  Unit* lab = unitOf(kOwn, 11007);
  const engine::Vec2 seen = screenOf(lab);
  const engine::Vec2 middle = scene->mapToScreen(scene->getCurScreenPos());
  EXPECT_NEAR(seen.x, middle.x, 2.0f);
  EXPECT_NEAR(seen.y, middle.y, 2.0f);
  GuideNode* hint = GuideNode::existingInstance();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isStarted());
  EXPECT_EQ(hint->getListIndex(), 1u);
  EXPECT_EQ(hint->paramId(), lab->getUnitId());
  EXPECT_NE(hint->getPointerNode(), nullptr);
}

TEST_F(BattleCardsTest, ALaboratorysPanelResearchesItsTechnologyAndItsDeleteCancelsIt) {
  choose({kRifleman});
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kOwn, 11007, 30.0f, 62.0f});
  open(units);
  ASSERT_FALSE(HasFatalFailure());
  Unit* lab = unitOf(kOwn, 11007);
  MenuItemBattleCard* technology = cardOf(panelCardsOf(lab), 31001);
  ASSERT_NE(technology, nullptr) << "the rifleman's armour is offered at its laboratory";
  EXPECT_EQ(technology->getType(), MenuItemBattleCard::kTechnologyCard);
  requests.clear();
  pressCard(technology);
  ASSERT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeResearch(false, 31001, lab->getUnitId())}));
  EXPECT_EQ(requests[0].size(), 12u);
  auto* queue = dynamic_cast<TechnologyResearch*>(lab->asResearcher());
  ASSERT_TRUE(playUntil([queue] { return queue->getResearchNum() == 1; }, 5.0));
  EXPECT_EQ(queue->getFutureResearchNum(), 0) << "the echo takes the ordered count back";
  play(0.3);
  ASSERT_TRUE(testsupport::isShown(technology->getItemDelete()));
  requests.clear();
  ASSERT_TRUE(testsupport::tap(technology->getItemDelete()));
  EXPECT_EQ(requests, (std::vector<std::vector<uint8_t>>{battleorders::encodeResearch(true, 31001, lab->getUnitId())}));
  EXPECT_EQ(testsupport::findAll(battleUI(), "battle_coin_return").size(), 2u) << "gold and crystal come back";
  EXPECT_TRUE(playUntil([queue] { return queue->getResearchNum() == 0; }, 5.0)) << "the echo cancels it";
}

// --- A battle built by touches ------------------------------------------------------------

// The west side, on the loopback battle server with a second client, builds
// a barracks by dragging its card (the drop builds) and another by tapping
// the card and then the tick, trains riflemen by
// tapping their card, researches from the laboratory's panel, sends a
// harvester to crystal and sells its supply depot: every order a touch.
// Both clients hash alike at every think tick and the recording replays to
// the same hashes.
TEST_F(BattleCardsTest, ABattleBuiltByTouchesHashesAlikeOnBothClientsAndInItsReplay) {
  choose({kRifleman});
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kOwn, 11007, 30.0f, 62.0f});
  units.push_back({kOwn, unittype::kSupplyDepot, 58.0f, 66.0f});
  // Gold and crystal by the refinery: the harvesters mine the gold, and the
  // crystal button takes one of them off it (the two builds take two more).
  units.push_back({0, kCrystal, 58.0f, 56.0f});
  units.push_back({0, kGold, 46.0f, 68.0f});
  for (const float x : {40.0f, 44.0f}) units.push_back({kOwn, kHarvester, x, 70.0f});
  openWithSecondClient(units);
  ASSERT_FALSE(HasFatalFailure());
  const auto point = [this](const Unit* unit) { return unit->getPosition(); };
  // Where the barracks goes: the free spot a tap on its card finds.
  scene->openOrCloseBuildingPlan(kBarrack);
  const MapBuildingPlan* plan = scene->getBuildingPlan();
  ASSERT_TRUE(plan->isValid());
  const engine::Vec2 site = map().tileToPoint(plan->getAvailablePos() - plan->getAnchorOffset()) + engine::Vec2(0.0f, 21.0f);
  scene->openOrCloseBuildingPlan(0);
  const engine::Vec2 lab = point(unitOf(kOwn, 11007));
  const engine::Vec2 refinery = point(unitOf(kOwn, kRefinery));
  const engine::Vec2 depot = point(unitOf(kOwn, unittype::kSupplyDepot));

  const double at = scene->getBattleLogic()->getBattleTime() / 1000.0;
  char script[1024];
  std::snprintf(script, sizeof script,
                "%.1f tap guide_battle_tabBuilding\n%.1f drag guide_battle_unitCard_11003 map %.0f %.0f\n"
                "%.1f tap guide_battle_tabBuilding\n%.1f tap guide_battle_unitCard_11003\n"
                "%.1f tap guide_battle_building_tick_btn\n%.1f tap guide_battle_tabSoldier\n"
                "%.1f tap guide_battle_unitCard_21001\n%.1f tap guide_battle_unitCard_21001\n"
                "%.1f tap map %.0f %.0f\n%.1f tap guide_battle_unitCard_31001\n"
                "%.1f tap map %.0f %.0f\n%.1f tap guide_btn_harvester_crystal\n"
                "%.1f tap map %.0f %.0f\n%.1f tap battle_building_sell\n%.1f tap m_okBtn\n",
                at + 0.5, at + 1.0, site.x, site.y, at + 1.6, at + 1.8, at + 2.0, at + 2.5, at + 3.0, at + 3.5, at + 4.5,
                lab.x, lab.y,
                at + 5.5, at + 6.5, refinery.x, refinery.y, at + 7.5, at + 8.5, depot.x, depot.y, at + 9.5, at + 10.5);
  std::vector<testsupport::TouchStep> steps;
  std::string error;
  ASSERT_TRUE(testsupport::parseTouchScript(script, steps, error)) << error;
  testsupport::TouchScriptRunner runner(*scene, steps, [this](double seconds) { play(seconds); });
  std::vector<std::string> missed;
  requests.clear();
  for (int i = 0; i < 800 && !runner.done(); ++i) {
    liveFrame();
    runner.playDue(scene->getBattleLogic()->getBattleTime() / 1000.0, [&](const testsupport::TouchStep& step, bool shown) {
      if (!shown) missed.push_back(step.text);
    });
  }
  play(3.0);
  EXPECT_TRUE(runner.done());
  EXPECT_EQ(missed, std::vector<std::string>{});
  std::vector<int32_t> ids = requestIds();
  const auto count = [&ids](int32_t id) { return std::count(ids.begin(), ids.end(), id); };
  EXPECT_EQ(count(kReqBuild), 2) << "one barracks by the drop, one by the tick";
  EXPECT_EQ(count(kReqProduce), 2);
  EXPECT_EQ(count(kReqResearch), 1);
  EXPECT_EQ(count(kReqAttack), 1) << "a harvester to crystal; tips: " << testing::PrintToString(tips());
  EXPECT_EQ(count(kReqSell), 1);
  EXPECT_TRUE(own()->hasUnit(kBarrack, false));
  // The echoes built each barracks on the tile its request named.
  for (const std::vector<uint8_t>& build : requestsOf(kReqBuild)) {
    float x = 0.0f;
    float y = 0.0f;
    std::memcpy(&x, build.data() + 6, 4);
    std::memcpy(&y, build.data() + 10, 4);
    bool standing = false;
    for (int n = 0; unitOf(kOwn, kBarrack, n) != nullptr; ++n) {
      const engine::Vec2 tile = unitOf(kOwn, kBarrack, n)->getTile();
      standing = standing || (std::fabs(tile.x - x) <= 1.0f && std::fabs(tile.y - y) <= 1.0f);
    }
    EXPECT_TRUE(standing) << "no barracks on the requested tile (" << x << ", " << y << ")";
  }
  EXPECT_FALSE(own()->hasUnit(unittype::kSupplyDepot, false)) << "sold";

  EXPECT_TRUE(sameHashesOver(scene->hashes, headless->hashes, 100));
  std::string refused;
  EXPECT_TRUE(sameHashesOver(replayedHashes(server->recording(), refused), scene->hashes, 100)) << refused;
}

}  // namespace
