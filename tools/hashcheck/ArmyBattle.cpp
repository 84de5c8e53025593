#include "ArmyBattle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/robot/BattleRobot.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletBounceBeam.h"
#include "battle/unit/SpacetimeMan.h"
#include "battle/unit/SuicideTank.h"
#include "battle/unit/ReplayBattleServices.h"
#include "battle/unit/Unit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"
#include "battle/logic/RecordingWriter.h"
#include "support/ScenarioTables.h"

namespace {

constexpr int64_t kWest = 91001;
constexpr int64_t kEast = 91002;
// The scenarios' own map table rows, on the packaged test ground's data and
// on the two-player map's.
constexpr int32_t kMapId = ArmyBattle::kArmyMap;
constexpr int32_t kTestGround = 2;
constexpr int32_t kTwinRivers = 1001;
constexpr int32_t kThinkMs = 100;
constexpr int32_t kEndTime = 90000;
constexpr int32_t kStartDelay = 8500;

constexpr int32_t kRifleman = unittype::kAmericanSoldier;
constexpr int32_t kTank = unittype::kGrizzlyTank;
constexpr int32_t kRocketCar = unittype::kRocketCar;
constexpr int32_t kFlier = unittype::kFlyMan;
constexpr int32_t kDepot = unittype::kSupplyDepot;
// The build-up's own producers, laboratories, trained types and technologies.
constexpr int32_t kBarrack = unittype::kBarrack;
constexpr int32_t kFactory = unittype::kChariotFactory;
constexpr int32_t kBarrackLab = unittype::kBarrackLab;
constexpr int32_t kChariotLab = unittype::kChariotLab;
constexpr int32_t kGoldField = unittype::kGoldFirst + 1;
constexpr int32_t kCrystalField = unittype::kCrystalFirst;
constexpr int32_t kTrooper = unittype::kTeslaTrooper;
constexpr int32_t kLightTank = unittype::kLightTank;
constexpr int32_t kArmour = 8101;
constexpr int32_t kBoots = 8102;
constexpr int32_t kEngines = 8201;
constexpr int kRifle = 901;
constexpr int kShell = 902;
constexpr int kRocket = 903;
constexpr int kDart = 904;
// The kinds of the types battle.
constexpr int32_t kEngineer = unittype::kEngineer;
constexpr int32_t kFlakTank = unittype::kFlakTank;
constexpr int32_t kApocalypse = unittype::kApocalypseTank;
constexpr int32_t kCarrier = unittype::kArmoredVehicle;
constexpr int32_t kFireCar = unittype::kFireCar;
constexpr int32_t kBomber = unittype::kBomber;
constexpr int32_t kAirShip = unittype::kAirShip;
constexpr int kFlak = 905;
constexpr int kCannon = 906;
constexpr int kMissile = 907;
constexpr int kFlame = 908;
constexpr int kBomb = 909;
constexpr int kShipBomb = 910;
constexpr int kTool = 911;
// The kinds of the all-kinds battle that no other battle has.
constexpr int32_t kBug = unittype::kMutantBug;
constexpr int32_t kRobot = unittype::kRobot;
constexpr int32_t kSpy = unittype::kSpy;
constexpr int32_t kMirage = unittype::kMirageTank;
constexpr int32_t kHeavy = unittype::kHeavyArmorTank;
constexpr int32_t kSuicide = unittype::kSuicideTank;
constexpr int32_t kSpider = unittype::kSpider;
constexpr int32_t kStealthFighter = unittype::kStealthFighter;
constexpr int32_t kTransport = unittype::kTransportPlane;
constexpr int32_t kJet = unittype::kJFighter;
constexpr int kSpit = 912;
constexpr int kRobotGun = 913;
constexpr int kRobotFlak = 914;
constexpr int kMirageShot = 915;
constexpr int kHeavyShell = 916;
constexpr int kBlast = 917;
constexpr int kLeap = 918;
constexpr int kStealthBeam = 919;
constexpr int kJetMissile = 920;
// The kinds of the beams battle that no other battle has.
constexpr int32_t kMindController = unittype::kMindController;
constexpr int32_t kSpacetimeMan = unittype::kSpacetimeMan;
constexpr int32_t kPrismTower = unittype::kPrismTower;
constexpr int32_t kSilo = unittype::kMissiles;
constexpr int32_t kMissileCenter = unittype::kMissileCenter;
constexpr int kMindBeam = 921;
constexpr int kTimeBeam = 922;
constexpr int kPrismBeam = 923;
constexpr int kSiloMissile = 924;
// The missile types (bullet ids) of the sides' centres.
constexpr int kHighExplosive = 1001;
constexpr int kPulse = 1003;
// Researched at each side's vehicle laboratory: its light tanks then see
// stealthed ground units, its flak tanks stealthed fliers.
constexpr int32_t kSensors = 8202;

using testsupport::addTechnology;
using testsupport::trainedAt;

// The scenario's rows in place of the tables, the loaded ones back afterwards.
class ArmyTables {
 public:
  ArmyTables() : searchPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
    CFGUnit::array.clear();
    //      type        hp   armour move speed view hate min max  air     ground
    addUnit(kRifleman, 125, 1, 1, 2.5f, 6, 7, 0, 4, kRifle, kRifle);
    addUnit(kTank, 400, 3, 1, 2.0f, 7, 8, 0, 5, 0, kShell);
    addUnit(kRocketCar, 220, 2, 1, 1.8f, 7, 8, 1, 6, 0, kRocket);
    addUnit(kFlier, 150, 4, 2, 3.0f, 7, 7, 0, 4, kDart, kDart);
    addUnit(kDepot, 800, 5, 1, 0.0f, 4, 0, 0, 0, 0, 0);
    CFGUnit::array.back().width = 2;
    CFGUnit::array.back().height = 2;
    CFGUnit::array.back().blockWidth = 2;
    CFGUnit::array.back().blockHeight = 2;
    addUnit(kEngineer, 100, 1, 1, 2.2f, 6, 7, 0, 3, kRifle, kRifle);
    addUnit(kFlakTank, 300, 3, 1, 2.0f, 8, 8, 0, 6, kFlak, 0);
    addUnit(kApocalypse, 600, 3, 1, 1.6f, 7, 8, 0, 5, kMissile, kCannon);
    addUnit(kCarrier, 350, 3, 1, 2.4f, 7, 8, 0, 4, 0, kRifle);
    addUnit(kFireCar, 300, 3, 1, 2.0f, 6, 7, 0, 3, 0, kFlame);
    addUnit(kBomber, 250, 4, 2, 2.5f, 7, 8, 0, 3, 0, kBomb);
    addUnit(kAirShip, 700, 4, 2, 1.0f, 7, 8, 0, 4, 0, kShipBomb);
    for (CFGUnit& row : CFGUnit::array) {
      if (row.id == kTank) row.loadCapacity = 4;  // the march's transport
      if (row.id == kCarrier) row.population = 3;  // a crew of three
    }
    // The build-up: 2 x 2 producers and laboratories, a gold field, and the
    // units they train (time ms, gold, crystal, population).
    for (const int32_t building : {kBarrack, kFactory, kBarrackLab, kChariotLab}) {
      addUnit(building, 1200, 5, 1, 0.0f, 5, 0, 0, 0, 0, 0);
      CFGUnit& row = CFGUnit::array.back();
      row.width = row.height = row.blockWidth = row.blockHeight = 2;
    }
    addUnit(kGoldField, 5000, 0, 1, 0.0f, 0, 0, 0, 0, 0, 0);
    addUnit(kTrooper, 110, 1, 1, 2.5f, 6, 7, 0, 4, kRifle, kRifle);
    trainedAt(CFGUnit::array.back(), kBarrack, 1500, 50, 0, 1);
    addUnit(kLightTank, 300, 3, 1, 2.2f, 7, 8, 0, 5, 0, kShell);
    trainedAt(CFGUnit::array.back(), kFactory, 2500, 150, 20, 2);
    CFGUnit::array.back().needType = 3;
    CFGUnit::array.back().needId = kArmour;
    CFGTechnology::array.clear();
    addTechnology(kArmour, kBarrackLab, 1200, 100);
    addTechnology(kBoots, kBarrackLab, 800, 60);
    addTechnology(kEngines, kChariotLab, 1000, 80);
    CFGTechnology::loaded = true;
    // The economy: the harvester and its tool, the refinery and a crystal
    // field; its barrack costs 200 gold and rises in 5 s.
    addUnit(unittype::kHarvester, 300, 2, 1, 2.0f, 8, 0, 0, 2, 0, kTool);
    CFGUnit::array.back().loadCapacity = 100;
    addUnit(unittype::kMineralFactory, 1500, 5, 1, 0.0f, 6, 0, 0, 0, 0, 0);
    CFGUnit& refinery = CFGUnit::array.back();
    refinery.width = refinery.height = refinery.blockWidth = refinery.blockHeight = 2;
    addUnit(kCrystalField, 240, 0, 1, 0.0f, 0, 0, 0, 0, 0, 0);
    for (CFGUnit& row : CFGUnit::array) {
      if (row.id != kBarrack) continue;
      row.gold = 200;
      row.buildTime = 5000;
    }
    CFGUnit::loaded = true;
    CFGBullet::array.clear();
    //        id      type prepare speed damage interval action bomb attenuation
    addBullet(kRifle, 3, 0.1f, 0.0f, 15, 1.0f, 0.3f, 0, 0.0f);
    addBullet(kShell, 1, 0.0f, 10.0f, 60, 2.0f, 0.5f, 1, 0.5f);
    addBullet(kRocket, 0, 0.2f, 8.0f, 40, 1.5f, 0.4f, 0, 0.0f);
    addBullet(kDart, 2, 0.0f, 12.0f, 12, 0.8f, 0.3f, 0, 0.0f);
    addBullet(kFlak, 2, 0.0f, 12.0f, 14, 0.6f, 0.2f, 0, 0.0f);
    addBullet(kCannon, 0, 0.0f, 9.0f, 55, 2.2f, 0.5f, 0, 0.0f);
    addBullet(kMissile, 0, 0.1f, 10.0f, 20, 1.5f, 0.4f, 0, 0.0f);
    addBullet(kFlame, 3, 0.0f, 0.0f, 9, 0.5f, 0.3f, 0, 0.0f);
    addBullet(kBomb, 0, 0.5f, 4.0f, 70, 3.0f, 0.6f, 1, 0.5f);
    addBullet(kShipBomb, 0, 0.3f, 5.0f, 45, 2.5f, 0.5f, 1, 0.6f);
    addBullet(kTool, 3, 0.1f, 0.0f, 10, 1.0f, 0.3f, 0, 0.0f);
    CFGBullet::loaded = true;
    CFGMap row;
    row.id = kMapId;
    row.mapDataId = kTestGround;
    CFGMap::array.push_back(row);
    row.id = ArmyBattle::kMarchMap;
    row.mapDataId = kTwinRivers;
    CFGMap::array.push_back(row);
    CFGMap::loaded = true;
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationStart = 50;
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
    // The all-kinds battle: the kinds no other battle has, their bullets and
    // the sensors of the detectors (none of it used by the other battles).
    //      type             hp   armour move speed view hate min max  air          ground
    addUnit(kBug,            120, 1, 1, 2.6f, 6, 6, 0, 3, 0,           kSpit);
    addUnit(kRobot,          300, 2, 1, 2.0f, 7, 8, 0, 5, kRobotFlak,  kRobotGun);
    addUnit(kSpy,             90, 1, 1, 2.8f, 8, 6, 0, 4, 0,           kRifle);
    addUnit(kMirage,         350, 3, 1, 2.2f, 8, 9, 0, 6, 0,           kMirageShot);
    addUnit(kHeavy,          700, 3, 1, 1.7f, 7, 8, 0, 5, 0,           kHeavyShell);
    addUnit(kSuicide,        260, 3, 1, 3.0f, 7, 9, 0, 1, 0,           kBlast);
    addUnit(kSpider,         160, 2, 1, 3.2f, 7, 8, 0, 3, 0,           kLeap);
    addUnit(kStealthFighter, 300, 4, 2, 3.5f, 8, 9, 0, 5, kStealthBeam, kStealthBeam);
    addUnit(kTransport,      500, 4, 2, 3.0f, 7, 0, 0, 0, 0,           0);
    CFGUnit::array.back().loadCapacity = 4;
    addUnit(kJet,            260, 4, 2, 4.0f, 9, 10, 0, 7, kJetMissile, 0);
    //        id            type prepare speed damage interval action bomb attenuation
    addBullet(kSpit,        3, 0.1f, 0.0f, 14, 0.9f, 0.3f, 0, 0.0f);
    addBullet(kRobotGun,    0, 0.0f, 12.0f, 22, 1.0f, 0.3f, 0, 0.0f);
    addBullet(kRobotFlak,   0, 0.0f, 14.0f, 18, 1.0f, 0.3f, 0, 0.0f);
    addBullet(kMirageShot,  0, 0.0f, 12.0f, 40, 1.5f, 0.4f, 0, 0.0f);
    addBullet(kHeavyShell,  1, 0.0f, 9.0f, 80, 2.5f, 0.5f, 1, 0.6f);
    addBullet(kBlast,       3, 0.0f, 0.0f, 150, 1.0f, 0.0f, 2, 0.5f);
    addBullet(kLeap,        0, 0.0f, 10.0f, 90, 2.0f, 0.5f, 0, 0.0f);
    addBullet(kStealthBeam, 0, 0.0f, 20.0f, 50, 2.0f, 0.4f, 0, 0.0f);
    addBullet(kJetMissile,  0, 0.0f, 18.0f, 30, 1.0f, 0.3f, 0, 0.0f);
    if (ArmyBattle::BeamKinds::wanted()) addBeamKinds();
    addTechnology(kSensors, kChariotLab, 1000, 80);
    CFGTechnologyEffect::array.clear();
    for (const auto& sensor : {std::pair<int32_t, int>{kLightTank, 1}, std::pair<int32_t, int>{kFlakTank, 10}}) {
      CFGTechnologyEffect effect;
      effect.technologyId = kSensors;
      effect.unitType = sensor.first;
      effect.effectKind = 1;
      effect.counterStealth = sensor.second;
      CFGTechnologyEffect::array.push_back(effect);
    }
    CFGTechnologyEffect::loaded = true;
    engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES});
  }
  ~ArmyTables() { engine::FileUtils::getInstance().setSearchPaths(searchPaths_); }
  ArmyTables(const ArmyTables&) = delete;
  ArmyTables& operator=(const ArmyTables&) = delete;

 private:
  // The beams battle: the beam soldiers, the towers and the missile centres.
  static void addBeamKinds() {
    //      type             hp   armour move speed view hate min max  air           ground
    addUnit(kMindController, 120, 1, 1, 2.2f, 7, 7, 0, 5, 0,            kMindBeam);
    addUnit(kSpacetimeMan,   110, 1, 1, 2.4f, 7, 7, 0, 5, 0,            kTimeBeam);
    for (const int32_t building : {kPrismTower, kSilo, kMissileCenter}) {
      addUnit(building, 1500, 5, 1, 0.0f, 8, 8, 0, building == kMissileCenter ? 0 : 6, building == kSilo ? kSiloMissile : 0,
              building == kPrismTower ? kPrismBeam : 0);
      CFGUnit& row = CFGUnit::array.back();
      row.width = row.height = row.blockWidth = row.blockHeight = 2;
    }
    //        id            type prepare speed damage interval action bomb attenuation
    addBullet(kMindBeam,    3, 0.0f, 0.0f, 40, 3.0f, 0.5f, 0, 0.0f);
    addBullet(kTimeBeam,    3, 0.0f, 0.0f, 40, 3.0f, 0.5f, 0, 0.0f);
    addBullet(kPrismBeam,   0, 0.3f, 16.0f, 45, 2.0f, 0.5f, 0, 0.0f);
    CFGBullet::array.back().multipleCount = 3;
    CFGBullet::array.back().multipleRange = 3;
    CFGBullet::array.back().multipleAttenuation = 0.5f;
    addBullet(kSiloMissile, 0, 0.0f, 14.0f, 35, 2.0f, 0.4f, 0, 0.0f);
    addBullet(kHighExplosive, 0, 1.0f, 0.0f, 90, 1.5f, 0.0f, 3, 0.5f);
    addBullet(kPulse,       0, 1.0f, 0.0f, 0, 1.5f, 0.0f, 3, 0.0f);
    for (CFGBullet& row : CFGBullet::array) {
      if (row.id != kHighExplosive && row.id != kPulse) continue;
      row.cooldown = 12.0f;
      row.effectTime = 4.0f;
      for (float& factor : row.armourFactors) factor = 1.0f;
    }
  }

  static void addUnit(int id, int hp, short armour, short move, float speed, short view, int hate, short min,
                      short max, int air, int ground) {
    CFGUnit row;
    row.id = id;
    row.hp = hp;
    row.armourType = armour;
    row.moveType = move;
    row.speed = speed;
    row.viewRange = view;
    row.hateRange = hate;
    row.minRange = min;
    row.maxRange = max;
    row.airBulletId = air;
    row.groundBulletId = ground;
    row.width = 1;
    row.height = 1;
    row.blockWidth = 1;
    row.blockHeight = 1;
    row.population = 1;
    CFGUnit::array.push_back(row);
  }
  static void addBullet(int id, short type, float prepare, float speed, int damage, float interval, float action,
                        short bomb, float attenuation) {
    CFGBullet row;
    row.id = id;
    row.bulletType = type;
    row.prepareTime = prepare;
    row.speed = speed;
    row.damage = damage;
    row.attackInterval = interval;
    row.actionTime = action;
    row.bombRange = bomb;
    row.bombAttenuation = attenuation;
    row.multipleCount = 1;
    row.multipleAttenuation = 1.0f;
    // Damage factors against armour types 0 to 5.
    const float factors[6] = {1.0f, 1.0f, 0.7f, 0.5f, 0.8f, 0.3f};
    for (int k = 0; k < 6; ++k) row.armourFactors[k] = factors[k];
    CFGBullet::array.push_back(row);
  }

  testsupport::HeldTables<CFGUnit, CFGBullet, CFGMap, CFGBattleOther, CFGTechnologyEffect, CFGTechnology> held_;
  std::vector<std::string> searchPaths_;
};

