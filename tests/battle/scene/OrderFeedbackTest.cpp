// What the battle map shows of the player's orders, played through the order
// driver on a live loopback battle: the flash and the marker of a move order,
// the guide lines of the selection (one per group that stands and goes
// together, attack bands sampled from large selections, markers on the
// attacked targets), their pooling, their end with the guide-line timer, with
// their unit's order or death, and what leaving the scene with lines up leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "LiveSceneKit.h"
#include "battle/scene/AttackNavigationLine.h"
#include "battle/scene/MoveNavigationLine.h"
#include "battle/scene/UnitBatchNode.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/UnitTypes.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/PictureFrames.h"

namespace {

using namespace scenetest;

constexpr const char* kGreenFlash = "navLine/cursorGreen/%d.png";
constexpr const char* kYellowFlash = "navLine/cursorYellow/%d.png";
constexpr const char* kGreenMarker = "navTarget/targetGreen/%d.png";
constexpr const char* kYellowMarker = "navTarget/targetYellow/%d.png";
// Five frames of 0.03 s: the flash lasts 0.15 s.
constexpr int kFlashFrames = 5;
constexpr int kMarkerFrames = 4;

// The point of a tile of the packaged map (100 tiles a side).
engine::Vec2 pointOf(float tileX, float tileY) {
  const float m = (tileX + tileY - 50.0f) / 2.0f;
  return engine::Vec2((tileX - m) * 70.0f, m * 42.0f);
}

// `count` own riflemen in rows of five, one tile apart, from the tile.
void addRiflemen(std::vector<StartUnit>& units, int count, float tileX, float tileY) {
  for (int i = 0; i < count; ++i) {
    units.push_back({kOwn, kRifleman, tileX + static_cast<float>(i % 5), tileY + static_cast<float>(i / 5)});
  }
}

class OrderFeedbackTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    addPictures();
  }
  // The pictures of the feedback (a battle's end lets go of the unused frames).
  static void addPictures() {
    testsupport::addFrame(BattleScene::kMoveArrowFrame, 20, 16);
    testsupport::addFrame(BattleScene::kAttackMoveArrowFrame, 20, 16);
    testsupport::addFrame(AttackNavigationLine::kBandFrame, 30, 12);
    testsupport::addFrames(kGreenFlash, kFlashFrames);
    testsupport::addFrames(kYellowFlash, kFlashFrames);
    testsupport::addFrames(kGreenMarker, kMarkerFrames);
    testsupport::addFrames(kYellowMarker, kMarkerFrames);
    testsupport::addFrames("navLine/cursorRed/%d.png", 3);
    testsupport::addFrames("navTarget/targetRed/%d.png", kMarkerFrames);
  }

  // Own barrack and an enemy one far apart, so that neither side has lost.
  static std::vector<StartUnit> withBases(std::vector<StartUnit> units) {
    units.push_back({kOwn, kBarrack, 34.0f, 54.0f});
    units.push_back({kEnemy, kBarrack, 70.0f, 40.0f});
    return units;
  }

  std::vector<Unit*> ownOf(int32_t type) const {
    std::vector<Unit*> found;
    for (int n = 0; Unit* unit = unitOf(kOwn, type, n); ++n) found.push_back(unit);
    return found;
  }

  UnitBatchNode* layer(int index) const { return scene->getUnitLayer()->getBatchNode(index); }
  template <class T>
  std::vector<T*> shownIn(int index) const {
    std::vector<T*> found;
    for (engine::Node* child : layer(index)->getChildren()) {
      if (auto* node = dynamic_cast<T*>(child); node != nullptr && node->isVisible()) found.push_back(node);
    }
    return found;
  }
  template <class T>
  size_t countIn(int index) const {
    size_t count = 0;
    for (engine::Node* child : layer(index)->getChildren()) count += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
    return count;
  }
  // The plain sprites of a sub-layer (flashes and markers).
  std::vector<engine::Sprite*> spritesIn(int index) const {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer(index)->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    }
    return found;
  }

  static bool showsOneOf(const engine::Sprite* sprite, const char* pattern, int count) {
    for (int k = 0; k < count; ++k) {
      char name[64];
      std::snprintf(name, sizeof name, pattern, k);
      if (testsupport::shows(sprite, name)) return true;
    }
    return false;
  }

  // Connects and starts the battle with a driver whose frames leave the
  // loopback server the moment it needs to keep up with them.
  void start(const std::vector<StartUnit>& units = defaultUnits()) {
    startBattle(units);
    if (HasFatalFailure()) return;
    driver = std::make_unique<testsupport::BattleOrderDriver>(*scene, [this](double seconds) { pace(seconds); });
    // A battle that fell behind on the way catches up first (its reconnect
    // bar takes every touch meanwhile).
    ASSERT_TRUE(playUntil(
        [this] { return !scene->getBattleLogic()->isRecovering() && scene->getReconnectBar() == nullptr; }, 10.0));
  }
  // A frame once the server has echoed every order sent (the live frame then
  // waits for the battle to read its frames): orders arrive on the battle
  // clock, never late in a burst that it would have to catch up with.
  void pacedFrame() {
    server->waitUntil([this] { return server->commandsEchoed() >= static_cast<int>(requests.size()); },
                      testsupport::kSoftStallLimit);
    liveFrame();
  }
  void pace(double seconds) {
    for (double left = seconds; left > 1e-6; left -= kFrameSeconds) pacedFrame();
  }
  // Frames until `done`, at most `seconds` of the battle's clock.
  bool playUntil(const std::function<bool()>& done, double seconds = 2.0) {
    for (double left = seconds; left > 0.0; left -= kFrameSeconds) {
      if (done()) return true;
      pacedFrame();
    }
    return done();
  }
  // Frames until the echo of an order has been carried out for the unit.
  ::testing::AssertionResult carriedOut(const Unit* unit, int32_t fightStatus) {
    if (playUntil([&] { return unit->getFightStatus() == fightStatus; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "orders sent " << requests.size() << ", echoed " << server->commandsEchoed()
                                         << "; battle time " << scene->getBattleLogic()->getBattleTime()
                                         << ", the server's " << server->battleTime() << "; fight status "
                                         << unit->getFightStatus();
  }
};

TEST_F(OrderFeedbackTest, OneLinePerGroupThatStandsAndGoesTogetherGreenForMovesYellowForAttackMoves) {
  // Ten riflemen together on the left, three more 700 points to the right.
  std::vector<StartUnit> placed;
  addRiflemen(placed, 10, 40.0f, 58.0f);
  addRiflemen(placed, 3, 52.0f, 46.0f);
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  ASSERT_EQ(riflemen.size(), 13u);
  const std::vector<Unit*> left(riflemen.begin(), riflemen.begin() + 10);
  ASSERT_GT(riflemen[10]->getPosition().x - riflemen[9]->getPosition().x, 600.0f);

  driver->select(riflemen);
  ASSERT_EQ(units().getSelectedUnits().size(), 13u);
  driver->doubleMoveTo(pointOf(46.0f, 46.0f));
  ASSERT_TRUE(carriedOut(riflemen[0], kFightMove));
  std::vector<MoveNavigationLine*> lines = shownIn<MoveNavigationLine>(kUnitLayer5);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(scene->getMoveGuideLines().size(), 2u);
  const bool firstFromLeft =
      std::count(left.begin(), left.end(), scene->getMoveGuideLines()[0].unit.get()) == 1;
  const bool secondFromLeft =
      std::count(left.begin(), left.end(), scene->getMoveGuideLines()[1].unit.get()) == 1;
  EXPECT_NE(firstFromLeft, secondFromLeft);
  for (const MoveNavigationLine* line : lines) EXPECT_EQ(line->getArrowFrameName(), BattleScene::kMoveArrowFrame);
  // A line starts where its unit goes.
  for (const BattleScene::MoveGuideLine& entry : scene->getMoveGuideLines()) {
    EXPECT_EQ(entry.line->getPosition(), entry.unit->getComeBackPoint());
  }

  // The ten alone, moved together with a single tap (an attack-move): one yellow line.
  driver->select(left);
  ASSERT_EQ(units().getSelectedUnits().size(), 10u);
  driver->moveTo(pointOf(44.0f, 44.0f));
  ASSERT_TRUE(carriedOut(left[0], kFightMoveWithAttack));
  lines = shownIn<MoveNavigationLine>(kUnitLayer5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->getArrowFrameName(), BattleScene::kAttackMoveArrowFrame);
  ASSERT_FALSE(lines[0]->getMovingArrows().empty());
  EXPECT_TRUE(testsupport::shows(lines[0]->getMovingArrows().front(), BattleScene::kAttackMoveArrowFrame));
}

TEST_F(OrderFeedbackTest, AUnitSentToThePointZeroGetsNoLine) {
  start();
  // The map's left corner, the point (0, 0), on screen.
  centreCamera(engine::Vec2(852.0f, 480.0f));
  Unit* tank = unitOf(kOwn, kGrizzly);
  driver->tapUnit(tank);
  driver->settle();
  ASSERT_EQ(units().getSelectedUnits(), std::vector<Unit*>{tank});
  // A large unit alone goes to the tile's corner: (0, 0) itself.
  driver->doubleMoveTo(engine::Vec2(1.0f, 20.0f));
  ASSERT_TRUE(carriedOut(tank, kFightMove));
  ASSERT_EQ(tank->getComeBackPoint(), engine::Vec2());
  EXPECT_TRUE(scene->getMoveGuideLines().empty());
  EXPECT_TRUE(shownIn<MoveNavigationLine>(kUnitLayer5).empty());

  driver->doubleMoveTo(engine::Vec2(900.0f, 500.0f));
  ASSERT_TRUE(playUntil([&] { return tank->getComeBackPoint() != engine::Vec2(); }));
  EXPECT_EQ(shownIn<MoveNavigationLine>(kUnitLayer5).size(), 1u);
}

struct AttackCase {
  const char* name;
  int attackers;
  size_t lines;
};

class AttackLinesTest : public OrderFeedbackTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackLinesTest, EveryUnitGetsABandBelowTwentyAndEveryTenthShareAboveWithOneMarkerOnTheTarget) {
  std::vector<StartUnit> placed;
  addRiflemen(placed, GetParam().attackers, 42.0f, 54.0f);
  // Beyond every rifleman's reach.
  placed.push_back({kEnemy, kRifleman, 58.0f, 46.0f});
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  Unit* enemy = unitOf(kEnemy, kRifleman);
  driver->select(riflemen);
  const std::vector<Unit*> selected = units().getSelectedUnits();
  ASSERT_EQ(selected.size(), static_cast<size_t>(GetParam().attackers));
  driver->attack(enemy);
  ASSERT_TRUE(carriedOut(riflemen[0], kFightAttack));

  EXPECT_EQ(shownIn<AttackNavigationLine>(kUnitLayer5).size(), GetParam().lines) << GetParam().name;
  ASSERT_EQ(scene->getAttackGuideLines().size(), GetParam().lines) << GetParam().name;
  // Sampled in selection order, starting with the first.
  const size_t share = selected.size() / 10;
  for (size_t k = 0; k < GetParam().lines; ++k) {
    EXPECT_EQ(scene->getAttackGuideLines()[k].unit.get(), selected[k * std::max<size_t>(share, 1)]) << k;
  }
  ASSERT_EQ(scene->getTargetMarkers().size(), 1u);
  EXPECT_EQ(scene->getTargetMarkers()[0]->getParent(), enemy);
  EXPECT_TRUE(shownIn<MoveNavigationLine>(kUnitLayer5).empty());
}

INSTANTIATE_TEST_SUITE_P(Selections, AttackLinesTest,
                         ::testing::Values(AttackCase{"fifteen_get_fifteen", 15, 15},
                                           AttackCase{"twenty_get_every_second", 20, 10},
                                           AttackCase{"twenty_five_get_thirteen", 25, 13}),
                         [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST_F(OrderFeedbackTest, ABuildingWithoutAMarkerPictureStillGetsItsBandsWithOneItIsMarkedOnTheGround) {
  std::vector<StartUnit> placed;
  addRiflemen(placed, 3, 42.0f, 56.0f);
  placed.push_back({kEnemy, kBarrack, 58.0f, 44.0f});
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  Unit* target = unitOf(kEnemy, kBarrack, 0);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->getUnitClass(), kUnitClassBuilding);
  driver->select(riflemen);
  driver->attack(target);
  ASSERT_TRUE(carriedOut(riflemen[0], kFightAttack));
  EXPECT_EQ(shownIn<AttackNavigationLine>(kUnitLayer5).size(), 3u);
  EXPECT_TRUE(scene->getTargetMarkers().empty());

  testsupport::addFrame("navTarget/targetBuildingRed/11003.png");
  driver->attack(target);
  ASSERT_TRUE(playUntil([&] { return !scene->getTargetMarkers().empty(); }));
  EXPECT_EQ(shownIn<AttackNavigationLine>(kUnitLayer5).size(), 3u);
  ASSERT_EQ(scene->getTargetMarkers().size(), 1u);
  engine::Node* marker = scene->getTargetMarkers()[0].get();
  EXPECT_EQ(marker->getParent(), layer(kUnitLayer0));
  EXPECT_EQ(marker->getPosition(), target->getPosition());
  EXPECT_TRUE(testsupport::shows(dynamic_cast<engine::Sprite*>(marker), "navTarget/targetBuildingRed/11003.png"));
}

TEST_F(OrderFeedbackTest, TheFlashGoesByItselfTheMarkerShowsAfterAThirdOfASecondForThreeAndTheNextOrderReplacesIt) {
  start();
  Unit* rifleman = unitOf(kOwn, kRifleman);
  driver->tapUnit(rifleman);
  driver->settle();
  const size_t groundSprites = spritesIn(kUnitLayer0).size();

  // A single tap: the attack-move leaves after 0.25 s with the yellow pictures.
  driver->tapMap(kGround);
  driver->wait(0.3);
  const engine::Vec2 point = scene->getLastMoveTarget();
  std::vector<engine::Sprite*> flashes = spritesIn(kUnitLayer5);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->getPosition(), point);
  EXPECT_TRUE(showsOneOf(flashes[0], kYellowFlash, kFlashFrames));
  engine::RefPtr<engine::Sprite> first(scene->getMoveTargetMarker());
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(first->getParent(), layer(kUnitLayer0));
  EXPECT_EQ(first->getPosition(), point);
  EXPECT_FALSE(first->isVisible());

  driver->wait(0.2);
  EXPECT_TRUE(spritesIn(kUnitLayer5).empty());
  EXPECT_FALSE(first->isVisible());
  driver->wait(0.2);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(showsOneOf(first.get(), kYellowMarker, kMarkerFrames));
  driver->wait(2.7);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getParent(), layer(kUnitLayer0));
  driver->wait(0.3);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(scene->getMoveTargetMarker(), nullptr);
  EXPECT_EQ(spritesIn(kUnitLayer0).size(), groundSprites);

  // A double tap (a plain move, green) while the marker of a single tap shows.
  driver->moveTo(kGround);
  driver->wait(1.0);
  engine::RefPtr<engine::Sprite> shown(scene->getMoveTargetMarker());
  ASSERT_TRUE(shown->isVisible());
  driver->doubleTapMap(kGround + engine::Vec2(200.0f, 0.0f));
  EXPECT_EQ(shown->getParent(), nullptr);
  engine::Sprite* replacing = scene->getMoveTargetMarker();
  ASSERT_NE(replacing, nullptr);
  EXPECT_NE(replacing, shown.get());
  EXPECT_FALSE(replacing->isVisible());
  EXPECT_EQ(spritesIn(kUnitLayer0).size(), groundSprites + 1);
  driver->wait(0.4);
  EXPECT_TRUE(showsOneOf(replacing, kGreenMarker, kMarkerFrames));
}

