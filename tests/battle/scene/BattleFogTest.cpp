// The fog of war: its disc, the side's combined sight, the remembered copies
// of buildings and minerals, the viewpoint switch, the cadence that skips
// the catch-up, the texture sprite's uploads and its guard against the
// content scale factor, and a battle whose state hashes as without fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LiveSceneKit.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/TextureSprite.h"
#include "battle/unit/Building.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/ShaderProgram.h"
#include "foundation/StackBlur.h"

namespace {

using namespace scenetest;

// The alpha of cell (x, y) in an N × N map.
uint8_t alphaAt(const std::vector<uint8_t>& map, int n, int x, int y) {
  // Rows are stored from the top while y counts from the bottom, hence the flip. Each cell takes
  // four bytes with alpha last: for n = 100, cell (0, 0) has its alpha at byte 9900 * 4 + 3 =
  // 39603.
  return map[static_cast<size_t>(x + (n - 1 - y) * n) * 4 + 3];
}

// The cells of a map whose alpha is `alpha`.
int cellsWithAlpha(const std::vector<uint8_t>& map, uint8_t alpha) {
  int count = 0;
  // Starts at the first alpha byte and steps one cell of four bytes at a time.
  for (size_t at = 3; at < map.size(); at += 4) count += map[at] == alpha ? 1 : 0;
  return count;
}

constexpr int16_t kGoldOre = 1101;
constexpr int16_t kCrystalOre = 1201;

class BattleFogTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    // Set before the test body runs, because each test starts its battle there.
    fogOn = true;
  }
  BattleFogLayer& fog() const { return *scene->getFogLayer(); }
  int tiles() const { return fog().getTilesPerSide(); }
  BattlePlayer* own() const { return scene->getBattleLogic()->getPlayer(kOwn); }
  BattlePlayer* enemy() const { return scene->getBattleLogic()->getPlayer(kEnemy); }
  // Reads the combined map, which is the fog on screen. A single player's own sight is in
  // getColourMap() instead, and the tests compare the two.
  uint8_t shownAlpha(int x, int y) const { return alphaAt(fog().getCombinedMap(), tiles(), x, y); }
  const Unit* rememberedCopyOf(const BattlePlayer* player, int32_t unitId) const {
    for (const Unit* copy : fog().getRemembered(player)) {
      // A copy is a separate object that keeps the id of the unit it stands for, so the id is the
      // only link between them. No match gives null.
      if (copy->getUnitId() == unitId) return copy;
    }
    return nullptr;
  }
  // Frames until `done`, at most `seconds` of battle.
  bool playUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds plays no frame at all.
    for (double left = seconds; left > 0.0; left -= kFrameSeconds) {
      if (done()) return true;
      liveFrame();
    }
    // Catches a condition that came true in the very last frame.
    return done();
  }
};

// --- The disc ---------------------------------------------------------------

struct DiscCase {
  const char* name;
  int radius;
  std::vector<std::string> rows;  // top row first, "#" seen
};

// Joins the battle fixture with the parameter interface, so a test can use both fog() and
// GetParam().
class BattleFogDiscTest : public BattleFogTest, public ::testing::WithParamInterface<DiscCase> {};

