#pragma once
// A rock (types 2200 to 2299). Scenery: it never joins the logic's unit list.
#include "battle/unit/Unit.h"

class Rock : public Unit {
 public:
  static Rock* create(UnitType type);

  // Pictures (OrePictures.cpp): the body in a holder node.
  static void loadResource();
  // "rock/<type>.png".
  static std::string getRockFolderName(UnitType type);
  bool init() override;
  virtual void initBody();

 protected:
  explicit Rock(UnitType type);
};