TEST_F(OrderFeedbackTest, WithoutTheMarkersPicturesOnlyTheFlashShows) {
  for (int k = 0; k < kMarkerFrames; ++k) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("navTarget/targetYellow/" + std::to_string(k) +
                                                                    ".png");
  }
  start();
  driver->tapUnit(unitOf(kOwn, kRifleman));
  driver->settle();
  const size_t groundSprites = spritesIn(kUnitLayer0).size();
  driver->tapMap(kGround);
  driver->wait(0.3);
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70110}));
  EXPECT_EQ(spritesIn(kUnitLayer5).size(), 1u);
  EXPECT_EQ(scene->getMoveTargetMarker(), nullptr);
  EXPECT_EQ(spritesIn(kUnitLayer0).size(), groundSprites);
}

TEST_F(OrderFeedbackTest, TheLinesGoWhenTheTimerRunsOutAndTheNextOrderTakesThemBackFromThePool) {
  std::vector<StartUnit> placed;
  addRiflemen(placed, 3, 40.0f, 58.0f);
  addRiflemen(placed, 3, 56.0f, 42.0f);
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  driver->select(riflemen);
  driver->doubleMoveTo(pointOf(46.0f, 46.0f));
  ASSERT_TRUE(carriedOut(riflemen[0], kFightMove));
  ASSERT_TRUE(playUntil([&] { return scene->getMoveGuideLines().size() == 2; }));
  const float timer = units().getGuideLineTime();
  EXPECT_GT(timer, 2.8f);
  std::vector<MoveNavigationLine*> lines = shownIn<MoveNavigationLine>(kUnitLayer5);
  ASSERT_EQ(lines.size(), 2u);
  const size_t madeLines = countIn<MoveNavigationLine>(kUnitLayer5);

  // The riflemen walk on; their lines go when the timer has run out.
  driver->wait(timer - 0.2f);
  EXPECT_FALSE(shownIn<MoveNavigationLine>(kUnitLayer5).empty());
  driver->wait(0.3);
  EXPECT_LE(units().getGuideLineTime(), 0.0f);
  EXPECT_TRUE(shownIn<MoveNavigationLine>(kUnitLayer5).empty());
  EXPECT_TRUE(scene->getMoveGuideLines().empty());
  EXPECT_EQ(scene->getPooledMoveLines().size(), 2u);
  EXPECT_EQ(countIn<MoveNavigationLine>(kUnitLayer5), madeLines);
  const auto walking = std::find_if(riflemen.begin(), riflemen.end(),
                                    [](const Unit* unit) { return unit->getFightStatus() == kFightMove; });
  ASSERT_NE(walking, riflemen.end()) << "every rifleman stopped before the timer ran out";

  // The next order of one of them is drawn with one of the same lines (with
  // the attack-move's arrows), and no line is made.
  Unit* one = *walking;
  driver->tapUnit(one);
  driver->settle();
  ASSERT_EQ(units().getSelectedUnits(), std::vector<Unit*>{one});
  driver->moveTo(one->getPosition() + engine::Vec2(150.0f, 0.0f));
  ASSERT_TRUE(carriedOut(one, kFightMoveWithAttack));
  EXPECT_EQ(countIn<MoveNavigationLine>(kUnitLayer5), madeLines);
  const std::vector<MoveNavigationLine*> again = shownIn<MoveNavigationLine>(kUnitLayer5);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), again[0]), 1);
  EXPECT_EQ(again[0]->getArrowFrameName(), BattleScene::kAttackMoveArrowFrame);
  EXPECT_EQ(scene->getPooledMoveLines().size(), 1u);
}

