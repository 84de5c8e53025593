/*
 * Supplies the shared parts of a panel frame: showing or hiding its decoration and passing close
 * events to the callback, each doing nothing when its target is unset.
 */
#include "Common/viewCorrelation/PanelContainerBase.h"

PanelContainerBase::~PanelContainerBase() {
  closeCallback_ = nullptr;
  view_ = nullptr;
  frameNode_ = nullptr;
  effectSprite_ = nullptr;
}

void PanelContainerBase::setFrameVisible(bool visible) {
  if (frameNode_) frameNode_->setVisible(visible);
}

void PanelContainerBase::terminate(engine::Object* sender, int controlEvent) {
  if (closeCallback_) closeCallback_(sender, controlEvent);
}