// The disc around (50, 50) within the 13 × 13 cells around it, top row first.
std::vector<std::string> drawnAround(BattleFogLayer& layer, int radius) {
  const int n = layer.getTilesPerSide();
  std::vector<uint8_t> map(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0);
  // Covers the whole grid with fog of alpha 140 first; otherwise the zeroed buffer would already
  // look seen everywhere.
  layer.clearWithColor(map.data(), engine::Color4B(0, 0, 0, 140), true);
  // Drawing with alpha 0 clears cells, which is how sight is cut out of the fog.
  layer.draw_circle(map.data(), 50, 50, radius, true, engine::Color4B(0, 0, 0, 0), true);
  std::vector<std::string> rows;
  // Goes down from 56 so that the top row comes first, as in the golden rows. The window of 44 to
  // 56 is 50 plus or minus 6, just enough for the largest radius tested.
  for (int y = 56; y >= 44; --y) {
    std::string row;
    for (int x = 44; x <= 56; ++x) row += alphaAt(map, n, x, y) == 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST_P(BattleFogDiscTest, AFilledDiscRasterisesAsItsGoldenShape) {
  startBattle();
  // An ASSERT that fails inside startBattle() only returns from that function. This check ends the
  // test before it uses a scene that may not exist.
  if (HasFatalFailure()) return;
  EXPECT_EQ(drawnAround(fog(), GetParam().radius), GetParam().rows);
}

// The shapes are pinned cell by cell because they are not the plain circle of x² + y² <= r². At
// radius 2 the cell two across and one up is seen although 4 + 1 is more than 4, and the rows are
// 3, 5, 5, 5 and 3 wide.
INSTANTIATE_TEST_SUITE_P(
    Radii, BattleFogDiscTest,
    ::testing::Values(
        DiscCase{"r0", 0, {".............", ".............", ".............", ".............", ".............",
                           ".............", "......#......", ".............", ".............", ".............",
                           ".............", ".............", "............."}},
        DiscCase{"r1", 1, {".............", ".............", ".............", ".............", ".............",
                           "......#......", ".....###.....", "......#......", ".............", ".............",
                           ".............", ".............", "............."}},
        DiscCase{"r2", 2, {".............", ".............", ".............", ".............", ".....###.....",
                           "....#####....", "....#####....", "....#####....", ".....###.....", ".............",
                           ".............", ".............", "............."}},
        DiscCase{"r3", 3, {".............", ".............", ".............", ".....###.....", "....#####....",
                           "...#######...", "...#######...", "...#######...", "....#####....", ".....###.....",
                           ".............", ".............", "............."}},
        DiscCase{"r4", 4, {".............", ".............", "....#####....", "...#######...", "..#########..", "..#########..", "..#########..", "..#########..", "..#########..", "...#######...", "....#####....", ".............", "............."}},
        DiscCase{"r5", 5, {".............", "....#####....", "...#######...", "..#########..", ".###########.", ".###########.", ".###########.", ".###########.", ".###########.", "..#########..", "...#######...", "....#####....", "............."}},
        DiscCase{"r6", 6, {"...#######...", "..#########..", ".###########.", "#############", "#############", "#############", "#############", "#############", "#############", "#############", ".###########.", "..#########..", "...#######..."}}),
    [](const ::testing::TestParamInfo<DiscCase>& info) { return std::string(info.param.name); });

TEST_F(BattleFogTest, ADiscAtTheCornerClearsOnlyItsQuarterOnTheGridAndOneOffTheGridNothing) {
  startBattle();
  if (HasFatalFailure()) return;
  const int n = tiles();
  std::vector<uint8_t> corner(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0);
  fog().clearWithColor(corner.data(), engine::Color4B(0, 0, 0, 140), true);
  // Copied after the fill and before any disc, so the three buffers start out the same.
  std::vector<uint8_t> centre = corner;
  std::vector<uint8_t> outside = corner;
  fog().draw_circle(corner.data(), 0, 0, 5, true, engine::Color4B(0, 0, 0, 0), true);
  fog().draw_circle(centre.data(), 50, 50, 5, true, engine::Color4B(0, 0, 0, 0), true);
  // With radius 5 this disc reaches only to x = -1, one column short of the grid.
  fog().draw_circle(outside.data(), -6, 40, 5, true, engine::Color4B(0, 0, 0, 0), true);
  // Its lowest row is y = n, one above the last row n - 1.
  fog().draw_circle(outside.data(), 50, n + 5, 5, true, engine::Color4B(0, 0, 0, 0), true);
  // The quarter of the whole disc with x >= 0 and y >= 0.
  int quarter = 0;
  // Both axes belong to the quarter, so it runs from the centre cell through 55. The golden shape
  // for radius 5 has rows of 6, 6, 6, 5, 4 and 3 cells here, 30 in all.
  for (int x = 50; x <= 55; ++x) {
    for (int y = 50; y <= 55; ++y) quarter += alphaAt(centre, n, x, y) == 0 ? 1 : 0;
  }
  // Counted over the whole buffer, so a part of the disc that wrapped round to another row or to
  // the far side would show up as extra cells.
  EXPECT_EQ(cellsWithAlpha(corner, 0), quarter);
  for (int x = 0; x <= 5; ++x) {
    for (int y = 0; y <= 5; ++y) {
      EXPECT_EQ(alphaAt(corner, n, x, y), alphaAt(centre, n, x + 50, y + 50)) << x << "," << y;
    }
  }
  EXPECT_EQ(cellsWithAlpha(outside, 0), 0);
}

// --- The side's sight ------------------------------------------------------

TEST_F(BattleFogTest, OwnSightClearsTheFogAnEnemysDoesNotAndTheNeutralViewSeesWithEverybody) {
  startBattle();
  if (HasFatalFailure()) return;
  // Gives the fog time to refresh before its maps are read.
  play(0.3);
  const Unit* rifleman = unitOf(kOwn, kRifleman);
  const Unit* barrack = unitOf(kEnemy, kBarrack);
  const auto at = [](const Unit* unit) { return unit->getTile(); };
  EXPECT_EQ(shownAlpha(static_cast<int>(at(rifleman).x), static_cast<int>(at(rifleman).y)), 0);
  EXPECT_EQ(shownAlpha(static_cast<int>(at(barrack).x), static_cast<int>(at(barrack).y)), BattleFogLayer::kDimAlpha);
  // The enemy sees its own barrack: its map is clear there, the shown fog is not.
  EXPECT_EQ(alphaAt(*fog().getColourMap(enemy()), tiles(), static_cast<int>(at(barrack).x),
                    static_cast<int>(at(barrack).y)),
            0);
  // The fog hides the unit itself as well as dimming its tile.
  EXPECT_FALSE(barrack->isVisible());
  EXPECT_FALSE(scene->isInFog(at(rifleman)));
  EXPECT_TRUE(scene->isInFog(at(barrack)));
  // Only the signed-in player's fog is asked for; any other id is in no fog.
  for (int x = 0; x < tiles(); x += 7) {
    // Samples every seventh tile both ways, which takes in clear and dim ground alike.
    for (int y = 0; y < tiles(); y += 7) ASSERT_FALSE(fog().isFogTile(kEnemy, x, y)) << x << "," << y;
  }

  // The fog draws with its own fragment stage, read from its file.
  const auto program = fog().getFogTexture()->getProgramState();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->program()->fragmentSource(),
            engine::FileUtils::getInstance().getStringFromFile(BattleFogLayer::kShaderFile));
  // Two empty texts would also pass the comparison above, so this makes sure that a real shader
  // was read.
  EXPECT_NE(program->program()->fragmentSource().find("gl_FragColor"), std::string::npos);

  // Watched as a spectator with no side chosen: everybody's sight.
  scene->getBattleLogic()->setViewedPlayerId(0);
  play(0.3);
  EXPECT_EQ(shownAlpha(static_cast<int>(at(barrack).x), static_cast<int>(at(barrack).y)), 0);
}

TEST_F(BattleFogTest, AnAllysSightClearsTheSidesFogWhereTheOwnUnitsSeeNothing) {
  constexpr int64_t kAlly = 1003;
  // The extra player has to be listed before startBattle(), which builds the battle from the list.
  morePlayers.push_back(startPlayer(kAlly, 1, 3));
  std::vector<StartUnit> start = defaultUnits();
  start.push_back({kAlly, kRifleman, 20.0f, 20.0f});
  startBattle(start);
  if (HasFatalFailure()) return;
  play(0.3);
  const BattlePlayer* ally = scene->getBattleLogic()->getPlayer(kAlly);
  ASSERT_NE(ally, nullptr);
  // The own map must still be dim at this tile. Only then does the clear tile in the combined map
  // prove that the ally's sight was added.
  EXPECT_EQ(alphaAt(*fog().getColourMap(own()), tiles(), 20, 20), BattleFogLayer::kDimAlpha);
  EXPECT_EQ(alphaAt(*fog().getColourMap(ally), tiles(), 20, 20), 0);
  EXPECT_EQ(shownAlpha(20, 20), 0);
  EXPECT_FALSE(scene->isInFog(engine::Vec2(20.0f, 20.0f)));
}

// --- Remembered copies -----------------------------------------------------

TEST_F(BattleFogTest, ABuildingLeavingSightLeavesItsCopyUntilItsPlaceIsSeenAgainAndASoldierLeavesNone) {
  const std::vector<StartUnit> start = {
      {kOwn, kFlak, 62.0f, 44.0f},      {kOwn, kRefinery, 40.0f, 64.0f}, {kOwn, kRifleman, 36.0f, 60.0f},
      {kEnemy, kBarrack, 70.0f, 40.0f}, {kEnemy, kFlak, 66.0f, 47.0f},
  };
  startBattle(start);
  if (HasFatalFailure()) return;
  Unit* seer = unitOf(kOwn, kFlak);
  Unit* barrack = unitOf(kEnemy, kBarrack);
  Unit* enemyFlak = unitOf(kEnemy, kFlak);
  // Both enemies must be seen first: the barrack needs a sighting to be remembered by, and the
  // flak must have had the same chance to leave a copy.
  ASSERT_TRUE(playUntil([&] { return barrack->isVisible() && enemyFlak->isVisible(); }, 1.0));
  // Taken while the barrack is in sight, since the copy has to show it as it was last seen.
  const int32_t hp = barrack->getHp();
  const int16_t direction = barrack->getDirection();

  driver->select({seer});
  driver->moveTo(map().tileToPoint(engine::Vec2(46.0f, 56.0f)));
  // The seer walks away, so the enemies drop out of its sight without moving themselves.
  ASSERT_TRUE(playUntil([&] { return !barrack->isVisible() && !enemyFlak->isVisible(); }, 20.0));
  play(0.2);
  const Unit* copy = rememberedCopyOf(own(), barrack->getUnitId());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getHp(), hp);
  EXPECT_EQ(copy->getDirection(), direction);
  EXPECT_EQ(copy->getTile(), barrack->getTile());
  // Copies hang under a node of their own in the fog layer, apart from the real units.
  EXPECT_EQ(copy->getParent(), fog().getRememberedNode());
  EXPECT_TRUE(copy->isVisible());
  EXPECT_FALSE(enemyFlak->isVisible());
  EXPECT_EQ(rememberedCopyOf(own(), enemyFlak->getUnitId()), nullptr);
  // The copy is never listed: the logic knows one unit of that id.
  int listed = 0;
  // The comparison counts as 0 or 1, so a copy that had got into the logic's list would make 2.
  for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) listed += unit->getUnitId() == barrack->getUnitId();
  EXPECT_EQ(listed, 1);

  // The minimap draws the copy in the remembered red, and the barrack, in
  // the fog, only while its owner is exposed.
  play(0.6);
  TextureSprite* blocks = scene->getMiniMap()->getUnitTexture();
  const engine::Rect block = barrack->getBlockRect();
  // One step in from the block's corner, so the pixel read lies inside the block and not on its
  // border.
  const int bx = static_cast<int>(std::floor(block.origin.x)) + 1;
  const int by = static_cast<int>(std::floor(block.origin.y)) + 1;
  const auto pixel = [&](int x, int y) {
    // The same bottom-up flip as in alphaAt(), but with height and width kept apart because this
    // reads the texture's pixel sizes.
    const size_t at = static_cast<size_t>(x + (blocks->getPixelsHigh() - 1 - y) * blocks->getPixelsWide()) * 4;
    const std::vector<uint8_t>& data = blocks->getData();
    return engine::Color4B(data[at], data[at + 1], data[at + 2], data[at + 3]);
  };
  EXPECT_EQ(pixel(bx, by), engine::Color4B(117, 4, 6, 255));

  driver->select({seer});
  // Back to the tile where the seer started, from which the barrack was visible.
  driver->moveTo(map().tileToPoint(engine::Vec2(62.0f, 44.0f)));
  ASSERT_TRUE(playUntil([&] { return barrack->isVisible(); }, 20.0));
  // Once the real building is seen the copy must go, or the two would stand on the same place.
  EXPECT_EQ(rememberedCopyOf(own(), barrack->getUnitId()), nullptr);
}