BattleStartPlayer side(int64_t id, int16_t team, const char* name) {
  BattleStartPlayer player;
  player.playerId = id;
  player.name = name;
  player.colorId = team;
  player.team = team;
  player.gold = 1000;
  return player;
}

// Unit ids follow the list order from 10001.
constexpr int32_t kWestFirst = 10001;  // 6 soldiers: 10001..10006
constexpr int32_t kEastFirst = 10007;  // 6 soldiers: 10007..10012

std::vector<uint8_t> startMessage() {
  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  const struct {
    int64_t owner;
    int16_t type;
    float x, y;
  } units[] = {
      {kWest, kRifleman, 6.5f, 15.5f}, {kWest, kRifleman, 7.5f, 15.5f}, {kWest, kRifleman, 6.5f, 16.5f},
      {kWest, kRifleman, 7.5f, 16.5f}, {kWest, kTank, 8.5f, 17.5f},     {kWest, kRocketCar, 5.5f, 14.5f},
      {kEast, kRifleman, 17.5f, 9.5f}, {kEast, kRifleman, 18.5f, 9.5f}, {kEast, kRifleman, 17.5f, 8.5f},
      {kEast, kTank, 18.5f, 10.5f},    {kEast, kRocketCar, 19.5f, 9.5f}, {kEast, kFlier, 16.5f, 8.5f},
  };
  for (const auto& unit : units) start.units.push_back({unit.owner, unit.type, unit.x, unit.y});
  return start.encode();
}

