// The radar and rally items of the HUD played by touches on the loopback
// battle server: their waiting display from the player's next allowed
// times, the radar's drag that drops 70138 at a tile centre more than 100
// points from the item (a cancelled drag too), the rally's release on the
// item that sends 70127 kind 3 once per 10 s, and the server's stamp of a
// team signal with the connection's player and team.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Common/component/CharacterNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/LiveSceneKit.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "network/UpdateResManager.h"
#include "support/NodeTaps.h"
#include "support/PictureFrames.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemRadar.h"
#include "ui/Panels/battleUI/MenuItemTogether.h"

namespace {

using namespace scenetest;

class SkillItemsTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
  }
  // Connects and plays past the HUD's opening.
  void open() {
    // Stand-ins for the items' art, so that they have a size to touch.
    for (const char* frame : {"battleUI/miniMap/together.png", "battleUI/miniMap/together2.png",
                              "battleUI/formation/radar.png", "battleUI/formation/radar2.png"}) {
      testsupport::addFrame(frame, 80, 80);
    }
    connect();
    if (HasFatalFailure()) return;
    playPastTheOpening();
    ASSERT_NE(battleUI(), nullptr);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  BattlePlayer* own() const { return scene->getBattleLogic()->getPlayer(kOwn); }
  int32_t now() const { return scene->getBattleLogic()->getBattleTime(); }
  // A finger down on the item, moved to `to` (through a first small move)
  // and lifted there or cancelled.
  void dragFrom(const engine::Node* item, const engine::Vec2& to, bool cancel) {
    const engine::Vec2 from = testsupport::worldCentre(item);
    touches().touchBegan(7, from);
    touches().touchMoved(7, from + (to - from) * 0.25f);
    touches().touchMoved(7, to);
    if (cancel) {
      touches().touchCancelled(7);
    } else {
      touches().touchEnded(7, to);
    }
  }
};

TEST_F(SkillItemsTest, TheRadarItemWaitsForTheNextAllowedTimeThenDropsBeyond100Points) {
  open();
  MenuItemRadar* item = battleUI()->getRadarItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getName(), "guide_battle_radar_btn");
  const CFGUnit* row = CFGUnit::getConfig(unittype::kRadar);
  ASSERT_NE(row, nullptr);
  ASSERT_GT(row->buildTime, 3000);
  // The battle's first radar comes minutes after the start: the item waits.
  LiveSceneFixture::play(0.3);
  const int32_t left = own()->getNextRadarTime() - now();
  ASSERT_GT(left, 1000);
  EXPECT_TRUE(item->getNormal()->isGrey());
  EXPECT_TRUE(item->getSecondsLabel()->isVisible());
  EXPECT_EQ(item->getSecondsLabel()->getString(), std::to_string(left / 1000));
  // 2999 ms of the cool-down left: "2" and the overlay at 100 - 2999 x 100 / T.
  own()->setNextRadarTime(now() + 2999);
  item->refresh();
  EXPECT_EQ(item->getSecondsLabel()->getString(), "2");
  EXPECT_NEAR(item->getProgress()->getPercentage(), 100.0f - 2999.0f * 100.0f / static_cast<float>(row->buildTime),
              1e-3);
  // A drag while it waits sends nothing and shows no preview.
  const engine::Vec2 centre = testsupport::worldCentre(item);
  dragFrom(item, centre + engine::Vec2(-300.0f, 0.0f), false);
  EXPECT_TRUE(requestsOf(kReqRadar).empty());

  // Ready (the test moves the player's next allowed time to now).
  own()->setNextRadarTime(now());
  LiveSceneFixture::play(0.3);
  EXPECT_FALSE(item->getNormal()->isGrey());
  EXPECT_FALSE(item->getSecondsLabel()->isVisible());
  struct Row {
    const char* name;
    float distance;
    bool cancel;
    size_t sent;
  };
  const Row rows[] = {
      {"released 100 points away: nothing", 100.0f, false, 0},
      {"released 101 points away: a radar", 101.0f, false, 1},
      {"cancelled 300 points away: a radar all the same", 300.0f, true, 1},
  };
  for (const Row& r : rows) {
    requests.clear();
    const engine::Vec2 to = centre + engine::Vec2(-r.distance, 0.0f);
    dragFrom(item, to, r.cancel);
    const std::vector<std::vector<uint8_t>> sent = requestsOf(kReqRadar);
    EXPECT_EQ(sent.size(), r.sent) << r.name;
    if (sent.size() == 1) {
      const engine::Vec2 tile = map().pointToTile(scene->getMapView()->getContainer()->convertToNodeSpace(to));
      EXPECT_EQ(sent[0], battleorders::encodeRadar(tile)) << r.name;
      float x = 0.0f;
      std::memcpy(&x, sent[0].data() + 4, 4);
      EXPECT_EQ(x, std::floor(tile.x) + 0.5f) << r.name;
    }
    EXPECT_EQ(item->getPreview(), nullptr) << r.name;
  }
  // The echo places the radar and the wait starts again.
  LiveSceneFixture::play(0.5);
  EXPECT_GT(own()->getNextRadarTime(), now());
  LiveSceneFixture::play(0.3);
  EXPECT_TRUE(item->getNormal()->isGrey());
}

