#pragma once
// The battle link's host for a battle without a scene: the replay runner, the
// replay maker, the hash check and tests. It does only what changes battle
// state: it sets the room type buildings read from the kind of battle, loads
// the map of the battle's map id (the map table row's data) and builds its
// walkable triangles, each once, and runs the link's delayed steps at once.
// Everything shown is left out. A recording carries no map id: the caller
// names the map, as the replay screen's caller does.
//
// The battle scene runs the same state steps (the static functions below), so
// a battle is set up alike with a scene and without one.
#include <cstdint>
#include <string>

#include "battle/logic/BattleNetworkHost.h"
#include "foundation/RoomTypes.h"

class HeadlessBattleHost : public BattleNetworkHost {
 public:
  // The room type of a normal battle (a campaign battle's is 1).
  static constexpr E_ROOM_CLASS kBattleRoomType = E_ROOM_CLASS_4;

  // Map id 0: a battle without a map (the map stays empty). The room type is
  // set on the logic here, before anything plays.
  HeadlessBattleHost(BattleLogic& logic, int32_t mapId, E_ROOM_CLASS roomType = kBattleRoomType);

  void initMap() override;
  void initTriangles() override;
  bool runsDelaysAtOnce() const override { return true; }

  int32_t getMapId() const { return mapId_; }
  // False when a map was named and could not be loaded; `getMapError` says why.
  bool isMapReady() const { return mapError_.empty(); }
  const std::string& getMapError() const { return mapError_; }

  // --- The state steps of a battle's set-up ---
  // The map id and the map table row's data number; false when the id has no row.
  static bool setMap(BattleLogic& logic, int32_t mapId);
  // Reads the logic's map data; false when the map has fewer than 2 tiles per side.
  static bool loadMap(BattleLogic& logic);
  // The walkable triangles around the battle's buildings.
  static void buildTriangles(BattleLogic& logic);

 private:
  BattleLogic& logic_;
  int32_t mapId_;
  bool mapInitialised_ = false;
  bool trianglesInitialised_ = false;
  std::string mapError_;
};