// While the battle catches up after lag the scene's lines neither follow
// their units nor use up their time: the units rush on meanwhile, and the
// lines take them up again once the catch-up is over.
TEST_F(OrderFeedbackTest, WhileTheBattleCatchesUpTheLinesAndTheirTimerHoldStill) {
  std::vector<StartUnit> placed;
  addRiflemen(placed, 3, 40.0f, 58.0f);
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  driver->select(riflemen);
  driver->doubleMoveTo(pointOf(60.0f, 44.0f));
  ASSERT_TRUE(carriedOut(riflemen[0], kFightMove));
  ASSERT_TRUE(playUntil([&] { return !scene->getMoveGuideLines().empty(); }));
  // What the lines show: the timer, then each line's place, angle and length.
  const auto drawn = [this] {
    std::vector<float> shown{units().getGuideLineTime()};
    for (const BattleScene::MoveGuideLine& entry : scene->getMoveGuideLines()) {
      shown.insert(shown.end(), {entry.line->getPositionX(), entry.line->getPositionY(), entry.line->getAngle(),
                                 entry.line->getLength(), entry.line->isVisible() ? 1.0f : 0.0f});
    }
    return shown;
  };
  std::vector<float> held;
  engine::Vec2 walkedFrom;
  int catchingUpFrames = 0;
  afterFrame = [&] {
    if (!scene->getBattleLogic()->isRecovering()) return;
    if (catchingUpFrames++ == 0) {
      held = drawn();
      walkedFrom = riflemen[0]->getPosition();
      return;
    }
    EXPECT_EQ(drawn(), held) << "catch-up frame " << catchingUpFrames;
  };
  // Half a minute of battle reaches the client at once: it is far behind.
  advanceBattleTo(server->battleTime() + 30000);
  afterFrame = nullptr;
  // The scene steps every fourth frame or so: several fell in the catch-up.
  ASSERT_GT(catchingUpFrames, 8);
  ASSERT_GT(held.size(), 1u) << "no line was up as the catch-up began";
  ASSERT_GT(held[0], 0.0f);
  EXPECT_NE(riflemen[0]->getPosition(), walkedFrom) << "the riflemen stood still during the catch-up";
  ASSERT_TRUE(playUntil([this] { return !scene->getBattleLogic()->isRecovering(); }));
  driver->wait(0.2);
  EXPECT_LT(units().getGuideLineTime(), held[0]);
}