// Units `first` .. `first + count - 1` to points one tile apart on x from (x, y).
BattleWireWriter attackMove(int32_t first, int count, float x, float y) {
  BattleWireWriter body(6);
  size_t at = 6;
  for (int i = 0; i < count; ++i) {
    body.put<float>(at, x + static_cast<float>(i % 3)).put<float>(at + 4, y + static_cast<float>(i / 3));
    body.put<int32_t>(at + 8, first + i);
    at += 12;
  }
  return body;
}

BattleWireWriter unitList(std::initializer_list<int32_t> ids, int32_t target) {
  BattleWireWriter body(target != 0 ? 4 : 0);
  size_t at = 0;
  if (target != 0) {
    body.put<int32_t>(0, target);
    at = 4;
  }
  for (const int32_t id : ids) {
    body.put<int32_t>(at, id);
    at += 4;
  }
  return body;
}

// An unload of everything the transport carries, as the HUD sends it: no
// target (0), then the transport's id.
BattleWireWriter unloadAll(int32_t transport) {
  BattleWireWriter body(8);
  body.put<int32_t>(0, 0).put<int32_t>(4, transport);
  return body;
}

struct Order {
  int32_t time;
  int32_t request;
  int64_t sender;
  BattleWireWriter body;
};

std::vector<Order> orders() {
  const int32_t begin = kStartDelay;
  return {
      // Both armies march on each other.
      {begin + 1000, 70110, kWest, attackMove(kWestFirst, 6, 15.0f, 10.0f)},
      {begin + 1200, 70110, kEast, attackMove(kEastFirst, 6, 8.0f, 15.0f)},
      // The east rocket carrier holds its ground for a while, then fights on.
      {begin + 3000, 70109, kEast, unitList({kEastFirst + 4}, 0)},
      {begin + 9000, 70133, kEast, unitList({kEastFirst + 4}, 0)},
      // The west tank is sent after the flier it cannot hit, and gives up.
      {begin + 6000, 70108, kWest, unitList({kWestFirst + 4}, kEastFirst + 5)},
      // Whoever is left sweeps across the other side's ground.
      {begin + 25000, 70110, kWest, attackMove(kWestFirst, 6, 16.0f, 9.0f)},
      {begin + 25000, 70110, kEast, attackMove(kEastFirst, 6, 7.0f, 16.0f)},
      {begin + 45000, 70110, kWest, attackMove(kWestFirst, 6, 11.0f, 12.0f)},
      {begin + 45000, 70110, kEast, attackMove(kEastFirst, 6, 11.0f, 13.0f)},
  };
}

