#pragma once
// A tree (types 2100 to 2199). Scenery: it never joins the logic's unit list.
#include "battle/unit/Unit.h"

class Tree : public Unit {
 public:
  static Tree* create(UnitType type);

  // Pictures (OrePictures.cpp): the body in a holder node.
  static void loadResource();
  // "tree/<type>.png".
  static std::string getTreeFolderName(UnitType type);
  bool init() override;
  virtual void initBody();

 protected:
  explicit Tree(UnitType type);
};