TEST_F(OrderFeedbackTest, ALineGoesAtTheNextStepOnceItsUnitArrives) {
  // A flier next to the point it is sent to (it never walks back to where it
  // was sent once there), a rifleman far from it.
  std::vector<StartUnit> placed = {{kOwn, kFlyMan, 46.0f, 47.0f}};
  addRiflemen(placed, 1, 38.0f, 58.0f);
  start(withBases(placed));
  Unit* flier = unitOf(kOwn, kFlyMan);
  Unit* rifleman = unitOf(kOwn, kRifleman);
  driver->select({flier, rifleman});
  ASSERT_EQ(units().getSelectedUnits().size(), 2u);
  driver->doubleMoveTo(pointOf(47.0f, 46.0f));
  ASSERT_TRUE(carriedOut(flier, kFightMove));
  ASSERT_TRUE(playUntil([&] { return scene->getMoveGuideLines().size() == 2; }));
  ASSERT_TRUE(playUntil([&] { return flier->getFightStatus() == kFightNormal; }, 2.5));
  // The next scene step comes within 0.08 s.
  driver->wait(0.1);
  ASSERT_EQ(scene->getMoveGuideLines().size(), 1u);
  EXPECT_EQ(scene->getMoveGuideLines()[0].unit.get(), rifleman);
  EXPECT_EQ(shownIn<MoveNavigationLine>(kUnitLayer5).size(), 1u);
  EXPECT_EQ(scene->getPooledMoveLines().size(), 1u);
}

