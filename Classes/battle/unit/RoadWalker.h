#pragma once
// One logic frame of the soldiers' walking: every live soldier of the battle,
// in unit-list order, computes its preferred velocity, then each moves by the
// velocity it is granted and is told whether it moved. The velocity granted
// is the one a crowd step gives a soldier with no neighbour and no obstacle
// near: the preferred one, within the soldier's maximum speed. Soldiers do not
// yet avoid one another.
class BattleLogic;

class RoadWalker {
 public:
  static void step(BattleLogic& logic, float timeStep);
};
