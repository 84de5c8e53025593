// Two armies on the test ground fight to the last unit, and the battle is the
// same at every think tick on a second run and in its replay. The same battle
// is compared between compilers and processors by the hash check.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ArmyBattle.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/unit/Unit.h"
#include "engine/scene/Layer.h"
#include "foundation/MergeSort.h"

namespace {

// A scene of unit layers only, which counts the pictures the battle made in
// them (every child that is not a unit; with no art and no engine frames
// stepped, a picture stays where it was put).
class PictureScene final : public BattleSceneLink {
 public:
  PictureScene() {
    for (engine::Layer*& layer : layers_) {
      layer = engine::Layer::create();
      layer->retain();
    }
  }
  ~PictureScene() override {
    for (engine::Layer* layer : layers_) layer->release();
  }
  PictureScene(const PictureScene&) = delete;
  PictureScene& operator=(const PictureScene&) = delete;

  int pictures() const {
    int count = 0;
    forEachPicture([&count](const engine::Node*) { ++count; });
    return count;
  }

  void battleUpdate() override {}
  void gameStartAnimation() override {}
  void removeStartOverlay() override {}
  void addUnit(LogicUnit* unit) override {
    Unit* placed = Unit::fromLogic(unit);
    if (placed == nullptr) return;
    const int index = placed->isFlying() ? kFlyingUnitLayer : kGroundUnitLayer;
    layers_[index]->addChild(placed);
    placed->setUnitLayerIndex(index);
  }
  void addNode(engine::Node* node, int layer) override { layers_[layer]->addChild(node); }
  engine::Rect getCurScreenRect() const override { return engine::Rect(0.0f, 0.0f, 5000.0f, 5000.0f); }
  engine::Vec2 getCurScreenPos() const override { return engine::Vec2(); }
  void showPlayerPosition(const engine::Vec2&) override {}
  void showLoadingBar(int) override {}
  void removeLoadingBar() override {}
  // What a recovery leaves in the layers that was not there when it began.
  void onRecoverStart() override {
    ++recoveries;
    before_.clear();
    forEachPicture([this](const engine::Node* node) { before_.push_back(node); });
  }
  void onRecoverFinish() override {
    picturesMadeRecovering = 0;
    forEachPicture([this](const engine::Node* node) {
      if (std::find(before_.begin(), before_.end(), node) == before_.end()) ++picturesMadeRecovering;
    });
  }
  void onRecoverDone() override {}
  void showResultUI() override {}
  void openOrCloseBuildingPlan(int32_t) override {}
  void showGuideLine() override {}

  int recoveries = 0;
  int picturesMadeRecovering = -1;

 private:
  template <class Visit>
  void forEachPicture(const Visit& visit) const {
    for (const engine::Layer* layer : layers_) {
      for (const engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<const Unit*>(child) == nullptr) visit(child);
      }
    }
  }

  engine::Layer* layers_[kUnitLayerCount] = {};
  std::vector<const engine::Node*> before_;
};

TEST(ArmyBattle, TwoArmiesFightToTheLastUnitAlikeLiveTwiceAndInTheReplay) {
  const std::vector<uint8_t> recording = ArmyBattle::recording();
  const ArmyOutcome first = ArmyBattle::playLive(recording);
  ASSERT_TRUE(first.error.empty()) << first.error;
  ASSERT_EQ(first.ticks.size(), 815u);  // 90 s less the start delay, one per 100 ms
  EXPECT_TRUE(first.soldiersLeft[0] == 0 || first.soldiersLeft[1] == 0)
      << first.soldiersLeft[0] << " and " << first.soldiersLeft[1] << " soldiers left";
  EXPECT_GT(first.soldiersLeft[0] + first.soldiersLeft[1], 0) << "one army is left standing";
  EXPECT_GE(first.kills, 6);
  EXPECT_GT(first.shots, first.kills);

  const ArmyOutcome second = ArmyBattle::playLive(recording);
  const ArmyOutcome replayed = ArmyBattle::playReplay(recording);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  ASSERT_EQ(second.ticks.size(), first.ticks.size());
  ASSERT_EQ(replayed.ticks.size(), first.ticks.size());
  for (size_t i = 0; i < first.ticks.size(); ++i) {
    ASSERT_EQ(second.ticks[i].hash, first.ticks[i].hash) << "second run, logic time " << first.ticks[i].logicTime;
    ASSERT_EQ(replayed.ticks[i].hash, first.ticks[i].hash) << "replay, logic time " << first.ticks[i].logicTime;
  }
  EXPECT_EQ(replayed.soldiersLeft[0], first.soldiersLeft[0]);
  EXPECT_EQ(replayed.soldiersLeft[1], first.soldiersLeft[1]);
  int changes = 0;
  for (size_t i = 1; i < first.ticks.size(); ++i) changes += first.ticks[i].hash != first.ticks[i - 1].hash ? 1 : 0;
  EXPECT_GT(changes, 700);
}

