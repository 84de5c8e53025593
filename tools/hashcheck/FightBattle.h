#pragma once
// Two armies of 100 soldiers on the packaged two-player map (map 1, Twin
// Rivers), each in front of a base of 30 buildings, ordered to attack-move on
// the other base every 20 s: recordings as a server sends them (start
// message, echoed orders, a frame end every think tick), for the fight
// benchmarks and for the tests that play them on several road search threads.
// - bench(): riflemen, tesla troopers and grizzly tanks; both sides' orders
//   in one tick, to tile centres.
// - heavy(): 70 % riflemen, 20 % tesla troopers, 10 % tanks; a refinery,
//   4 prism towers, 5 barracks and 20 depots a side around tiles (30, 70) and
//   (69, 29); the east's orders 100 ms after the west's, to tile corners. Its
//   soldiers jam around the enemy buildings and replan.
// - replanning(): heavy()'s, the bases around tiles (45, 55) and (54, 44),
//   the armies behind them around (35, 65) and (65, 35): each army crosses
//   its own base, then jams in the other's; it replans about twice as often
//   (some 20,000 roads asked in its first minute, thousands of batches of
//   roads solved ahead in ten).
// Played on the packaged tables (RobotBattle plays them), the west's client
// as the own player.
#include <cstdint>
#include <string>
#include <vector>

struct FightPlan {
  struct Side {
    int64_t owner;
    int baseX, baseY, armyX, armyY;
  };
  struct Building {
    int32_t type;
    int size;  // tiles a side
  };
  static constexpr int64_t kWest = 91001;
  static constexpr int64_t kEast = 91002;
  static constexpr int32_t kMapId = 1;
  static constexpr int kSoldiersPerSide = 100;
  // The first order comes this long after the start delay's end.
  static constexpr int32_t kFirstOrderMs = 500;
  static constexpr int32_t kOrderEveryMs = 20000;

  Side sides[2];
  std::vector<Building> buildings;  // a side's, in the order they are placed
  int32_t (*soldierType)(int index);
  float targetOffset;      // of an order's points within their tiles
  int32_t eastOrderLagMs;  // the east's orders after the west's

  static FightPlan bench();
  static FightPlan heavy();
  static FightPlan replanning();
};

struct FightRecording {
  std::vector<uint8_t> recording;
  std::vector<int32_t> orderTimes;  // the think ticks that carry out an order
  std::string error;
};

// The fight up to battle time `endTime`; the map table must hold map 1.
FightRecording fightRecording(const FightPlan& plan, int32_t endTime);
