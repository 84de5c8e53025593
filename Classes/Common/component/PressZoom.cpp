/*
 * Runs the two touch zooms of a node, each under its own tag so that stop can find and end them
 * without touching the node's other actions. The node must not be null.
 */
#include "Common/component/PressZoom.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace PressZoom {
namespace {

constexpr float kPressSeconds = 0.05f;
constexpr float kBounceScale = 1.1f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kSettleSeconds = 0.05f;

}  // namespace

void stop(engine::Node* node) {
  node->stopActionByTag(kPressActionTag);
  node->stopActionByTag(kBounceActionTag);
}

void press(engine::Node* node, float ratio) {
  // Without this, a bounce still running would keep changing the scale against the new zoom.
  stop(node);
  engine::Action* zoom = engine::ScaleTo::create(kPressSeconds, ratio);
  zoom->setTag(kPressActionTag);
  node->runAction(zoom);
}

void bounce(engine::Node* node) {
  stop(node);
  engine::Action* back = engine::Sequence::create(
      {engine::ScaleTo::create(kBounceSeconds, kBounceScale), engine::ScaleTo::create(kSettleSeconds, 1.0f)});
  // The tag sits on the whole sequence, so stopping it ends both the growth and the settling.
  back->setTag(kBounceActionTag);
  node->runAction(back);
}

}  // namespace PressZoom