// The march: the west transport takes two riflemen aboard and, told to unload
// as the HUD tells it (no target, the transport's id), puts them down.
TEST(ArmyBattle, TheMarchsTransportTakesTwoRiflemenAboardAndPutsThemDownWhenToldToUnload) {
  const std::vector<uint8_t> march = ArmyBattle::marchRecording();
  ASSERT_FALSE(march.empty()) << "the two-player map was not found";
  const ArmyOutcome marched = ArmyBattle::playLive(march, ArmyBattle::kMarchMap);
  ASSERT_TRUE(marched.error.empty()) << marched.error;
  EXPECT_EQ(marched.carriedMost, 2);
  EXPECT_EQ(marched.carriedAtEnd, 0);
}

// Every kind of vehicle, aircraft and soldier with rules of its own, against
// each other: the battle is the same at every think tick headless, shown in a
// scene, caught up by a late client while recovering (no picture is made then,
// yet hits, timings and places are those of the shown run) and in its replay.
TEST(ArmyBattle, EveryKindFightsAlikeHeadlessShownRecoveringAndReplayed) {
  const std::vector<uint8_t> recording = ArmyBattle::typesRecording();
  const ArmyOutcome headless = ArmyBattle::playLive(recording);
  ASSERT_TRUE(headless.error.empty()) << headless.error;
  ASSERT_EQ(headless.ticks.size(), 815u);
  EXPECT_GT(headless.kills, 10);
  EXPECT_GT(headless.shots, headless.kills);
  EXPECT_GT(headless.lastUnitId, ArmyBattle::kTypesLastStartId) << "an armoured vehicle's crew bailed out";

  PictureScene shownScene;
  ArmyLivePlay shownPlay;
  shownPlay.scene = &shownScene;
  const ArmyOutcome shown = ArmyBattle::playLive(recording, ArmyBattle::kArmyMap, shownPlay);
  EXPECT_GT(shownScene.pictures(), 0) << "a shown battle makes pictures";
  EXPECT_EQ(shownScene.recoveries, 0);

  PictureScene lateScene;
  ArmyLivePlay latePlay;
  latePlay.scene = &lateScene;
  latePlay.catchUp = true;
  const ArmyOutcome late = ArmyBattle::playLive(recording, ArmyBattle::kArmyMap, latePlay);
  EXPECT_EQ(lateScene.recoveries, 1);
  EXPECT_EQ(lateScene.picturesMadeRecovering, 0) << "no picture is made while recovering";

  const ArmyOutcome replayed = ArmyBattle::playReplay(recording);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  const struct {
    const char* name;
    const ArmyOutcome& run;
  } runs[] = {{"shown", shown}, {"recovering", late}, {"replay", replayed}};
  for (const auto& other : runs) {
    ASSERT_EQ(other.run.ticks.size(), headless.ticks.size()) << other.name;
    for (size_t i = 0; i < headless.ticks.size(); ++i) {
      ASSERT_EQ(other.run.ticks[i].hash, headless.ticks[i].hash)
          << other.name << ", logic time " << headless.ticks[i].logicTime;
    }
  }
}

// Every unit kind of the tables on the two-player map, stealth and its
// detectors included. What each client shows differs (its own stealthed units
// faded, the other side's barely there, their bars hidden from the other
// team), but the battle is the same at every think tick: headless; shown by
// the west, by the east and by observers of either side; caught up while
// recovering; and replayed.
struct AllKindsViewer {
  const char* name;
  int64_t own;
  int64_t viewed;
  bool catchUp;
};

void expectSameTicks(const ArmyOutcome& run, const ArmyOutcome& headless, const char* name) {
  ASSERT_EQ(run.ticks.size(), headless.ticks.size()) << name;
  for (size_t i = 0; i < headless.ticks.size(); ++i) {
    ASSERT_EQ(run.ticks[i].hash, headless.ticks[i].hash) << name << ", logic time " << headless.ticks[i].logicTime;
  }
}

// Each viewer's shown (or caught-up) run, and the replay, hash as the headless run.
void expectAlikeForViewers(const std::vector<uint8_t>& recording, int32_t mapId, const ArmyOutcome& headless,
                           std::initializer_list<AllKindsViewer> viewers, bool replay) {
  for (const AllKindsViewer& viewer : viewers) {
    PictureScene scene;
    ArmyLivePlay play;
    play.scene = &scene;
    play.ownPlayerId = viewer.own;
    play.viewedPlayerId = viewer.viewed;
    play.catchUp = viewer.catchUp;
    const ArmyOutcome shown = ArmyBattle::playLive(recording, mapId, play);
    ASSERT_TRUE(shown.error.empty()) << viewer.name << ": " << shown.error;
    if (viewer.catchUp) {
      EXPECT_EQ(scene.recoveries, 1) << viewer.name;
      EXPECT_EQ(scene.picturesMadeRecovering, 0) << "no picture is made while recovering";
    } else {
      EXPECT_GT(scene.pictures(), 0) << viewer.name;
    }
    expectSameTicks(shown, headless, viewer.name);
  }
  if (!replay) return;
  const ArmyOutcome replayed = ArmyBattle::playReplay(recording, mapId);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  expectSameTicks(replayed, headless, "replay");
}

