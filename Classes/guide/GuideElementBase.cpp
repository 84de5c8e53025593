/*
 * Folds two independent switches into the single visibility the engine layer draws by, and moves
 * an element between parents while keeping it alive.
 */
#include "guide/GuideElementBase.h"

#include "engine/base/RefPtr.h"

GuideElementBase* GuideElementBase::create() { return engine::createAutoreleased<GuideElementBase>(); }

void GuideElementBase::setVisible(bool visible) {
  if (visible == ownVisible_) return;
  ownVisible_ = visible;
  apply();
}

void GuideElementBase::setUser(bool user) {
  if (user == user_) return;
  user_ = user;
  apply();
}

void GuideElementBase::apply() { engine::Layer::setVisible(ownVisible_ && user_); }

void GuideElementBase::attachTo(engine::Node* element, engine::Node* parent, int zOrder) {
  if (!element || !parent || element->getParent() == parent) return;
  // Detaching drops the old parent's reference; this one keeps the element from being destroyed
  // before addChild.
  const engine::RefPtr<engine::Node> keep(element);
  if (element->getParent()) element->removeFromParentAndCleanup(false);
  parent->addChild(element, zOrder);
}
