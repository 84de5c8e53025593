/*
 * Makes a layer in code, without a layout file, whose single root node is as large as the window
 * and holds the view. A null view is accepted and leaves the root node empty.
 */
#include "Common/viewCorrelation/FullScreenContainer.h"

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Director.h"

FullScreenContainer* FullScreenContainer::createWithView(BaseView* view) {
  auto* container = new FullScreenContainer();
  if (!container->initWithView(view)) {
    container->release();
    return nullptr;
  }
  container->autorelease();
  return container;
}

bool FullScreenContainer::initWithView(BaseView* view) {
  if (!Layer::init()) return false;
  rootNode_ = engine::Node::create();
  // The window size is read once, here.
  rootNode_->setContentSize(engine::Director::getInstance()->getWinSize());
  addChild(rootNode_);
  if (view) {
    view_ = view;
    rootNode_->addChild(view);
  }
  return true;
}

engine::Size FullScreenContainer::getRootSize() const {
  return rootNode_ ? rootNode_->getContentSize() : engine::Size();
}