TEST_F(BattleFogTest, AUnitKilledInSightLeavesNoCopyAndEveryMineralIsKnownFromTheStart) {
  std::vector<StartUnit> start = defaultUnits();
  start.push_back({kEnemy, kHarvester, 46.0f, 57.0f});
  // Ore fields of nobody, far from every unit.
  start.push_back({0, kGoldOre, 20.0f, 80.0f});
  start.push_back({0, kCrystalOre, 80.0f, 20.0f});
  startBattle(start);
  if (HasFatalFailure()) return;
  // The map's mineral fields, each with a copy before any sight reached it.
  std::set<int32_t> minerals;
  for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
    // Only fields with something left count; one at zero hit points is not expected to have a
    // copy.
    if (unit->getUnitClass() == kUnitClassMineral && unit->getHp() > 0) minerals.insert(unit->getUnitId());
  }
  // With no minerals the loop over them would pass without checking anything.
  ASSERT_FALSE(minerals.empty());
  std::set<int32_t> remembered;
  // Read straight after the start with no frame played by the test, so these copies cannot come
  // from units that scouted the fields.
  for (const Unit* copy : fog().getRemembered(own())) remembered.insert(copy->getUnitId());
  for (int32_t id : minerals) EXPECT_EQ(remembered.count(id), 1u) << "mineral " << id;

  Unit* harvester = unitOf(kEnemy, kHarvester);
  // Kept before the kill, because after it the checks go by id alone and no longer touch the unit.
  const int32_t id = harvester->getUnitId();
  ASSERT_TRUE(playUntil([&] { return harvester->getHp() <= 0; }, 30.0));
  play(0.5);
  EXPECT_EQ(rememberedCopyOf(own(), id), nullptr);
  // The list of enemies in sight must drop the dead unit too, not only the remembered copies.
  const std::vector<int32_t> seen = fog().getVisibleEnemyIds(own());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0);
}