void expectAllKindsAlike(std::initializer_list<AllKindsViewer> viewers, bool replay) {
  const std::vector<uint8_t> recording = ArmyBattle::allKindsRecording();
  ASSERT_FALSE(recording.empty()) << "the two-player map was not found";
  const ArmyOutcome headless = ArmyBattle::playLive(recording, ArmyBattle::kMarchMap);
  ASSERT_TRUE(headless.error.empty()) << headless.error;
  ASSERT_EQ(headless.ticks.size(), 815u);
  EXPECT_GT(headless.kills, 10);
  EXPECT_EQ(static_cast<int>(headless.firingTypes.size()), ArmyBattle::kAllKindsArmed) << "every armed kind fired";
  EXPECT_GT(headless.stealthedTicks, 0);
  EXPECT_GT(headless.revealedByDetectors, 0);
  EXPECT_GT(headless.suicideAttacks, 0);
  EXPECT_GT(headless.deathBlasts, 0);
  EXPECT_GT(headless.boardings, 0);
  expectAlikeForViewers(recording, ArmyBattle::kMarchMap, headless, viewers, replay);
}

TEST(ArmyBattle, EveryKindOfTheTablesFightsAlikeSeenFromEitherSide) {
  expectAllKindsAlike({{"west", ArmyBattle::kWestPlayer, 0, false}, {"east", ArmyBattle::kEastPlayer, 0, false}},
                      false);
}

TEST(ArmyBattle, EveryKindOfTheTablesFightsAlikeForObserversOfEitherSide) {
  expectAllKindsAlike({{"observer of the west", 0, ArmyBattle::kWestPlayer, false},
                       {"observer of the east", 0, ArmyBattle::kEastPlayer, false}},
                      false);
}

TEST(ArmyBattle, EveryKindOfTheTablesFightsAlikeRecoveringAndReplayed) {
  expectAllKindsAlike({{"west catching up", ArmyBattle::kWestPlayer, 0, true}}, true);
}

// The standing-tile order is not transitive: within 1.6 of the target the
// nearer tile goes first, beyond it the farther from the target. For three
// such tiles that precede each other in a circle, only the merge order fixes
// the answer; the battle's stable merge sort always gives the same one.
// Both beams, space-time jumps, bouncing towers and a missile exchange on the
// test ground: the same at every think tick headless, shown by either side
// (whose jump pictures differ), caught up while recovering and replayed.
TEST(ArmyBattle, TheBeamsBattleIsAlikeForEitherSideRecoveringAndReplayed) {
  const ArmyBattle::BeamKinds kinds;
  const std::vector<uint8_t> recording = ArmyBattle::beamsRecording();
  ASSERT_FALSE(recording.empty());
  const ArmyOutcome headless = ArmyBattle::playLive(recording);
  ASSERT_TRUE(headless.error.empty()) << headless.error;
  EXPECT_GT(headless.mindControlTicks, 0);
  EXPECT_GT(headless.timeStopTicks, 0);
  EXPECT_GT(headless.jumpTicks, 0);
  EXPECT_GT(headless.bounces, 0);
  EXPECT_EQ(headless.missiles, 4);
  expectAlikeForViewers(recording, ArmyBattle::kArmyMap, headless,
                        {{"west", ArmyBattle::kWestPlayer, 0, false},
                         {"east", ArmyBattle::kEastPlayer, 0, false},
                         {"west catching up", ArmyBattle::kWestPlayer, 0, true}},
                        true);
}

TEST(ArmyBattle, TheStandingTileOrderIsFixedByTheMergeWhereItIsNotTransitive) {
  using Record = Unit::TileWithDistance;
  const Record a{engine::Vec2(1.5f, 0.5f), 0.0f, 1.0f};
  const Record b{engine::Vec2(2.5f, 0.5f), 1.5f, 2.0f};
  const Record c{engine::Vec2(3.5f, 0.5f), 3.0f, 3.0f};
  ASSERT_TRUE(Unit::tileDistanceCompare(a, b));
  ASSERT_TRUE(Unit::tileDistanceCompare(b, c));
  ASSERT_TRUE(Unit::tileDistanceCompare(c, a));
  struct Row {
    std::vector<Record> input;
    engine::Vec2 first;
  } rows[] = {
      {{a, b, c}, c.tile},
      {{b, c, a}, a.tile},
      {{c, a, b}, b.tile},
  };
  std::vector<Record> scratch;
  int rotation = 0;
  for (Row& row : rows) {
    stableMergeSort(row.input, &Unit::tileDistanceCompare, scratch);
    EXPECT_EQ(row.input.front().tile, row.first) << "rotation " << rotation++;
  }
  // And on the test ground: a rocket carrier's standing tile beside a depot.
  EXPECT_EQ(ArmyBattle::standingTile(), engine::Vec2(11.5f, 13.5f));
}

}  // namespace
