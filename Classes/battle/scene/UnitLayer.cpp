/*
 * Creates the sub-layers in init and routes each added unit or node to one of them. addUnit
 * derives the index from the unit's class and flight and writes it back into the unit, while
 * addNode takes the caller's index and checks it. Both look the sub-layer up in batchNodes_, so
 * init must have filled it first, in index order.
 */
#include "battle/scene/UnitLayer.h"

#include "battle/scene/UnitBatchNode.h"
#include "battle/unit/Unit.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "UnitLayer";

}  // namespace

UnitLayer* UnitLayer::create() {
  auto* layer = new UnitLayer();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool UnitLayer::init() {
  if (!engine::Node::init()) return false;
  for (int32_t index = kUnitLayer0; index < kUnitLayerCount; ++index) {
    UnitBatchNode* batch = UnitBatchNode::create();
    batch->setUnitLayerIndex(index);
    // This extra reference keeps the raw pointer in batchNodes_ valid even if the sub-layer is
    // removed from its parent; the destructor gives it back.
    batch->retain();
    addChild(batch, index);
    batchNodes_.push_back(batch);
  }
  return true;
}

UnitLayer::~UnitLayer() {
  for (UnitBatchNode* batch : batchNodes_) batch->release();
  batchNodes_.clear();
}

int32_t UnitLayer::getAutoUnitLayerIndex(const Unit* unit) const {
  switch (unit->getUnitClass()) {
    case kUnitClassSoldier:
      return unit->isFlying() ? kFlyingUnitLayer : kGroundUnitLayer;
    case kUnitClassBullet: {
      // A bullet draws with what it flies at: above the aircraft it hunts,
      // among the ground units otherwise or when its target is already gone.
      const LogicUnit* target = unit->getTarget(0);
      return target != nullptr && target->isFlying() ? kFlyingUnitLayer : kGroundUnitLayer;
    }
    default:
      return kGroundUnitLayer;
  }
}

void UnitLayer::addUnit(Unit* unit) {
  if (unit == nullptr) return;
  // No range check is needed here: the automatic index is one of two constants, both within the
  // filled list.
  UnitBatchNode* batch = batchNodes_[getAutoUnitLayerIndex(unit)];
  batch->addUnit(unit);
  unit->setUnitLayerIndex(batch->getUnitLayerIndex());
}

bool UnitLayer::addNode(engine::Node* node, int32_t index) {
  UnitBatchNode* batch = getBatchNode(index);
  if (batch == nullptr) {
    IV_LOGE(kTag, "assertion failed: unit layer index %d is outside 0 to %d; the node is not added", index,
            kUnitLayerCount - 1);
    return false;
  }
  batch->addNode(node);
  // A null node with a valid index returns false without a log entry.
  return node != nullptr;
}

UnitBatchNode* UnitLayer::getBatchNode(int32_t index) const {
  if (index < kUnitLayer0 || index >= static_cast<int32_t>(batchNodes_.size())) return nullptr;
  return batchNodes_[index];
}