// --- Cadence ---------------------------------------------------------------

TEST_F(BattleFogTest, NoFogUpdateRunsWhileTheBattleCatchesUpAndTheFogLayerIsHidden) {
  startBattle();
  if (HasFatalFailure()) return;
  play(0.3);
  // The map as the last refresh before the catch-up left it, and what each
  // refresh during it found.
  std::vector<uint8_t> last;
  int caughtUp = 0;
  int drawnWhileCatchingUp = 0;
  // Runs after each fog refresh and works on this body's local variables by reference, so it must
  // not stay set once they are gone.
  scene->afterFogRefresh = [&] {
    // Outside a catch-up the hook only stores the map. The last one stored before the catch-up is
    // what the refreshes during it are held against.
    if (!scene->getBattleLogic()->isRecovering()) {
      last = fog().getCombinedMap();
      return;
    }
    ++caughtUp;
    // Any difference from the stored map means that the fog was drawn during the catch-up.
    drawnWhileCatchingUp += fog().getCombinedMap() != last ? 1 : 0;
    EXPECT_FALSE(fog().isVisible());
    // Nor does a notice signal of the catch-up reach the minimap.
    engine::Node* content = scene->getMiniMap()->getContentNode();
    // The number of children is taken just before the signal, so a marker added for it would show
    // as one more.
    const size_t shown = content->getChildren().size();
    std::map<std::string, std::string> signal{{"nt", "4"}, {"tileX", "50"}, {"tileY", "50"}};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattlePlayer::kNoticeSignalEvent, &signal);
    EXPECT_EQ(content->getChildren().size(), shown);
  };
  // Frames held back (shorter than the link's 6 s silence), then released at
  // once: the client is more than 4 s behind and catches up.
  // The frames may reach the socket in parts that keep the lag short of a
  // catch-up; then the hold is tried again.
  for (int attempt = 0; attempt < 4 && caughtUp == 0; ++attempt) {
    server->holdFrames(kOwn, true);
    // Long enough to pass the 4 seconds of lag and still half a second short of the link's limit.
    play(5.5);
    server->holdFrames(kOwn, false);
    // Waits for a catch-up to have both begun and ended. If none begins within 3 seconds, the
    // count stays 0 and the loop holds the frames again.
    playUntil([&] { return caughtUp > 0 && !scene->getBattleLogic()->isRecovering(); }, 3.0);
  }
  // A catch-up that is still running after the last attempt gets 10 more seconds. Without one the
  // zero count of drawn maps below would mean nothing.
  ASSERT_TRUE(playUntil([&] { return caughtUp > 0 && !scene->getBattleLogic()->isRecovering(); }, 10.0));
  EXPECT_GT(caughtUp, 0);
  EXPECT_EQ(drawnWhileCatchingUp, 0);
  EXPECT_TRUE(fog().isVisible());
  // Drawing again once caught up.
  const std::vector<uint8_t> before = fog().getCombinedMap();
  play(0.3);
  // The map changes within 0.3 seconds of normal play, so the equal maps during the catch-up were
  // not just a fog that had nothing to draw.
  EXPECT_NE(fog().getCombinedMap(), before);
  scene->afterFogRefresh = nullptr;
}

