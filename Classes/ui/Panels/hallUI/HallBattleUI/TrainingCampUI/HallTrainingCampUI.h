#pragma once
// The training camp, opened by the third button of the single-player battle
// menu for a unit type (0: none chosen). Its contents come with its own
// screens; here it is the full-screen view of view id 73 keeping the type.
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallTrainingCampUI : public CodeMadeScreen<HallTrainingCampUI, 73> {
 public:
  // Makes the view for the unit type and returns it unpushed.
  static HallTrainingCampUI* showUI(UnitType unitType);
  UnitType getUnitType() const { return unitType_; }

 private:
  UnitType unitType_ = 0;
};
