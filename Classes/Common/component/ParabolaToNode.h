/*
 * Joins the node-following template to the parabola along x; both create forms use its make, and
 * the shorter passes a zero offset to end on the node itself.
 */
#pragma once
// `ParabolaTo` that follows a node (`NodeFollowingParabola`).
#include "Common/component/NodeFollowingParabola.h"
#include "Common/component/ParabolaTo.h"

class ParabolaToNode : public NodeFollowingParabola<ParabolaTo> {
 public:
  static ParabolaToNode* create(float duration, engine::Node* followed, float a) {
    return make<ParabolaToNode>(duration, followed, a, engine::Vec2());
  }
  static ParabolaToNode* create(float duration, engine::Node* followed, float a, const engine::Vec2& offset) {
    return make<ParabolaToNode>(duration, followed, a, offset);
  }
};
