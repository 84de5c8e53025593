/*
 * Sets up a battle's map without a scene, in two guarded steps over static helpers. initMap must
 * come before initTriangles, because an empty error text also reads as ready when nothing has been
 * loaded yet.
 */
#include "battle/logic/HeadlessBattleHost.h"

#include <cstdio>

#include "battle/logic/BattleLogic.h"
#include "battle/map/MapManager.h"
#include "engine/base/Log.h"
#include "foundation/CFGMap.h"

namespace {

constexpr const char* kTag = "HeadlessBattleHost";

}  // namespace

HeadlessBattleHost::HeadlessBattleHost(BattleLogic& logic, int32_t mapId, E_ROOM_CLASS roomType)
    : logic_(logic), mapId_(mapId) {
  logic_.setBattleRoomType(roomType);
}

// Must precede loadMap, which reads the data id stored here. The map id is stored even when the
// row is missing.
bool HeadlessBattleHost::setMap(BattleLogic& logic, int32_t mapId) {
  logic.setMapId(mapId);
  const CFGMap* row = CFGMap::getConfig(mapId);
  if (row == nullptr) return false;
  logic.setMapDataId(row->mapDataId);
  return true;
}

bool HeadlessBattleHost::loadMap(BattleLogic& logic) {
  MapManager& map = logic.getMapManager();
  map.init(logic.getMapDataId());
  if (map.getTilesPerSide() < 2) return false;
  logic.buildObs();  // the map's obstacles join the crowd once
  return true;
}

void HeadlessBattleHost::buildTriangles(BattleLogic& logic) { logic.updateTriangles(); }

void HeadlessBattleHost::initMap() {
  if (mapInitialised_) return;
  // Set before the work, so a failed load is not retried and its error stays.
  mapInitialised_ = true;
  if (mapId_ == 0) return;
  char text[96];
  if (!setMap(logic_, mapId_)) {
    std::snprintf(text, sizeof text, "map %d has no row in the map table", mapId_);
    mapError_ = text;
    IV_LOGW(kTag, "%s", text);
    return;
  }
  if (!loadMap(logic_)) {
    std::snprintf(text, sizeof text, "mapdata load error! (map %d, data %d)", mapId_, logic_.getMapDataId());
    mapError_ = text;
    IV_LOGW(kTag, "%s", text);
  }
}

void HeadlessBattleHost::initTriangles() {
  // After a failed load this returns without setting the flag; map id 0 passes but builds nothing.
  if (trianglesInitialised_ || !isMapReady()) return;
  trianglesInitialised_ = true;
  if (mapId_ != 0) buildTriangles(logic_);
}
