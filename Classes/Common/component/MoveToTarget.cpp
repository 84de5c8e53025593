/*
 * Chases a node that may move: initWithDuration refuses a null node before reading its position,
 * and each update refreshes the end point before asking the base class for the stacked position of
 * that step.
 */
#include "Common/component/MoveToTarget.h"

#include "engine/scene/Node.h"

MoveToTarget* MoveToTarget::create(float duration, engine::Node* followed) {
  auto* action = new MoveToTarget();
  if (!action->initWithDuration(duration, followed)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool MoveToTarget::initWithDuration(float duration, engine::Node* followed) {
  if (!followed) return false;
  followed_ = followed;
  return MoveTo::init(duration, followed->getPosition());
}

void MoveToTarget::update(float t) {
  if (!target_) return;
  endPosition_ = followed_->getPosition();
  target_->setPosition(stackedPosition(t));
}