// The start message, then a frame end every think tick up to `endTime`, each
// preceded by the echoes of the orders (sorted by time) given before it.
std::vector<uint8_t> scriptedRecording(const std::vector<uint8_t>& start, const std::vector<Order>& script,
                                       int32_t endTime = kEndTime) {
  RecordingWriter writer;
  writer.add(start);
  size_t next = 0;
  for (int32_t time = kThinkMs; time <= endTime; time += kThinkMs) {
    // Orders given before this frame end are echoed with its time.
    while (next < script.size() && script[next].time < time) {
      writer.echo(script[next].request, time, script[next].sender, script[next].body);
      ++next;
    }
    writer.frameEnd(time);
  }
  return writer.bytes();
}

ArmyOutcome outcomeOf(const BattleLogic& logic, std::vector<TickHash> ticks) {
  ArmyOutcome outcome;
  outcome.ticks = std::move(ticks);
  outcome.battleTime = logic.getBattleTime();
  for (const RVO::Agent* agent : logic.getRvoSimulator().getAgents()) {
    const RVO::Vector2 walked = agent->getPositionAgent();
    outcome.crowdSpan = std::max(outcome.crowdSpan, walked.x);
  }
  for (const LogicUnit* unit : logic.getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0 || owner == nullptr) continue;
    if (owner->getTeam() == 1 || owner->getTeam() == 2) ++outcome.soldiersLeft[owner->getTeam() - 1];
    Unit* body = Unit::fromLogic(const_cast<LogicUnit*>(unit));
    if (const Soldier* carrier = body != nullptr ? body->asSoldier() : nullptr) {
      outcome.carriedAtEnd += carrier->getLoadedNum();
    }
  }
  for (const BattlePlayer& player : logic.getPlayers()) {
    outcome.kills += player.getTotalKillCount();
    outcome.technologies += static_cast<int>(player.getTechnologies().size());
    for (const auto& record : player.getSoldierStatistics()) outcome.trained += record.second.trained;
    outcome.missiles += player.getMissilesUsed();
  }
  outcome.lastUnitId = logic.peekUnitIdCounter();
  outcome.roadsSolvedAhead = logic.getMapManager().getRoadStatistics().solvedAhead;
  outcome.roadsTakenAhead = logic.getMapManager().getRoadStatistics().prepared;
  outcome.sharedBatches = logic.getMapManager().getRoadStatistics().sharedBatches;
  return outcome;
}

// Funds and the barrack after a think tick.
void observe(const BattleLogic& logic, ArmyOutcome& outcome) {
  PlayerFunds funds;
  funds.logicTime = logic.getBattleTime();
  for (const BattlePlayer& player : logic.getPlayers()) {
    if (player.getTeam() != 1 && player.getTeam() != 2) continue;
    funds.gold[player.getTeam() - 1] = player.getGold();
    funds.crystal[player.getTeam() - 1] = player.getCrystal();
  }
  const auto same = [](const PlayerFunds& a, const PlayerFunds& b) {
    return a.gold[0] == b.gold[0] && a.gold[1] == b.gold[1] && a.crystal[0] == b.crystal[0] &&
           a.crystal[1] == b.crystal[1];
  };
  if (outcome.funds.empty() || !same(outcome.funds.back(), funds)) outcome.funds.push_back(funds);
  int carried = 0;
  for (const LogicUnit* listed : logic.getUnits()) {
    if (listed->getUnitType() == kBarrack && listed->getHp() > 0 && !listed->isUnderConstruction()) {
      outcome.barrackStood = true;
    }
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr) continue;
    if (unit->isStealth()) ++outcome.stealthedTicks;
    // A reveal runs out on its last tick of 100 ms.
    if (unit->isStealth() && unit->getRevealCountdown() > 0 && unit->getRevealCountdown() <= kThinkMs) {
      ++outcome.revealedByDetectors;
    }
    if (const Soldier* soldier = const_cast<Unit*>(unit)->asSoldier()) {
      if (soldier->getLoadedNum() > 0 && unit->getType() == kTransport) ++outcome.boardings;
      carried += soldier->getLoadedNum();
    }
    const UnitEffectInfo& held = unit->getEffectInfo();
    if (held.mindControlHolder != nullptr) ++outcome.mindControlTicks;
    if (held.timeStopHolder != nullptr) ++outcome.timeStopTicks;
    if (const auto* jumper = dynamic_cast<const SpacetimeMan*>(unit); jumper != nullptr && jumper->getCooldownLength() > 0) {
      ++outcome.jumpTicks;
    }
  }
  outcome.carriedMost = std::max(outcome.carriedMost, carried);
}

void takeCoverage(const ArmyOutcome& seen, ArmyOutcome& outcome) {
  outcome.stealthedTicks = seen.stealthedTicks;
  outcome.revealedByDetectors = seen.revealedByDetectors;
  outcome.boardings = seen.boardings;
  outcome.carriedMost = seen.carriedMost;
  outcome.mindControlTicks = seen.mindControlTicks;
  outcome.timeStopTicks = seen.timeStopTicks;
  outcome.jumpTicks = seen.jumpTicks;
}

// The headless services, counting the shots fired (each bullet's "shot"
// sound), by the firing unit's type, and the suicide tanks' blasts.
class ShotCounter final : public ReplayBattleServices {
 public:
  void playUnitVoice(LogicUnit* unit, int kind) override {
    if (kind != kSoundShot) return;
    ++shots;
    const Unit* bullet = Unit::fromLogic(unit);
    const Unit* source = bullet != nullptr && bullet->getUnitClass() == kUnitClassBullet
                             ? static_cast<const Bullet*>(bullet)->getSrcUnit()
                             : nullptr;
    if (source == nullptr) return;
    firingTypes.insert(source->getType());
    if (const auto* beam = dynamic_cast<const BulletBounceBeam*>(bullet); beam != nullptr && beam->isBounced()) {
      ++bounces;
    }
    if (source->getType() == kSuicide) {
      const bool attacked = static_cast<const SuicideTank*>(source)->hasExploded();
      suicideAttacks += attacked ? 1 : 0;
      deathBlasts += attacked ? 0 : 1;
    }
  }
  int shots = 0;
  std::set<int32_t> firingTypes;
  int suicideAttacks = 0;
  int deathBlasts = 0;
  int bounces = 0;
};

}  // namespace

std::vector<uint8_t> ArmyBattle::recording() {
  return scriptedRecording(startMessage(), orders());
}

ArmyOutcome ArmyBattle::playLive(const std::vector<uint8_t>& recording, int32_t mapId, const ArmyLivePlay& play) {
  const ArmyTables tables;
  std::vector<std::vector<uint8_t>> messages;
  ArmyOutcome failed;
  if (!BattleReplay::split(recording, messages, failed.error)) return failed;
  ShotCounter services;
  ArmyOutcome outcome;
  {
    std::vector<TickHash> ticks;
    auto logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    BattleRobot::install(*logic);
    HeadlessBattleHost host(*logic, mapId);
    NetManager socket("Army");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(play.ownPlayerId);
    // The loading steps of a live battle: the map, then its triangles.
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      failed.error = host.getMapError();
      return failed;
    }
    logic->setScene(play.scene);
    ArmyOutcome seen;
    logic->setThinkTickListener([&ticks, &seen](const BattleLogic& battle) {
      ticks.push_back({battle.getBattleTime(), BattleStateHash::compute(battle)});
      observe(battle, seen);
    });
    const auto runDueFrames = [&logic] {
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime() && logic->runOneFrame()) {
        if (logic->getBattleTime() % kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
      engine::AutoreleasePool::getInstance().drain();
    };
    for (std::vector<uint8_t>& message : messages) {
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      // An observer picks the player to watch once the start has set up the players.
      if (play.viewedPlayerId != 0 && &message == &messages.front()) logic->switchPlayer(play.viewedPlayerId);
      if (!play.catchUp) runDueFrames();
    }
    runDueFrames();
    outcome = outcomeOf(*logic, std::move(ticks));
    outcome.funds = std::move(seen.funds);
    outcome.barrackStood = seen.barrackStood;
    takeCoverage(seen, outcome);
    network.reset();
    logic->setScene(nullptr);
    logic.reset();
  }
  engine::AutoreleasePool::getInstance().drain();
  outcome.shots = services.shots;
  outcome.firingTypes = services.firingTypes;
  outcome.suicideAttacks = services.suicideAttacks;
  outcome.deathBlasts = services.deathBlasts;
  outcome.bounces = services.bounces;
  return outcome;
}