// --- A recording with the fog drawing --------------------------------------

class BattleFogReplayTest : public SceneFixture {
 protected:
  static constexpr int kTwinRivers = 1;  // the map of the bundled recording
  // The recording played through a scene with its fog on, `each` run after every frame.
  StepScene* playWithFog(int32_t endTime, const std::function<void(StepScene&)>& each) {
    // The recording has to be in place before the scene is made and told to play it.
    placeRecording();
    StepScene* scene = StepScene::create(kTwinRivers, true, steps, 0, true);
    scene->playBack(kLongReplaySeconds);
    scene->enter();
    EXPECT_TRUE(framesUntil([&] {
      // The first frames may run before the logic and the fog layer exist, so the callback waits
      // for both. It comes before the end check and therefore also sees the final frame.
      if (scene->getBattleLogic() != nullptr && scene->getFogLayer() != nullptr) each(*scene);
      return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->getBattleTime() >= endTime;
    }));
    return scene;
  }
  std::vector<std::string> steps;
};

TEST_F(BattleFogReplayTest, TheStateHashesAsTheHeadlessRunnerAtEveryThinkTickWhileTheFogRemembersAndForgets) {
  std::vector<TickHash> headless;
  // Plays the same recording without a scene; its hashes are the reference for the run with fog.
  const BattleReplayResult result = playHeadless(kTwinRivers, headless);
  ASSERT_TRUE(result.ok) << result.error;

  // Every copy made and every copy dropped over the battle, by all sides.
  std::set<const Unit*> before;
  size_t made = 0;
  size_t dropped = 0;
  // Ends at the headless run's battle time, so both runs cover the same stretch and should give
  // the same number of hashes.
  StepScene* scene = playWithFog(result.battleTime, [&](StepScene& shown) {
    std::set<const Unit*> now;
    for (const BattlePlayer& player : shown.getBattleLogic()->getPlayers()) {
      for (const Unit* copy : shown.getFogLayer()->getRemembered(&player)) now.insert(copy);
    }
    // Compares two frames by the copies' addresses. With A and B before and B and C now, C counts
    // as made and A, in the next line, as dropped.
    for (const Unit* copy : now) made += before.count(copy) == 0 ? 1 : 0;
    for (const Unit* copy : before) dropped += now.count(copy) == 0 ? 1 : 0;
    // This frame's set becomes the one to compare with in the next frame.
    before.swap(now);
  });
  ASSERT_NE(scene->getFogLayer(), nullptr);
  // Without copies made and dropped, equal hashes would say nothing about remembering and
  // forgetting.
  EXPECT_GT(made, 0u);
  EXPECT_GT(dropped, 0u);
  // Sizes first, so that a run with missing ticks is reported as such and not as a long list of
  // differing hashes.
  ASSERT_EQ(scene->hashes.size(), headless.size());
  EXPECT_EQ(scene->hashes, headless);
}