TEST_F(OrderFeedbackTest, ABandGoesAtTheNextStepOnceItsUnitDiesAndTheTargetsMarkersWithIt) {
  // Two riflemen sent at a crowd of enemies: the first comes into their
  // reach at once and falls, the second is still on its way.
  std::vector<StartUnit> placed;
  addRiflemen(placed, 1, 49.0f, 55.0f);
  addRiflemen(placed, 1, 40.0f, 60.0f);
  for (int i = 0; i < 15; ++i) {
    placed.push_back({kEnemy, kRifleman, 56.0f + static_cast<float>(i % 5), 48.0f + static_cast<float>(i / 5)});
  }
  start(withBases(placed));
  const std::vector<Unit*> riflemen = ownOf(kRifleman);
  // The nearest of the crowd.
  Unit* enemy = unitOf(kEnemy, kRifleman, 10);
  driver->select(riflemen);
  ASSERT_EQ(units().getSelectedUnits().size(), 2u);
  driver->attack(enemy);
  ASSERT_TRUE(carriedOut(riflemen[1], kFightAttack));
  ASSERT_EQ(scene->getAttackGuideLines().size(), 2u);
  ASSERT_EQ(scene->getTargetMarkers().size(), 1u);
  // The order again every second, so that the lines stay up until the first falls.
  for (int i = 0; i < 6 && !playUntil([&] { return riflemen[0]->getHp() <= 0; }, 1.0); ++i) driver->attack(enemy);
  ASSERT_LE(riflemen[0]->getHp(), 0);
  ASSERT_GT(riflemen[1]->getHp(), 0);
  const std::vector<engine::RefPtr<engine::Node>> markers = scene->getTargetMarkers();
  driver->wait(0.1);
  ASSERT_EQ(scene->getAttackGuideLines().size(), 1u);
  EXPECT_EQ(scene->getAttackGuideLines()[0].unit.get(), riflemen[1]);
  EXPECT_EQ(shownIn<AttackNavigationLine>(kUnitLayer5).size(), 1u);
  EXPECT_TRUE(scene->getTargetMarkers().empty());
  for (const engine::RefPtr<engine::Node>& marker : markers) EXPECT_EQ(marker->getParent(), nullptr);
}