ArmyOutcome ArmyBattle::playReplay(const std::vector<uint8_t>& recording, int32_t mapId) {
  const ArmyTables tables;
  ShotCounter services;
  std::vector<TickHash> ticks;
  ArmyOutcome outcome;
  ArmyOutcome seen;
  const BattleReplayResult result =
      BattleReplay::run(recording, &services, mapId, {}, [&](const BattleLogic& logic, uint64_t hash) {
        ticks.push_back({logic.getBattleTime(), hash});
        observe(logic, seen);
        if (logic.getBattleTime() >= kEndTime) outcome = outcomeOf(logic, {});
      }, &BattleRobot::install);
  engine::AutoreleasePool::getInstance().drain();
  if (!result.ok) {
    outcome.error = result.error;
    return outcome;
  }
  outcome.ticks = std::move(ticks);
  outcome.funds = std::move(seen.funds);
  outcome.barrackStood = seen.barrackStood;
  takeCoverage(seen, outcome);
  outcome.shots = services.shots;
  outcome.firingTypes = services.firingTypes;
  outcome.suicideAttacks = services.suicideAttacks;
  outcome.deathBlasts = services.deathBlasts;
  outcome.bounces = services.bounces;
  return outcome;
}

// ---------------------------------------------------------------------------
// The types battle

namespace {

// Ten kinds a side, in this order; unit ids follow from 10001 (the west) and
// 10011 (the east).
constexpr int32_t kTypesSide[] = {kRifleman, kEngineer, kTank,  kFlakTank, kApocalypse,
                                  kCarrier,  kFireCar,  kFlier, kBomber,   kAirShip};
constexpr int kTypesPerSide = static_cast<int>(sizeof kTypesSide / sizeof kTypesSide[0]);
constexpr int32_t kTypesWestFirst = 10001;
constexpr int32_t kTypesEastFirst = kTypesWestFirst + kTypesPerSide;

}  // namespace

std::vector<uint8_t> ArmyBattle::typesRecording() {
  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 3;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  // Two blocks of four by two and a row of two, on open ground at either end
  // of the test ground's middle.
  for (int i = 0; i < kTypesPerSide; ++i) {
    const float x = 6.5f + static_cast<float>(i % 4) + (i >= 8 ? 1.0f : 0.0f);
    const float y = 14.5f + static_cast<float>(i / 4);
    start.units.push_back({kWest, static_cast<int16_t>(kTypesSide[i]), x, y});
  }
  for (int i = 0; i < kTypesPerSide; ++i) {
    const float x = 15.5f + static_cast<float>(i % 4) + (i >= 8 ? 1.0f : 0.0f);
    const float y = 8.5f + static_cast<float>(i / 4);
    start.units.push_back({kEast, static_cast<int16_t>(kTypesSide[i]), x, y});
  }
  const int32_t begin = kStartDelay;
  const std::vector<Order> script = {
      // The sides march on each other.
      {begin + 1000, 70110, kWest, attackMove(kTypesWestFirst, kTypesPerSide, 14.0f, 9.0f)},
      {begin + 1200, 70110, kEast, attackMove(kTypesEastFirst, kTypesPerSide, 7.0f, 14.0f)},
      // The east flak tank holds its ground for a while; the west fire car
      // is set on the east apocalypse tank.
      {begin + 6000, 70109, kEast, unitList({kTypesEastFirst + 3}, 0)},
      {begin + 8000, 70108, kWest, unitList({kTypesWestFirst + 6}, kTypesEastFirst + 4)},
      {begin + 16000, 70133, kEast, unitList({kTypesEastFirst + 3}, 0)},
      // Whoever is left sweeps the middle.
      {begin + 30000, 70110, kWest, attackMove(kTypesWestFirst, kTypesPerSide, 11.0f, 12.0f)},
      {begin + 30000, 70110, kEast, attackMove(kTypesEastFirst, kTypesPerSide, 11.0f, 11.0f)},
  };
  return scriptedRecording(start.encode(), script);
}

// ---------------------------------------------------------------------------
// The march

namespace {

constexpr int kMarchRiflemen = 8;

// Free tiles of the two-player map nearest a seed, ring by ring, one tile apart.
std::vector<engine::Vec2> freeTilesNear(const MapManager& map, int seedX, int seedY, int count) {
  std::vector<engine::Vec2> tiles;
  for (int ring = 0; ring < 30 && static_cast<int>(tiles.size()) < count; ++ring) {
    for (int i = -ring; i <= ring && static_cast<int>(tiles.size()) < count; ++i) {
      for (int j = -ring; j <= ring && static_cast<int>(tiles.size()) < count; ++j) {
        if (std::max(i < 0 ? -i : i, j < 0 ? -j : j) != ring || (i + j) % 2 != 0) continue;
        const TileData* tile = map.getTileData(seedX + i, seedY + j);
        if (tile == nullptr || tile->block != 0 || tile->used != 0) continue;
        tiles.emplace_back(static_cast<float>(seedX + i) + 0.5f, static_cast<float>(seedY + j) + 0.5f);
      }
    }
  }
  return tiles;
}

// Records of a formation move: unit `first + i` to `goals[i]`.
BattleWireWriter formationMove(int32_t first, const std::vector<engine::Vec2>& goals) {
  BattleWireWriter body(2);
  body.put<int16_t>(0, 1);
  size_t at = 2;
  for (size_t i = 0; i < goals.size(); ++i) {
    body.put<float>(at, goals[i].x).put<float>(at + 4, goals[i].y);
    body.put<int32_t>(at + 8, first + static_cast<int32_t>(i));
    at += 12;
  }
  return body;
}

}  // namespace

std::vector<uint8_t> ArmyBattle::marchRecording() {
  const ArmyTables tables;
  MapManager map;
  map.init(kTwinRivers);
  // Each side: riflemen and a rocket carrier, and in the west a transport.
  const int count = kMarchRiflemen + 2;
  const std::vector<engine::Vec2> west = freeTilesNear(map, 25, 50, count);
  const std::vector<engine::Vec2> east = freeTilesNear(map, 75, 50, count);
  if (static_cast<int>(west.size()) < count || static_cast<int>(east.size()) < count) return {};

  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 2;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  for (int i = 0; i < count; ++i) {
    const int16_t type = i < kMarchRiflemen ? kRifleman : i == kMarchRiflemen ? kRocketCar : kTank;
    start.units.push_back({kWest, type, west[static_cast<size_t>(i)].x, west[static_cast<size_t>(i)].y});
  }
  for (int i = 0; i < count - 1; ++i) {
    const int16_t type = i < kMarchRiflemen ? kRifleman : kRocketCar;
    start.units.push_back({kEast, type, east[static_cast<size_t>(i)].x, east[static_cast<size_t>(i)].y});
  }
  const int32_t westFirst = kWestFirst;
  const int32_t transport = westFirst + count - 1;
  const int32_t eastFirst = westFirst + count;

  // Each army marches in formation to the other's ground, across the map's
  // middle; two west riflemen ride in the transport and get off on the way.
  std::vector<engine::Vec2> westGoals(east.begin(), east.begin() + (count - 1));
  std::vector<engine::Vec2> eastGoals(west.begin(), west.begin() + (count - 1));
  const int32_t begin = kStartDelay;
  const std::vector<Order> script = {
      {begin + 500, 70116, kWest, unitList({westFirst, westFirst + 1}, transport)},
      {begin + 3000, 70107, kWest, formationMove(westFirst, westGoals)},
      {begin + 3000, 70107, kWest, formationMove(transport, {east[count - 1]})},
      {begin + 3500, 70107, kEast, formationMove(eastFirst, eastGoals)},
      {begin + 30000, 70117, kWest, unloadAll(transport)},
  };
  return scriptedRecording(start.encode(), script);
}

