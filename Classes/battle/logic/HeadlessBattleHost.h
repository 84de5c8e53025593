#pragma once
// The battle link's host for a battle without a scene: the replay runner, the
// replay maker, the hash check and tests. It does only what changes battle
// state: it loads the map of the battle's map id (the map table row's data)
// and builds its walkable triangles, each once, and runs the link's delayed
// steps at once. Everything shown is left out. A recording carries no map id:
// the caller names the map, as the replay screen's caller does.
#include <cstdint>
#include <string>

#include "battle/logic/BattleNetworkHost.h"

class HeadlessBattleHost : public BattleNetworkHost {
 public:
  // Map id 0: a battle without a map (the map stays empty).
  HeadlessBattleHost(BattleLogic& logic, int32_t mapId) : logic_(logic), mapId_(mapId) {}

  void initMap() override;
  void initTriangles() override;
  bool runsDelaysAtOnce() const override { return true; }

  int32_t getMapId() const { return mapId_; }
  // False when a map was named and could not be loaded; `getMapError` says why.
  bool isMapReady() const { return mapError_.empty(); }
  const std::string& getMapError() const { return mapError_; }

 private:
  BattleLogic& logic_;
  int32_t mapId_;
  bool mapInitialised_ = false;
  bool trianglesInitialised_ = false;
  std::string mapError_;
};
