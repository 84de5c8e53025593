#pragma once
// Two armies on the test ground (the packaged 20 × 20 map) ordered to meet,
// fighting to the last unit: riflemen with instant shots, tanks with tracking
// shells that hit an area, rocket carriers with timed shots, a flier with
// booked timed shots; orders to attack-move, attack, hold and return to
// normal. The battle is a recording (start message, echoed orders, frame
// ends) that is played as a live client receives it, message by message with
// the frames run in between, or as a replay. The unit and bullet rows are the
// scenario's own, so retuning the game's tables does not change it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ScriptedBattle.h"
#include "engine/base/Vec2.h"

class BattleSceneLink;

// What the players own after a think tick at which a gold or crystal amount changed.
struct PlayerFunds {
  int32_t logicTime = 0;
  int32_t gold[2] = {0, 0};
  int32_t crystal[2] = {0, 0};
  bool operator==(const PlayerFunds& other) const {
    return logicTime == other.logicTime && gold[0] == other.gold[0] && gold[1] == other.gold[1] &&
           crystal[0] == other.crystal[0] && crystal[1] == other.crystal[1];
  }
};

struct ArmyOutcome {
  std::vector<TickHash> ticks;
  std::vector<PlayerFunds> funds;
  // A finished barrack stood at some think tick.
  bool barrackStood = false;
  // Live soldiers of team 1 and team 2 when the recording ends.
  int soldiersLeft[2] = {0, 0};
  int32_t battleTime = 0;
  // Shots fired and units killed over the battle.
  int shots = 0;
  int kills = 0;
  // Technologies the players know and units trained, over both sides.
  int technologies = 0;
  int trained = 0;
  // The largest x any crowd agent reached (map pixels).
  float crowdSpan = 0.0f;
  // The unit id counter at the end: above the start's units once units were
  // born in the battle (an armoured vehicle's crew).
  int32_t lastUnitId = 0;
  // The unit types whose bullets flew; think ticks summed over the units
  // stealthed at them; stealthed units a detector revealed; suicide tanks
  // that blew up at their target and blasts of suicide tanks killed; think
  // ticks at which a transport plane carried soldiers.
  std::set<int32_t> firingTypes;
  int stealthedTicks = 0;
  int revealedByDetectors = 0;
  int suicideAttacks = 0;
  int deathBlasts = 0;
  int boardings = 0;
  // The most soldiers carried at once at a think tick (any carrier), and
  // those still carried when the recording ends.
  int carriedMost = 0;
  int carriedAtEnd = 0;
  // The beams battle: think ticks summed over units a mind-control or a
  // time-stop beam held, over space-time soldiers cooling down after a jump;
  // bullets a bounce made; missiles launched.
  int mindControlTicks = 0;
  int timeStopTicks = 0;
  int jumpTicks = 0;
  int bounces = 0;
  int missiles = 0;
  // Mesh roads solved ahead on the road search threads, and of those the
  // ones a unit took when it asked.
  uint64_t roadsSolvedAhead = 0;
  uint64_t roadsTakenAhead = 0;
  uint64_t sharedBatches = 0;  // batches of roads solved ahead that the pool's threads shared
  std::string error;  // set when the battle could not be played
};

// How a live client plays a recording: with a scene that shows it (pictures
// are made unless the battle recovers), and with the whole recording received
// before the first frame runs, as a client that joins late catches up (the
// battle recovers until it is within four seconds of the server).
struct ArmyLivePlay {
  BattleSceneLink* scene = nullptr;
  bool catchUp = false;
  // The client's own player (0: an observer, who watches the first listed
  // player), and the player an observer switches to once the battle is set up.
  int64_t ownPlayerId = 91001;
  int64_t viewedPlayerId = 0;
};

class ArmyBattle {
 public:
  // The scenarios' map table rows: the test ground, and the two-player map.
  static constexpr int32_t kArmyMap = 9002;
  static constexpr int32_t kMarchMap = 9003;
  // The last unit id of the types battle's start (ten units a side from 10001).
  static constexpr int32_t kTypesLastStartId = 10020;

