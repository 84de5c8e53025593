#pragma once
// The picture of the battle map under the units: a grid of equally sized
// picture tiles cut from the map's numbered sprite sheets
// ("battle/mapLayer/<map>/map<k>.plist", k = 0, 1, ... until one is missing).
// Frame "map-<row>-<column>.png" (row from the top) sits in column c and row r;
// "map-0-0.png" sets the tile size for all. Missing pictures leave a gap and a
// log line. Built once per battle scene and never changed afterwards.
#include <cstdint>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class BattleMapLayer : public engine::Node {
 public:
  static BattleMapLayer* create(const int& mapId, const engine::Size& mapSize, const float& scale);

  // Loads the sheets and lays the tiles; false when "map-0-0.png" is missing
  // (nothing is laid then).
  bool initMapBG(const int& mapId, const engine::Size& mapSize, const float& scale);

 protected:
  BattleMapLayer() = default;
  ~BattleMapLayer() override = default;
};
