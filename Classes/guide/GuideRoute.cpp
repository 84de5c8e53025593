/*
 * Turns a text of points into a chain of arrow lines, one per pair of neighbours, kept both as
 * children and in a list that a rebuild empties first.
 */
#include "guide/GuideRoute.h"

#include <cstdlib>

#include "battle/scene/MoveNavigationLine.h"
#include "engine/base/RefPtr.h"
#include "foundation/StrUtils.h"

GuideRoute* GuideRoute::create() { return engine::createAutoreleased<GuideRoute>(); }

void GuideRoute::clearRoute() {
  for (MoveNavigationLine* line : lines_) line->removeFromParent();
  lines_.clear();
}

void GuideRoute::setRoutePoint(const std::string& points) {
  clearRoute();
  std::vector<engine::Vec2> route;
  if (!points.empty()) {
    for (const std::string& item : StrUtils::split(points, "|")) {
      const std::vector<std::string> parts = StrUtils::split(item, ",");
      // A dropped item joins its neighbours: "0,0|7|50,0" gives one line from (0,0) to (50,0).
      if (parts.size() != 2) continue;
      route.emplace_back(static_cast<float>(std::atoi(parts[0].c_str())),
                         static_cast<float>(std::atoi(parts[1].c_str())));
    }
  }
  // The old chain is already gone here, so a text with too few points also clears the route.
  if (route.size() < 2) {
    setVisible(false);
    return;
  }
  for (size_t k = 0; k + 1 < route.size(); ++k) {
    MoveNavigationLine* line = MoveNavigationLine::create(kArrowFrame);
    if (!line) continue;
    line->setSpeed(kArrowSpeed);
    line->setArrowInterval(kArrowInterval);
    line->updateLine(route[k], route[k + 1]);
    line->autoUpdate(kRefresh);
    line->setVisible(true);
    addChild(line);
    lines_.push_back(line);
  }
}