  static std::vector<uint8_t> recording();
  // Two armies on the two-player map, each marching in formation to the other
  // side's ground across the rivers' bridges (the crowd, formation speeds and
  // waits, roads over the mesh); a transport boards two riflemen and puts them
  // down on the way. Empty when the map is not found. Played on kMarchMap.
  static std::vector<uint8_t> marchRecording();
  // Each side builds up on the test ground: barracks train soldiers, one of
  // them made the main barrack with a rally point, a vehicle factory waits
  // for its technology and rallies on a gold field, laboratories research
  // and one research is cancelled, a trained unit is cancelled, a full
  // queue refuses an order. Played on kArmyMap until kBuildUpEnd.
  static std::vector<uint8_t> buildUpRecording();
  static constexpr int32_t kBuildUpEnd = 40000;
  // Every vehicle, aircraft and soldier kind with a behaviour of its own
  // against each other on the test ground: riflemen and engineers, the
  // grizzly, flak, apocalypse and fire car tanks, the armoured vehicle whose
  // crew bails out, fliers, bombers and airships, with instant, tracking,
  // timed, booked, prepared and lasting shots. Played on kArmyMap.
  static std::vector<uint8_t> typesRecording();
  // The economy of the two-player map: each side's refinery and harvesters
  // mine their ore fields (gold and crystal), the west builds a barrack with a
  // harvester and sells it once it stands, and cancels a second one before
  // it rises. Empty when the map is not found. Played on kMarchMap.
  static std::vector<uint8_t> economyRecording();
  // Every unit kind of the tables but the harvester and the beam soldiers, a
  // side of each on the two-player map, marching on each other across its
  // middle: stealthed tanks and fighters, detectors made by a research,
  // suicide tanks blowing up, spiders leaping, jet fighters' racks, a
  // transport plane boarding two soldiers and putting them down. Empty when
  // the map is not found. Played on kMarchMap.
  static std::vector<uint8_t> allKindsRecording();
  // The beam soldiers of both sides on the test ground meeting in its
  // middle, the space-time soldiers jumping ahead, prism towers bouncing
  // their beams, silos, and each side's missile centre launching twice (the
  // west's high explosive, the east's electromagnetic pulse). Played on
  // kArmyMap until kBeamsEnd.
  // Played only while a `BeamKinds` lives.
  static std::vector<uint8_t> beamsRecording();
  // While one lives the scenario's tables also hold the beams battle's kinds;
  // the other battles play without them (their players keep records per
  // unit type of the tables, which their hashes cover).
  class BeamKinds {
   public:
    BeamKinds() { ++wanted_; }
    ~BeamKinds() { --wanted_; }
    BeamKinds(const BeamKinds&) = delete;
    BeamKinds& operator=(const BeamKinds&) = delete;
    static bool wanted() { return wanted_ > 0; }

   private:
    static int wanted_;
  };
  static constexpr int32_t kBeamsEnd = 60000;
  // The kinds of a side in it that carry a weapon (all but the transport).
  static constexpr int kAllKindsArmed = 22;
  // The players of the battles, as a client's own player or a viewed one.
  static constexpr int64_t kWestPlayer = 91001;
  static constexpr int64_t kEastPlayer = 91002;
  static ArmyOutcome playLive(const std::vector<uint8_t>& recording, int32_t mapId = kArmyMap,
                              const ArmyLivePlay& play = ArmyLivePlay());
  static ArmyOutcome playReplay(const std::vector<uint8_t>& recording, int32_t mapId = kArmyMap);
  // The standing tile a rocket carrier picks to attack a building on the test
  // ground where the order of its candidate tiles is decided by the 1.6
  // tolerance of their comparison (not transitive there).
  static engine::Vec2 standingTile();
};
