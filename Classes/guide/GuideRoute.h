#pragma once
// A route on the battle map for the tutorial: a chain of arrow lines through
// the points of one text, "x,y|x,y|...", in the coordinates of the route's
// parent (the battle's unit layer). Items that are not two numbers are
// skipped; fewer than two points hide the route.
#include <string>
#include <vector>

#include "guide/GuideElementBase.h"

class MoveNavigationLine;

class GuideRoute : public GuideElementBase {
 public:
  static constexpr const char* kArrowFrame = "navLine/guide_arrow.png";
  static constexpr float kArrowSpeed = 100.0f;
  static constexpr float kArrowInterval = 200.0f;
  static constexpr float kRefresh = 0.1f;

  static GuideRoute* create();

  void clearRoute();
  // Rebuilds the chain; it never shows the route itself.
  void setRoutePoint(const std::string& points);
  const std::vector<MoveNavigationLine*>& getLines() const { return lines_; }

 protected:
  ~GuideRoute() override = default;

 private:
  std::vector<MoveNavigationLine*> lines_;  // children
};