TEST_F(OrderFeedbackTest, LeavingWithLinesUpHoldsNoUnitBack) {
  std::vector<StartUnit> placed;
  addRiflemen(placed, 3, 42.0f, 54.0f);
  placed.push_back({kEnemy, kRifleman, 58.0f, 46.0f});
  auto battle = [&](bool withLines) -> long {
    addPictures();
    start(withBases(placed));
    if (withLines) {
      // A marker up, move lines taken back into the pool, attack bands up
      // with a target marker, and a single tap's move waiting.
      const std::vector<Unit*> riflemen = ownOf(kRifleman);
      driver->select(riflemen);
      driver->doubleMoveTo(kGround);
      EXPECT_TRUE(carriedOut(riflemen[0], kFightMove));
      driver->attack(unitOf(kEnemy, kRifleman));
      EXPECT_TRUE(carriedOut(riflemen[0], kFightAttack));
      EXPECT_EQ(scene->getAttackGuideLines().size(), 3u);
      EXPECT_EQ(scene->getTargetMarkers().size(), 1u);
      EXPECT_NE(scene->getMoveTargetMarker(), nullptr);
      driver->tapMap(kGround);
      EXPECT_TRUE(scene->hasPendingTapOrder());
    }
    driver.reset();
    SceneBase::create()->enter();
    frame();
    if (withLines) {
      EXPECT_TRUE(scene->getAttackGuideLines().empty());
      EXPECT_TRUE(scene->getTargetMarkers().empty());
      EXPECT_EQ(scene->getMoveTargetMarker(), nullptr);
      EXPECT_FALSE(scene->hasPendingTapOrder());
    }
    scene = nullptr;
    server.reset();
    requests.clear();
    frame();
    engine::AutoreleasePool::getInstance().drain();
    // Frames the battle no longer shows go with their textures.
    engine::Director::getInstance()->purgeCachedData();
    engine::AutoreleasePool::getInstance().drain();
    return engine::Object::liveObjectCount();
  };
  // A unit held back by the feedback would stay from every battle on.
  const long first = battle(true);
  const long second = battle(true);
  EXPECT_EQ(second, first);
}

}  // namespace
