#pragma once
// One of the six drawing sub-layers of the battle map: a plain node that
// remembers which index it stands for. Its children draw above those of every
// lower index, whatever order things were added in.
#include <cstdint>

#include "battle/unit/UnitTypes.h"
#include "engine/scene/Node.h"

class Unit;

class UnitBatchNode : public engine::Node {
 public:
  static UnitBatchNode* create();

  virtual int32_t getUnitLayerIndex() const { return unitLayerIndex_; }
  virtual void setUnitLayerIndex(int32_t index) { unitLayerIndex_ = index; }

  // Both add with the default z-order; units sort among themselves by their own.
  void addUnit(Unit* unit);
  void addNode(engine::Node* node);

 protected:
  UnitBatchNode() = default;
  ~UnitBatchNode() override = default;

 private:
  int32_t unitLayerIndex_ = kUnitLayer0;
};