// The hall scene that follows a battle's end reloads the tables while the
// battle scene's last frame still runs its items: the radar keeps its row's values.
TEST_F(SkillItemsTest, TheRadarItemKeepsItsWaitWhenTheTablesAreReloadedUnderIt) {
  open();
  MenuItemRadar* item = battleUI()->getRadarItem();
  ASSERT_NE(item, nullptr);
  const int buildTime = CFGUnit::getConfig(unittype::kRadar)->buildTime;
  // The report has ended the battle (its logic steps no more), then the hall comes.
  scene->getBattleLogic()->setEnded(true);
  UpdateResManager::instance(true)->toDoClearCallFun();
  ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
  own()->setNextRadarTime(now() + 2999);
  item->refresh();
  EXPECT_EQ(item->getSecondsLabel()->getString(), "2");
  EXPECT_NEAR(item->getProgress()->getPercentage(), 100.0f - 2999.0f * 100.0f / static_cast<float>(buildTime), 1e-3);
}

TEST_F(SkillItemsTest, TheRadarTickUnticksTheMissileAndLoadItemsAndArmsTheMapTap) {
  open();
  MenuItemRadar* item = battleUI()->getRadarItem();
  ASSERT_NE(item, nullptr);
  testsupport::tapNode(item, 7);
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(battleUI()->isRadarOn());
  EXPECT_FALSE(battleUI()->isMissileOn());
  EXPECT_FALSE(battleUI()->isLoadOn());
  testsupport::tapNode(item, 7);
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(battleUI()->isRadarOn());
  // The scene switching the mode off after a drop unticks the item.
  testsupport::tapNode(item, 7);
  battleUI()->setRadarOn(false);
  EXPECT_FALSE(item->isChecked());
}

