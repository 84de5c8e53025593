#include "battle/logic/HeadlessBattleHost.h"

#include <cstdio>

#include "battle/logic/BattleLogic.h"
#include "battle/map/MapManager.h"
#include "engine/base/Log.h"
#include "foundation/CFGMap.h"

namespace {

constexpr const char* kTag = "HeadlessBattleHost";

}  // namespace

void HeadlessBattleHost::initMap() {
  if (mapInitialised_) return;
  mapInitialised_ = true;
  if (mapId_ == 0) return;
  char text[96];
  const CFGMap* row = CFGMap::getConfig(mapId_);
  if (row == nullptr) {
    std::snprintf(text, sizeof text, "map %d has no row in the map table", mapId_);
    mapError_ = text;
    IV_LOGW(kTag, "%s", text);
    return;
  }
  logic_.setMapId(mapId_);
  logic_.setMapDataId(row->mapDataId);
  MapManager& map = logic_.getMapManager();
  map.init(row->mapDataId);
  if (map.getTilesPerSide() < 2) {
    std::snprintf(text, sizeof text, "mapdata load error! (map %d, data %d)", mapId_, row->mapDataId);
    mapError_ = text;
    IV_LOGW(kTag, "%s", text);
  }
}

void HeadlessBattleHost::initTriangles() {
  if (trianglesInitialised_ || !isMapReady()) return;
  trianglesInitialised_ = true;
  if (mapId_ != 0) logic_.updateTriangles();
}
