/*
 * Counts a unit effect's time down, merges a second effect of the same type into it, and gives the
 * effect classes access to the unit's layers, bounding box, flags and effect list.
 */
#include "battle/unit/UnitEffect.h"

#include <algorithm>

#include "battle/unit/Unit.h"
#include "engine/scene/Node.h"

void UnitEffect::update(Unit* /*unit*/, int elapsedMs) {
  // Stops at 0 when the tick is longer than the rest: 30 ms left and 50 elapsed give 0.
  if (duration_ > 0) duration_ = std::max(0, duration_ - elapsedMs);
}

void UnitEffect::superpose(UnitEffect* other) {
  // Durations do not add up: 300 ms left and a newer 500 give 500, not 800.
  if (other != nullptr && other->getType() == getType()) duration_ = std::max(duration_, other->getDuration());
}

void UnitEffect::addNode(Unit* unit, engine::Node* node, int layerIndex) {
  if (unit != nullptr) unit->addChildToReplicationNode(node, layerIndex);
}

engine::Vec2 UnitEffect::getUnitPosition(const Unit* unit) {
  const engine::Rect box = unit->getBoundingBox();
  const engine::Vec2 position = unit->getPosition();
  return engine::Vec2(box.origin.x + box.size.width / 2.0f - position.x,
                      box.origin.y + box.size.height / 2.0f - position.y);
}

float UnitEffect::getUnitRadius(const Unit* unit) {
  const engine::Rect box = unit->getBoundingBox();
  return std::max(box.size.width / 2.0f, box.size.height / 2.0f);
}

UnitEffectInfo& UnitEffect::getMutableEffectInfo(Unit* unit) { return unit->getMutableEffectInfo(); }

std::vector<UnitEffect*>& UnitEffect::getMutableEffectList(Unit* unit) { return unit->getMutableEffectList(); }