engine::Vec2 ArmyBattle::standingTile() {
  const ArmyTables tables;
  ReplayBattleServices services;
  engine::Vec2 tile;
  {
    auto logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    BattleRobot::install(*logic);
    HeadlessBattleHost host(*logic, kMapId);
    host.initMap();
    host.initTriangles();
    BattlePlayer west = BattlePlayer();
    west.setPlayerId(kWest);
    west.setTeam(1);
    BattlePlayer east = BattlePlayer();
    east.setPlayerId(kEast);
    east.setTeam(2);
    BattlePlayer* westPlayer = logic->addPlayer(west);
    BattlePlayer* eastPlayer = logic->addPlayer(east);
    const auto place = [&](int32_t type, BattlePlayer* owner, const engine::Vec2& at) {
      Unit* unit = BattleUnitManager::instance(true)->createUnit(type);
      unit->setPlayer(owner);
      unit->setUnitId(logic->getOnlyUnitId());
      logic->addUnit(unit, at);
      return unit;
    };
    // A depot beside the wall with its gap; the carrier stands off to one side.
    Unit* depot = place(kDepot, eastPlayer, engine::Vec2(15.0f, 11.0f));
    Unit* carrier = place(kRocketCar, westPlayer, engine::Vec2(10.5f, 14.5f));
    tile = carrier->findNearestTileFromTarget(depot);
    logic.reset();
  }
  engine::AutoreleasePool::getInstance().drain();
  return tile;
}

// ---------------------------------------------------------------------------
// The build-up

namespace {

BattleWireWriter train(int32_t type, int32_t building) {
  BattleWireWriter body(6);
  body.put<int16_t>(0, static_cast<int16_t>(type)).put<int32_t>(2, building);
  return body;
}

BattleWireWriter research(int32_t technology, int32_t lab) {
  BattleWireWriter body(8);
  body.put<int32_t>(0, technology).put<int32_t>(4, lab);
  return body;
}

// A rally point as a tile, or a rally unit (the point then goes with it).
BattleWireWriter rally(int32_t building, float x, float y, int32_t target) {
  BattleWireWriter body(16);
  body.put<int32_t>(0, building).put<float>(4, x).put<float>(8, y).put<int32_t>(12, target);
  return body;
}

BattleWireWriter unitOnly(int32_t unit) {
  BattleWireWriter body(4);
  body.put<int32_t>(0, unit);
  return body;
}

}  // namespace

std::vector<uint8_t> ArmyBattle::buildUpRecording() {
  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 3;
  start.revealSwitch = 0;
  BattleStartPlayer west = side(kWest, 1, "West");
  BattleStartPlayer east = side(kEast, 2, "East");
  west.gold = east.gold = 5000;
  west.crystal = east.crystal = 500;
  start.players.push_back(west);
  start.players.push_back(east);
  // Unit ids follow the list order from 10001.
  const struct {
    int64_t owner;
    int32_t type;
    float x, y;
  } units[] = {
      {kWest, kBarrack, 3.0f, 17.0f},    // 10001
      {kWest, kBarrack, 7.0f, 17.0f},    // 10002, made main
      {kWest, kFactory, 3.0f, 13.0f},    // 10003
      {kWest, kBarrackLab, 7.0f, 13.0f}, // 10004
      {kEast, kBarrack, 17.0f, 3.0f},    // 10005
      {kEast, kChariotLab, 13.0f, 3.0f}, // 10006
      {0, kGoldField, 10.5f, 10.5f},     // 10007
  };
  for (const auto& unit : units) {
    start.units.push_back({unit.owner, static_cast<int16_t>(unit.type), unit.x, unit.y});
  }
  constexpr int32_t kBarrackA = 10001;
  constexpr int32_t kBarrackB = 10002;
  constexpr int32_t kWestFactory = 10003;
  constexpr int32_t kWestLab = 10004;
  constexpr int32_t kEastBarrack = 10005;
  constexpr int32_t kEastLab = 10006;
  constexpr int32_t kGold = 10007;
  const int32_t begin = kStartDelay;
  std::vector<Order> script = {
      {begin + 300, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 300, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 300, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 300, 70105, kEast, train(kTrooper, kEastBarrack)},
      {begin + 300, 70105, kEast, train(kTrooper, kEastBarrack)},
      {begin + 400, 70112, kWest, research(kArmour, kWestLab)},
      {begin + 400, 70112, kWest, research(kBoots, kWestLab)},
      {begin + 400, 70112, kEast, research(kEngines, kEastLab)},
      // The tank needs the armour research: refused now.
      {begin + 500, 70105, kWest, train(kLightTank, kWestFactory)},
      {begin + 700, 70136, kWest, unitOnly(kBarrackB)},
      {begin + 800, 70115, kWest, rally(kBarrackB, 9.0f, 16.0f, 0)},
      {begin + 800, 70115, kWest, rally(kWestFactory, 10.5f, 10.5f, kGold)},
      // Ordered at the first barrack, these come out at the main one.
      {begin + 900, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 900, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 1200, 70106, kWest, train(kTrooper, kBarrackA)},
      {begin + 1300, 70113, kWest, research(kBoots, kWestLab)},
      {begin + 6000, 70105, kWest, train(kLightTank, kWestFactory)},
      {begin + 9000, 70136, kWest, unitOnly(kBarrackB)},
      {begin + 9500, 70105, kWest, train(kTrooper, kBarrackA)},
      {begin + 10000, 70115, kEast, rally(kEastBarrack, 15.0f, 6.0f, 0)},
  };
  // Nine orders at once: the ninth finds the queue full.
  for (int i = 0; i < 9; ++i) script.push_back({begin + 10500, 70105, kEast, train(kTrooper, kEastBarrack)});
  return scriptedRecording(start.encode(), script, kBuildUpEnd);
}

// ---------------------------------------------------------------------------
// The economy

namespace {

// Both bases of the two-player map: a refinery, ore fields and harvesters.
constexpr int kWestHarvesters = 2;
constexpr int32_t kWestBarrack = 30001;
constexpr int32_t kCancelledBarrack = 30002;

// An integer site point whose 2 x 2 footprint (tiles x-1..x, y-1..y) is free,
// nearest the seed ring by ring; (0, 0) when none.
engine::Vec2 freeSiteNear(const MapManager& map, int seedX, int seedY, const std::vector<engine::Vec2>& taken) {
  for (int ring = 0; ring < 20; ++ring) {
    for (int i = -ring; i <= ring; ++i) {
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(i < 0 ? -i : i, j < 0 ? -j : j) != ring) continue;
        const int x = seedX + i;
        const int y = seedY + j;
        bool free = true;
        for (int tx = x - 2; tx <= x + 1 && free; ++tx) {
          for (int ty = y - 2; ty <= y + 1 && free; ++ty) {
            const TileData* tile = map.getTileData(tx, ty);
            free = tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0;
            for (const engine::Vec2& other : taken) {
              free = free && (std::abs(static_cast<float>(tx) + 0.5f - other.x) > 1.0f ||
                              std::abs(static_cast<float>(ty) + 0.5f - other.y) > 1.0f);
            }
          }
        }
        if (free) return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
      }
    }
  }
  return engine::Vec2();
}

