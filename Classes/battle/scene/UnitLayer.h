#pragma once
// The container of everything drawn on the battle map between the background
// and the fog: six sub-layers (`UnitLayerIndex` 0 to 5), each a
// `UnitBatchNode` at local z-order equal to its index, so a higher index draws
// above a lower one independently of the order in which nodes arrive.
// The choice of sub-layer is presentation only: nothing in the battle reads it
// except to draw a unit's companions beside it.
#include <cstdint>
#include <vector>

#include "battle/unit/UnitTypes.h"
#include "engine/scene/Node.h"

class Unit;
class UnitBatchNode;

class UnitLayer : public engine::Node {
 public:
  static UnitLayer* create();
  bool init() override;

  // Flying soldiers and bullets at a flying target: 4; everything else: 1.
  // Chosen once, when the unit is added.
  int32_t getAutoUnitLayerIndex(const Unit* unit) const;
  // Adds the unit to its sub-layer and records that sub-layer in the unit.
  virtual void addUnit(Unit* unit);
  // Adds any node to the sub-layer `index`; an index outside 0 to 5 is a
  // caller's fault: logged as an assertion, nothing added (false).
  virtual bool addNode(engine::Node* node, int32_t index);

  // The sub-layer of an index, null outside 0 to 5.
  UnitBatchNode* getBatchNode(int32_t index) const;

 protected:
  UnitLayer() = default;
  ~UnitLayer() override;

 private:
  std::vector<UnitBatchNode*> batchNodes_;  // retained, position i holds index i
};
