/*
 * Joins the node-following template to the parabola along y; the create form without an offset
 * passes zero, so the arc is aimed at the followed node's own position.
 */
#pragma once
// `ParabolaToX` that follows a node (`NodeFollowingParabola`).
#include "Common/component/NodeFollowingParabola.h"
#include "Common/component/ParabolaToX.h"

class ParabolaToXNode : public NodeFollowingParabola<ParabolaToX> {
 public:
  static ParabolaToXNode* create(float duration, engine::Node* followed, float a) {
    return make<ParabolaToXNode>(duration, followed, a, engine::Vec2());
  }
  static ParabolaToXNode* create(float duration, engine::Node* followed, float a, const engine::Vec2& offset) {
    return make<ParabolaToXNode>(duration, followed, a, offset);
  }
};