// A build echo's body: the type, the new building's id and its point.
BattleWireWriter buildOrder(int16_t type, int32_t buildingId, const engine::Vec2& point) {
  BattleWireWriter body(14);
  body.put<int16_t>(0, type).put<int32_t>(2, buildingId).put<float>(6, point.x).put<float>(10, point.y);
  return body;
}

}  // namespace

std::vector<uint8_t> ArmyBattle::economyRecording() {
  const ArmyTables tables;
  MapManager map;
  map.init(kTwinRivers);
  const engine::Vec2 westRefinery = freeSiteNear(map, 30, 70, {});
  const engine::Vec2 eastRefinery = freeSiteNear(map, 69, 29, {});
  const engine::Vec2 barrack = freeSiteNear(map, 35, 74, {westRefinery});
  const engine::Vec2 cancelled = freeSiteNear(map, 25, 75, {westRefinery, barrack});
  const std::vector<engine::Vec2> westTiles = freeTilesNear(map, 30, 64, kWestHarvesters + 3);
  const std::vector<engine::Vec2> eastTiles = freeTilesNear(map, 66, 34, 2);
  if (westRefinery == engine::Vec2() || eastRefinery == engine::Vec2() || barrack == engine::Vec2() ||
      cancelled == engine::Vec2() || westTiles.size() < kWestHarvesters + 3 || eastTiles.size() < 2) {
    return {};
  }

  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 4;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  // The west: its refinery, two harvesters, two gold fields and a crystal one
  // beyond them; the east: a refinery, a harvester and a crystal field.
  start.units.push_back({kWest, static_cast<int16_t>(unittype::kMineralFactory), westRefinery.x, westRefinery.y});
  for (int i = 0; i < kWestHarvesters; ++i) {
    start.units.push_back({kWest, static_cast<int16_t>(unittype::kHarvester), westTiles[static_cast<size_t>(i)].x,
                           westTiles[static_cast<size_t>(i)].y});
  }
  const int32_t fieldTypes[3] = {kGoldField, kGoldField, kCrystalField};
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2& at = westTiles[static_cast<size_t>(kWestHarvesters + i)];
    start.units.push_back({0, static_cast<int16_t>(fieldTypes[i]), at.x, at.y});
  }
  start.units.push_back({kEast, static_cast<int16_t>(unittype::kMineralFactory), eastRefinery.x, eastRefinery.y});
  start.units.push_back({kEast, static_cast<int16_t>(unittype::kHarvester), eastTiles[0].x, eastTiles[0].y});
  start.units.push_back({0, static_cast<int16_t>(kCrystalField), eastTiles[1].x, eastTiles[1].y});

  // The west builds a barrack with one of its harvesters and sells it when it
  // stands; a second barrack is cancelled before any harvester reaches it.
  const int32_t begin = kStartDelay;
  const std::vector<Order> script = {
      {begin + 20000, 70101, kWest, buildOrder(static_cast<int16_t>(kBarrack), kWestBarrack, barrack)},
      {begin + 50000, 70114, kWest, BattleWireWriter(4).put<int32_t>(0, kWestBarrack)},
      {begin + 55000, 70101, kWest, buildOrder(static_cast<int16_t>(kBarrack), kCancelledBarrack,
                                               cancelled)},
      {begin + 55200, 70102, kWest, BattleWireWriter(4).put<int32_t>(0, kCancelledBarrack)},
  };
  return scriptedRecording(start.encode(), script);
}

// ---------------------------------------------------------------------------
// Every kind on the two-player map

namespace {

// A side of each kind; its units follow from the side's first id in this order.
constexpr int32_t kAllKinds[] = {kRifleman, kEngineer, kTrooper,  kBug,       kRobot,     kSpy,
                                 kTank,     kFlakTank, kLightTank, kApocalypse, kMirage,   kHeavy,
                                 kSuicide,  kRocketCar, kCarrier,  kFireCar,   kSpider,    kFlier,
                                 kBomber,   kAirShip,  kStealthFighter, kTransport, kJet};
constexpr int kKindsPerSide = static_cast<int>(sizeof kAllKinds / sizeof kAllKinds[0]);
// Where the transport plane stands in the list, and the two it boards.
constexpr int kTransportAt = 21;
constexpr int kFirstPassenger = 0;
constexpr int kSecondPassenger = 1;

// Where the stealthed kinds stand in the list. The east's lie in wait among
// the west's ground, stealthed, until the west's detectors find them.
constexpr int kMirageAt = 10;
constexpr int kStealthFighterAt = 20;
// The west's suicide tank holds its ground, where the east's mirage tank shoots it.
constexpr int kSuicideAt = 12;

// Records of an attack move: unit `first + i` to `goals[i]`, but for the
// units at the places in `staying`.
BattleWireWriter attackMoveTo(int32_t first, const std::vector<engine::Vec2>& goals,
                              std::initializer_list<int> staying = {}) {
  BattleWireWriter body(6);
  size_t at = 6;
  for (size_t i = 0; i < goals.size(); ++i) {
    if (std::find(staying.begin(), staying.end(), static_cast<int>(i)) != staying.end()) continue;
    body.put<float>(at, goals[i].x).put<float>(at + 4, goals[i].y);
    body.put<int32_t>(at + 8, first + static_cast<int32_t>(i));
    at += 12;
  }
  return body;
}

}  // namespace

std::vector<uint8_t> ArmyBattle::allKindsRecording() {
  const ArmyTables tables;
  MapManager map;
  map.init(kTwinRivers);
  // The sides' grounds, a river apart, and each side's laboratory beside them.
  const std::vector<engine::Vec2> west = freeTilesNear(map, 38, 50, kKindsPerSide + 2);
  const std::vector<engine::Vec2> east = freeTilesNear(map, 62, 50, kKindsPerSide);
  const engine::Vec2 westLab = freeSiteNear(map, 30, 44, {});
  const engine::Vec2 eastLab = freeSiteNear(map, 70, 56, {});
  if (static_cast<int>(west.size()) < kKindsPerSide || static_cast<int>(east.size()) < kKindsPerSide ||
      westLab == engine::Vec2() || eastLab == engine::Vec2()) {
    return {};
  }
  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 5;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  for (int i = 0; i < kKindsPerSide; ++i) {
    const engine::Vec2& at = west[static_cast<size_t>(i)];
    start.units.push_back({kWest, static_cast<int16_t>(kAllKinds[i]), at.x, at.y});
  }
  for (int i = 0; i < kKindsPerSide; ++i) {
    const bool lying = i == kMirageAt || i == kStealthFighterAt;
    const engine::Vec2& at = lying ? west[static_cast<size_t>(kKindsPerSide + (i == kMirageAt ? 0 : 1))]
                                   : east[static_cast<size_t>(i)];
    start.units.push_back({kEast, static_cast<int16_t>(kAllKinds[i]), at.x, at.y});
  }
  start.units.push_back({kWest, static_cast<int16_t>(kChariotLab), westLab.x, westLab.y});
  start.units.push_back({kEast, static_cast<int16_t>(kChariotLab), eastLab.x, eastLab.y});
  const int32_t westFirst = kWestFirst;
  const int32_t eastFirst = westFirst + kKindsPerSide;
  const int32_t westLabId = eastFirst + kKindsPerSide;
  const int32_t eastLabId = westLabId + 1;
  const int32_t transport = westFirst + kTransportAt;

  // Each side's units attack-move to the other side's ground, every unit to
  // its counterpart's place; the west transport carries two of its soldiers
  // over and puts them down on the way.
  const int32_t begin = kStartDelay;
  const std::vector<Order> script = {
      {begin + 300, 70112, kWest, research(kSensors, westLabId)},
      {begin + 300, 70112, kEast, research(kSensors, eastLabId)},
      {begin + 500, 70116, kWest, unitList({westFirst + kFirstPassenger, westFirst + kSecondPassenger}, transport)},
      {begin + 4000, 70110, kWest, attackMoveTo(westFirst, east, {kSuicideAt})},
      {begin + 4000, 70109, kWest, unitList({westFirst + kSuicideAt}, 0)},
      // The east's lying mirage tank shoots the holding suicide tank from afar.
      {begin + 4500, 70108, kEast, unitList({eastFirst + kMirageAt}, westFirst + kSuicideAt)},
      {begin + 4200, 70110, kEast,
       attackMoveTo(eastFirst, {west.begin(), west.begin() + kKindsPerSide}, {kMirageAt, kStealthFighterAt})},
      {begin + 12000, 70117, kWest, unloadAll(transport)},
      // Whoever is left sweeps the middle.
      {begin + 45000, 70110, kWest, attackMoveTo(westFirst, std::vector<engine::Vec2>(kKindsPerSide, east[0]))},
      {begin + 45000, 70110, kEast, attackMoveTo(eastFirst, std::vector<engine::Vec2>(kKindsPerSide, west[0]))},
  };
  return scriptedRecording(start.encode(), script);
}

