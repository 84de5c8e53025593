// The start layouts of robot battles: what a layout file may say, and the
// start message composed from the packaged two-player map's layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/logic/BattleStart.h"
#include "battle/map/MapManager.h"
#include "battle/robot/RobotStartLayout.h"
#include "engine/platform/FileUtils.h"
#include "foundation/UnitTypeIds.h"
#include "support/TempDir.h"

namespace {

// Takes a layout from text to start message and checks each stage. Table rows drive the parser
// with short texts, while the map tests load packaged layouts by map id, init a map with the same
// id, and pass both to robotstart::compose. The composed message is then checked per player,
// matching units to players by owner id. The map tests share the FileUtils singleton, whose search
// paths they replace before the first load and set back in their last statement.
struct LayoutCase {
  const char* name;
  const char* text;
  // Compared only when the text is accepted, so the refused rows carry an unread 0.
  int seats;
  const char* error;  // empty: accepted
};

TEST(RobotStartLayout, ReadsItsLinesAndRefusesWhatItDoesNotUnderstand) {
  const LayoutCase cases[] = {
      {"two seats", "# a comment\ngold 3000\ncrystal 1500\nseat 30 66\nseat 66 32  # right\n", 2, ""},
      {"no seat", "gold 3000\n", 0, "no seat"},
      {"unknown key", "seat 1 2\nbanks 4\n", 0, "line 2 is not understood"},
      {"negative gold", "gold -5\nseat 1 2\n", 0, "line 1 is not understood"},
      {"seat missing y", "seat 30\n", 0, "line 1 is not understood"},
      {"trailing word", "seat 30 66 7\n", 0, "line 1 is not understood"},
      {"too many harvesters", "harvesters 500\nseat 1 1\n", 0, "line 1 is not understood"},
  };
  for (const LayoutCase& row : cases) {
    SCOPED_TRACE(row.name);
    RobotStartLayout layout;
    std::string error;
    const bool ok = layout.parse(row.text, error);
    EXPECT_EQ(ok, std::string(row.error).empty());
    // An exact match, so an accepted text must also leave the error empty.
    EXPECT_EQ(error, row.error);
    if (ok) {
      EXPECT_EQ(static_cast<int>(layout.seats.size()), row.seats);
    }
  }
}

TEST(RobotStartLayout, ComposesARobotOnEachBaseOfThePackagedMap) {
  const std::string resources = testsupport::buildResources();
  ASSERT_FALSE(resources.empty());
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files.getSearchPaths();
  files.setSearchPaths({resources, testsupport::sourceDir() + "/Resources"});
  RobotStartLayout layout;
  std::string error;
  ASSERT_TRUE(layout.load(1001, error)) << error;
  MapManager map;
  map.init(1001);
  BattleStartMessage start;
  // The third argument is the number of robots, the fourth their level. Asking for 3 on this map
  // must fail with the range in the error.
  EXPECT_FALSE(robotstart::compose(map, layout, 3, 2, start, error)) << "the map has two bases";
  EXPECT_EQ(error, "the map seats 2 to 2 robots, not 3");
  // Starts from an empty message again, so nothing left by the refused call can reach the checks
  // below.
  start = BattleStartMessage();
  ASSERT_TRUE(robotstart::compose(map, layout, 2, 3, start, error)) << error;
  ASSERT_EQ(start.players.size(), 2u);
  for (size_t seat = 0; seat < 2; ++seat) {
    const BattleStartPlayer& player = start.players[seat];
    EXPECT_EQ(player.robotFlag, 1);
    EXPECT_EQ(player.robotLevel, 3);
    // Groups and teams count from 1: seat 0 gets 1 and seat 1 gets 2, which puts the two robots on
    // different teams.
    EXPECT_EQ(player.robotGroup, static_cast<int16_t>(seat + 1));
    EXPECT_EQ(player.team, static_cast<int16_t>(seat + 1));
    EXPECT_EQ(player.gold, 3000);
    int refineries = 0;
    int harvesters = 0;
    for (const BattleStartUnit& unit : start.units) {
      if (unit.ownerId != player.playerId) continue;
      refineries += unit.unitType == unittype::kMineralFactory ? 1 : 0;
      harvesters += unit.unitType == unittype::kHarvester ? 1 : 0;
      // A null tile would mean that the unit was placed off the map.
      EXPECT_NE(map.getTileData(static_cast<int>(unit.tileX), static_cast<int>(unit.tileY)), nullptr);
    }
    EXPECT_EQ(refineries, 1);
    EXPECT_EQ(harvesters, 2);
  }
  // The message goes through the start parser a client runs.
  const std::vector<uint8_t> bytes = start.encode();
  BattleStartMessage parsed;
  EXPECT_EQ(BattleStartMessage::parse(bytes.data(), bytes.size(), parsed), BattleStartMessage::Status::Ok);
  EXPECT_EQ(parsed.units.size(), start.units.size());
  files.setSearchPaths(saved);
}

TEST(RobotStartLayout, EveryPackagedLayoutSeatsARobotOnEachOfItsBases) {
  const std::string resources = testsupport::buildResources();
  ASSERT_FALSE(resources.empty());
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files.getSearchPaths();
  files.setSearchPaths({resources, testsupport::sourceDir() + "/Resources"});
  for (const auto& [mapData, bases] : {std::pair{1001, 2}, std::pair{1002, 4}, std::pair{1003, 6}}) {
    SCOPED_TRACE(mapData);
    RobotStartLayout layout;
    std::string error;
    ASSERT_TRUE(layout.load(mapData, error)) << error;
    EXPECT_EQ(static_cast<int>(layout.seats.size()), bases);
    MapManager map;
    map.init(mapData);
    BattleStartMessage start;
    ASSERT_TRUE(robotstart::compose(map, layout, bases, 3, start, error)) << error;
    ASSERT_EQ(static_cast<int>(start.players.size()), bases);
    for (const BattleStartPlayer& player : start.players) {
      int refineries = 0;
      for (const BattleStartUnit& unit : start.units) {
        // The && binds tighter than the ?:, so this adds 1 only for a refinery that belongs to
        // this player.
        refineries += unit.ownerId == player.playerId && unit.unitType == unittype::kMineralFactory ? 1 : 0;
      }
      EXPECT_EQ(refineries, 1) << player.playerId;
    }
  }
  files.setSearchPaths(saved);
}

}  // namespace
