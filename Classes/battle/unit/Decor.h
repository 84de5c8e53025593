#pragma once
// Decorative scenery (types 2400 to 2599).
#include "battle/unit/Unit.h"

class Decor : public Unit {
 public:
  static Decor* create(UnitType type);

  // Pictures (OrePictures.cpp): the body in a holder node.
  static void loadResource();
  // "decor/<type>.png".
  static std::string getDecorFolderName(UnitType type);
  bool init() override;
  virtual void initBody();

 protected:
  explicit Decor(UnitType type);
};