TEST_F(SkillItemsTest, ARallyReleasedOnTheItemCallsOncePerTenSecondsAndNotWhenTheFingerLeaves) {
  open();
  MenuItemTogether* item = battleUI()->getTogetherItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getName(), "battle_item_together");
  // (The server knows the own player's team, as a battle server does.)
  server->setTeam(kOwn, own()->getTeam());
  // The start's rally lock is over by now.
  LiveSceneFixture::play(0.3);
  ASSERT_LE(own()->getNextRallyTime(), now());
  EXPECT_FALSE(item->getNormal()->isGrey());

  // A touch that starts on the item and ends outside its box sends nothing.
  const engine::Vec2 centre = testsupport::worldCentre(item);
  dragFrom(item, centre + engine::Vec2(item->getContentSize().width, 0.0f), false);
  LiveSceneFixture::play(0.3);
  EXPECT_TRUE(requestsOf(70127).empty());

  // Two taps 2 s apart: the first calls, the echo starts the 10 s wait, the
  // second only toggles the look.
  engine::Vec2 middle;
  ASSERT_TRUE(MenuItemSkill::visibleMapCentre(*scene, middle));
  const bool checkedBefore = item->isChecked();
  testsupport::tapNode(item, 7);
  EXPECT_NE(item->isChecked(), checkedBefore);
  LiveSceneFixture::play(2.0);
  testsupport::tapNode(item, 7);
  EXPECT_EQ(item->isChecked(), checkedBefore);
  LiveSceneFixture::play(0.3);
  const std::vector<std::vector<uint8_t>> sent = requestsOf(70127);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], battleorders::encodeTeamSignal(kOwn, kTeamSignalRally, own()->getTeam(), map().pointToTile(middle)));
  EXPECT_EQ(sent[0].size(), 24u);
  // The wait shows: about 7.7 s of 10 left.
  item->refresh();
  const int32_t left = own()->getNextRallyTime() - now();
  EXPECT_GT(left, 7000);
  EXPECT_LE(left, MenuItemTogether::kRallyWaitMs);
  EXPECT_TRUE(item->getNormal()->isGrey());
  EXPECT_EQ(item->getSecondsLabel()->getString(), std::to_string(left / 1000));
  // Once the wait is over a tap calls again.
  for (int i = 0; i < 100 && own()->getNextRallyTime() > now(); ++i) LiveSceneFixture::play(0.1);
  LiveSceneFixture::play(0.3);
  EXPECT_FALSE(item->getNormal()->isGrey());
  testsupport::tapNode(item, 7);
  LiveSceneFixture::play(0.3);
  EXPECT_EQ(requestsOf(70127).size(), 2u);
}

// The battle server stamps a team signal with the id and team of the
// connection it came on: a signal written as the enemy's moves the own
// player's rally wait, never the enemy's.
TEST_F(SkillItemsTest, ATeamSignalGoesOutAsTheConnectionsPlayerAndTeam) {
  open();
  server->setTeam(kOwn, own()->getTeam());
  BattlePlayer* enemy = scene->getBattleLogic()->getPlayer(kEnemy);
  const int32_t enemyWait = enemy->getNextRallyTime();
  const std::vector<uint8_t> forged = battleorders::encodeTeamSignal(kEnemy, kTeamSignalRally, enemy->getTeam(), {20.0f, 30.0f});
  scene->getBattleNetwork()->sendToBattleServer(forged.data(), forged.size());
  // The frames wait for what the server wrote, not for what it is still to
  // read: on a loaded machine the signal may reach it only after 0.5 s.
  ASSERT_TRUE(harness->pump([this] {
    for (const std::vector<uint8_t>& request : server->requestsOf(kOwn)) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      if (id == 70127) return true;
    }
    return false;
  }));
  LiveSceneFixture::play(0.5);
  EXPECT_EQ(enemy->getNextRallyTime(), enemyWait);
  EXPECT_GT(own()->getNextRallyTime(), now());
  // The recorded echo: 32 bytes, the own id at 12, kind 3, the own team, the tile.
  const std::vector<uint8_t> stream = server->recording();
  std::vector<uint8_t> echo;
  for (size_t at = 0; at + 4 <= stream.size();) {
    uint32_t length = 0;
    std::memcpy(&length, stream.data() + at, 4);
    int32_t id = 0;
    if (length >= 4) std::memcpy(&id, stream.data() + at + 4, 4);
    if (id == 80127) echo.assign(stream.begin() + static_cast<std::ptrdiff_t>(at + 4), stream.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
    at += 4 + length;
  }
  ASSERT_EQ(echo.size(), 32u);
  int64_t sender = 0;
  int16_t kind = 0;
  int16_t team = 0;
  float x = 0.0f;
  std::memcpy(&sender, echo.data() + 12, 8);
  std::memcpy(&kind, echo.data() + 20, 2);
  std::memcpy(&team, echo.data() + 22, 2);
  std::memcpy(&x, echo.data() + 24, 4);
  EXPECT_EQ(sender, kOwn);
  EXPECT_EQ(kind, kTeamSignalRally);
  EXPECT_EQ(team, own()->getTeam());
  EXPECT_EQ(x, 20.0f);
}

}  // namespace