TEST_F(BattleFogReplayTest, SwitchingTheWatchedPlayerHidesTheOldSideAndShowsTheNewSidesCopies) {
  StepScene* scene = playWithFog(60000, [](StepScene&) {});
  BattleLogic& logic = *scene->getBattleLogic();
  BattlePlayer* first = logic.getSelf();
  BattlePlayer* other = nullptr;
  for (const BattlePlayer& player : logic.getPlayers()) {
    // Takes the first player with a positive id who is on another team; a teammate would share the
    // old side's view.
    if (player.getPlayerId() > 0 && player.getTeam() != first->getTeam() && other == nullptr) {
      // The list is walked through const references, so the logic is asked again by id for a
      // pointer that fits.
      other = logic.getPlayer(player.getPlayerId());
    }
  }
  ASSERT_NE(other, nullptr);
  const BattleFogLayer& fog = *scene->getFogLayer();
  const auto shownCopies = [&] {
    std::set<const engine::Node*> shown;
    for (const engine::Node* node : fog.getRememberedNode()->getChildren()) shown.insert(node);
    return shown;
  };
  const auto copiesOf = [&](const BattlePlayer* player) {
    std::set<const engine::Node*> copies;
    for (const Unit* copy : fog.getRemembered(player)) copies.insert(copy);
    return copies;
  };
  EXPECT_EQ(shownCopies(), copiesOf(first));
  // An empty set would make the comparison after the switch pass too easily.
  ASSERT_FALSE(copiesOf(other).empty());

  scene->SwitchPlayer(other->getPlayerId());
  EXPECT_EQ(logic.getSelf(), other);
  // No frame is played after the switch, so the copies have to be exchanged within the call
  // itself.
  EXPECT_EQ(shownCopies(), copiesOf(other));
  // The old side's soldiers and buildings are hidden now, the new side's shown.
  int oldShown = 0;
  int newHidden = 0;
  for (LogicUnit* listed : logic.getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    // Skips listed units that have no scene unit, and classes such as minerals, which belong to
    // neither side.
    if (unit == nullptr || (unit->getUnitClass() != kUnitClassSoldier && unit->getUnitClass() != kUnitClassBuilding)) {
      continue;
    }
    if (unit->getPlayer() == first && unit->isVisible()) ++oldShown;
    if (unit->getPlayer() == other && !unit->isVisible()) ++newHidden;
  }
  EXPECT_EQ(oldShown, 0);
  EXPECT_EQ(newHidden, 0);
}

