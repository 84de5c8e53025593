#pragma once
// The second base of buildings: the outline of the building's footprint that
// the map cuts out of the walkable ground when it rebuilds its navigation
// mesh. The outline is the footprint's diamond with its four corners cut.
#include "battle/map/MapPolygon.h"

class HoleUnit {
 public:
  virtual ~HoleUnit() = default;

  // The outline in scene pixels, built on first use and kept: reading it
  // changes nothing that can be seen, so a const unit may read it too.
  const MapPolygon& getHole() const;
  // (Re)builds the outline from the unit's block rect; nothing when this
  // object is not a unit.
  void setHole() { buildHole(); }

 private:
  void buildHole() const;

  // The cache of the outline.
  mutable MapPolygon hole_;
};
