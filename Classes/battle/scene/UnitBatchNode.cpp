/*
 * Creates an autoreleased sub-layer node and passes units and nodes on as its children; null ones
 * are dropped without a word.
 */
#include "battle/scene/UnitBatchNode.h"

#include "battle/unit/Unit.h"

UnitBatchNode* UnitBatchNode::create() {
  auto* node = new UnitBatchNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

void UnitBatchNode::addUnit(Unit* unit) {
  if (unit != nullptr) addChild(unit);
}

void UnitBatchNode::addNode(engine::Node* node) {
  if (node != nullptr) addChild(node);
}