TEST_F(BattleFogReplayTest, ARecordingShowsNoNoticeSignal) {
  StepScene* scene = playWithFog(12000, [](StepScene&) {});
  ASSERT_NE(scene->getMiniMap(), nullptr);
  engine::Node* content = scene->getMiniMap()->getContentNode();
  const size_t shown = content->getChildren().size();
  std::map<std::string, std::string> signal{{"nt", "4"}, {"tileX", "50"}, {"tileY", "50"}};
  // The same signal as in the live test above. A recording must add no child to the minimap for
  // it, although it is not catching up here.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattlePlayer::kNoticeSignalEvent, &signal);
  EXPECT_EQ(content->getChildren().size(), shown);
}

// --- The texture sprite ----------------------------------------------------

class TextureSpriteTest : public ::testing::Test {
 protected:
  // The factor is static and outlives the test, so a value left by one case would change the pixel
  // sizes in the next.
  void TearDown() override { TextureSprite::setContentScaleFactor(1.0f); }
  void SetUp() override { harness.openScreenScene(); }
  testsupport::ScreenHarness harness;
};

TEST_F(TextureSpriteTest, ABlurredBufferUploadsTwoStackBlurPassesOnceAndAnUnchangedOneNever) {
  TextureSprite* sprite = TextureSprite::create(16, 12, false);
  ASSERT_NE(sprite, nullptr);
  harness.scene()->addChild(sprite);
  sprite->setBlurRadius(2.6f);
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 12; ++y) {
      // The pattern differs from pixel to pixel and stays within a byte: the largest values are 15
      // * 13 = 195, 11 * 17 = 187 and 15 * 11 = 165. Alpha jumps from 40 to 255 at x = 8, so the
      // blur also has an edge to smooth there.
      sprite->changeData(x, y, engine::Color4B(static_cast<uint8_t>(x * 13), static_cast<uint8_t>(y * 17),
                                               static_cast<uint8_t>((x * y) % 251), x > 7 ? 255 : 40));
    }
  }
  // A copy of the buffer before any frame has run, to be blurred here by hand.
  std::vector<uint8_t> expected = sprite->getData();
  // The blur needs four bytes for each of 2 * radius + 1 pixels. The radius of 2.6 is used as 2,
  // which makes 5 * 4.
  std::vector<unsigned char> stack(5 * 4);
  // Step 1 blurs along the rows and step 2 along the columns of that result, both as a single job
  // covering the whole image.
  stackblurJob(expected.data(), 16, 12, 2, 1, 0, 1, stack.data());
  stackblurJob(expected.data(), 16, 12, 2, 1, 0, 2, stack.data());
  engine::Texture2D* texture = sprite->getTexture();
  // Only the growth of the counter is compared, so uploads made while the sprite was created do
  // not matter.
  const uint64_t uploads = texture->getUploadCount();
  harness.frame(0.1f);
  EXPECT_EQ(texture->getUploadCount(), uploads + 1);
  EXPECT_EQ(texture->getPixels(), expected);
  harness.frame(0.1f);
  harness.frame(0.1f);
  // Two more frames without a write must not blur or upload again.
  EXPECT_EQ(texture->getUploadCount(), uploads + 1);
  sprite->changeData(3, 3, engine::Color4B(1, 2, 3, 4));
  harness.frame(0.1f);
  // A single changed pixel is enough to bring on one more upload.
  EXPECT_EQ(texture->getUploadCount(), uploads + 2);
}