// ---------------------------------------------------------------------------
// The beams battle

namespace {

// A move of the units to the goals (no formation).
BattleWireWriter moveTo(int32_t first, const std::vector<engine::Vec2>& goals) {
  BattleWireWriter body(2);
  body.put<int16_t>(0, 0);
  size_t at = 2;
  for (size_t i = 0; i < goals.size(); ++i) {
    body.put<float>(at, goals[i].x).put<float>(at + 4, goals[i].y);
    body.put<int32_t>(at + 8, first + static_cast<int32_t>(i));
    at += 12;
  }
  return body;
}

// A launch of the centre's missile at a tile.
BattleWireWriter missileAt(const engine::Vec2& tile, int16_t missileType, int32_t centre) {
  BattleWireWriter body(14);
  body.put<float>(0, tile.x).put<float>(4, tile.y).put<int16_t>(8, missileType).put<int32_t>(10, centre);
  return body;
}

// Each side's soldiers, in list order: two mind controllers, two space-time
// soldiers, riflemen and tanks.
constexpr int32_t kBeamSoldiers[] = {kMindController, kMindController, kSpacetimeMan, kSpacetimeMan,
                                     kRifleman,       kRifleman,       kTank,         kTank};
constexpr int kBeamSoldiersPerSide = static_cast<int>(sizeof kBeamSoldiers / sizeof kBeamSoldiers[0]);
constexpr int kFirstJumper = 2;

}  // namespace

int ArmyBattle::BeamKinds::wanted_ = 0;

std::vector<uint8_t> ArmyBattle::beamsRecording() {
  const BeamKinds kinds;
  const ArmyTables tables;
  MapManager map;
  map.init(kTestGround);
  const std::vector<engine::Vec2> west = freeTilesNear(map, 5, 15, kBeamSoldiersPerSide);
  const std::vector<engine::Vec2> east = freeTilesNear(map, 15, 5, kBeamSoldiersPerSide);
  std::vector<engine::Vec2> sites;
  for (const auto& seed : {std::pair<int, int>{3, 11}, {9, 17}, {3, 17}, {11, 3}, {17, 9}, {17, 3}}) {
    sites.push_back(freeSiteNear(map, seed.first, seed.second, sites));
  }
  if (static_cast<int>(west.size()) < kBeamSoldiersPerSide || static_cast<int>(east.size()) < kBeamSoldiersPerSide ||
      std::find(sites.begin(), sites.end(), engine::Vec2()) != sites.end()) {
    return {};
  }
  BattleStartMessage start;
  start.roomId = 9;
  start.battleNumber = 7;
  start.revealSwitch = 0;
  BattleStartPlayer westSide = side(kWest, 1, "West");
  westSide.missileType = kHighExplosive;
  BattleStartPlayer eastSide = side(kEast, 2, "East");
  eastSide.missileType = kPulse;
  start.players.push_back(westSide);
  start.players.push_back(eastSide);
  for (int i = 0; i < kBeamSoldiersPerSide; ++i) {
    start.units.push_back({kWest, static_cast<int16_t>(kBeamSoldiers[i]), west[static_cast<size_t>(i)].x,
                           west[static_cast<size_t>(i)].y});
  }
  for (int i = 0; i < kBeamSoldiersPerSide; ++i) {
    start.units.push_back({kEast, static_cast<int16_t>(kBeamSoldiers[i]), east[static_cast<size_t>(i)].x,
                           east[static_cast<size_t>(i)].y});
  }
  // Each side: a prism tower, a silo and a missile centre.
  const int32_t buildings[] = {kPrismTower, kSilo, kMissileCenter};
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 3; ++k) {
      const engine::Vec2& at = sites[static_cast<size_t>(side * 3 + k)];
      start.units.push_back({side == 0 ? kWest : kEast, static_cast<int16_t>(buildings[k]), at.x, at.y});
    }
  }
  const int32_t westFirst = kWestFirst;
  const int32_t eastFirst = westFirst + kBeamSoldiersPerSide;
  const int32_t westCentre = eastFirst + kBeamSoldiersPerSide + 2;
  const int32_t eastCentre = westCentre + 3;
  const engine::Vec2 middle(10.5f, 10.5f);

  const int32_t begin = kStartDelay;
  const std::vector<Order> script = {
      // The armies meet in the middle; the space-time soldiers jump ahead.
      {begin + 500, 70110, kWest, attackMoveTo(westFirst, std::vector<engine::Vec2>(kBeamSoldiersPerSide, middle))},
      {begin + 500, 70110, kEast, attackMoveTo(eastFirst, std::vector<engine::Vec2>(kBeamSoldiersPerSide, middle))},
      {begin + 1500, 70107, kWest, moveTo(westFirst + kFirstJumper, {engine::Vec2(9.5f, 11.5f), engine::Vec2(10.5f, 12.5f)})},
      {begin + 1700, 70107, kEast, moveTo(eastFirst + kFirstJumper, {engine::Vec2(11.5f, 9.5f), engine::Vec2(12.5f, 10.5f)})},
      // Missiles on each other's ground as soon as the centres are charged,
      // and again after their cooldown.
      {begin + 4000, 70128, kWest, missileAt(east[0], kHighExplosive, westCentre)},
      {begin + 4000, 70128, kEast, missileAt(west[0], kPulse, eastCentre)},
      {begin + 18000, 70128, kWest, missileAt(middle, kHighExplosive, westCentre)},
      {begin + 18000, 70128, kEast, missileAt(middle, kPulse, eastCentre)},
      // Whoever is left storms the other side's towers.
      {begin + 30000, 70110, kWest, attackMoveTo(westFirst, std::vector<engine::Vec2>(kBeamSoldiersPerSide, sites[3]))},
      {begin + 30000, 70110, kEast, attackMoveTo(eastFirst, std::vector<engine::Vec2>(kBeamSoldiersPerSide, sites[0]))},
  };
  return scriptedRecording(start.encode(), script, kBeamsEnd);
}