TEST_F(TextureSpriteTest, WithoutABlurEveryTickUploadsTheBufferAsItIs) {
  TextureSprite* sprite = TextureSprite::create(8, 8, true);
  harness.scene()->addChild(sprite);
  EXPECT_FALSE(sprite->getTexture()->isAntiAliased());
  sprite->changeData(0, 0, engine::Color4B(9, 8, 7, 6));
  const uint64_t uploads = sprite->getTexture()->getUploadCount();
  // Only one pixel is written and only before the first frame, yet each of the three frames
  // uploads, unlike with a blur.
  for (int i = 0; i < 3; ++i) harness.frame(0.09f);
  EXPECT_EQ(sprite->getTexture()->getUploadCount(), uploads + 3);
  // Pixel (0, 0) counts from the bottom: the last row.
  EXPECT_EQ(sprite->getTexture()->pixelAt(0, 7), engine::Color4B(9, 8, 7, 6));
}

struct ScaleCase {
  const char* name;
  float factor;
  int pixels;  // of 100 cells
};

// Takes over the reset of the scale factor in TearDown(), which these cases depend on since each
// sets its own.
class TextureSpriteScaleTest : public TextureSpriteTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TextureSpriteScaleTest, CellWritesStayInsideTheBufferAndCoverItWhateverTheScaleFactor) {
  // Must come before create(), which sizes the buffer by the factor: 100 cells give 50 pixels a
  // side at 0.5 and 200 at 2.
  TextureSprite::setContentScaleFactor(GetParam().factor);
  TextureSprite* sprite = TextureSprite::create(100, 100, false);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getPixelsWide(), GetParam().pixels);
  EXPECT_EQ(sprite->getData().size(), static_cast<size_t>(GetParam().pixels * GetParam().pixels * 4));
  std::vector<uint8_t> cells(100 * 100 * 4, 0);
  // Alpha 77 marks the cells, so later counts tell which pixels were reached.
  for (size_t at = 3; at < cells.size(); at += 4) cells[at] = 77;
  EXPECT_TRUE(sprite->copyCells(cells.data(), cells.size()));
  // One cell short, 39996 bytes instead of 40000. The copy has to refuse it and leave the buffer
  // as it was, which the next count confirms.
  EXPECT_FALSE(sprite->copyCells(cells.data(), cells.size() - 4));
  EXPECT_EQ(cellsWithAlpha(sprite->getData(), 77), GetParam().pixels * GetParam().pixels);
  // The whole grid, its corners and blocks hanging off every edge.
  sprite->fillCells(0, 0, 100, 100, engine::Color4B(1, 1, 1, 1));
  // The fills overlap, so their order decides the corners. This one spans -2 to 0 both ways and
  // touches only cell (0, 0), at the bottom left.
  sprite->fillCells(-2, -2, 3, 3, engine::Color4B(2, 2, 2, 2));
  // Spans 98 to 102, of which 98 and 99 lie on the grid, at the top right.
  sprite->fillCells(98, 98, 5, 5, engine::Color4B(3, 3, 3, 3));
  // Runs off two edges at once: only x = 99 with y = 0 and 1 is left, at the bottom right.
  sprite->fillCells(99, -1, 3, 3, engine::Color4B(4, 4, 4, 4));
  for (int xy : {-1, 100, GetParam().pixels}) sprite->changeData(xy, xy, engine::Color4B(5, 5, 5, 5));
  // The first fill covers the whole grid, so at no factor may a pixel between two cells keep the
  // old mark.
  EXPECT_EQ(cellsWithAlpha(sprite->getData(), 77), 0);
  // Corners (alpha of the pixel, rows from the top): top left, top right, bottom left, bottom right.
  const int last = GetParam().pixels - 1;
  const auto alpha = [&](int column, int row) {
    // Rows count from the top here, so the cells with y = 0 are found in the last row.
    return sprite->getData()[static_cast<size_t>(row * GetParam().pixels + column) * 4 + 3];
  };
  // None of the smaller blocks reaches the top left, so it still shows the fill of the whole grid.
  EXPECT_EQ(alpha(0, 0), 1);
  EXPECT_EQ(alpha(last, 0), 3);
  EXPECT_EQ(alpha(0, last), 2);
  EXPECT_EQ(alpha(last, last), 4);
}

// One factor below 1, where cells share pixels, one at 1, and one above it, where a cell covers
// several.
INSTANTIATE_TEST_SUITE_P(Factors, TextureSpriteScaleTest,
                         ::testing::Values(ScaleCase{"half", 0.5f, 50}, ScaleCase{"one", 1.0f, 100},
                                           ScaleCase{"two", 2.0f, 200}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
