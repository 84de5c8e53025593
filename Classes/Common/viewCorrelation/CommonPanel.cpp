/*
 * Builds a window-sized layer around one view and passes life-cycle hooks on to it. Construction
 * makes the container first, then the clip node that holds it, and last the swallow layer above
 * both. Each onWill hook turns swallowing on and its onDid partner turns it off, so the hooks have
 * to come in pairs or touches stay blocked. The onDid hooks for create, foreground and background
 * also move presentStatus_, which decides whether later hooks reach the view.
 */
#include "Common/viewCorrelation/CommonPanel.h"

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/AutoLayoutContainer.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/FixedContainer.h"
#include "Common/viewCorrelation/FullScreenContainer.h"
#include "Common/viewCorrelation/SwallowTouchLayer.h"
#include "engine/base/Director.h"
#include "engine/clipping/ClippingRectangleNode.h"

CommonPanel* CommonPanel::createWithView(BaseView* view) {
  auto* panel = new CommonPanel();
  // A failed init drops the reference that new gave; a good panel goes to the autorelease pool, so
  // a caller that keeps it must add it to a parent or retain it.
  if (!panel->initWithView(view)) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

CommonPanel::~CommonPanel() {
  // Runs for a panel whose init failed too, so the manager can be asked to remove a panel that was
  // never pushed.
  if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->safeRemoveCommonPanel(this);
  slideCompletion = nullptr;
}

bool CommonPanel::initWithView(BaseView* view) {
  if (!Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  container_ = createContainer(view);
  // Without its frame the view cannot be shown: no panel.
  if (!container_) return false;
  clipNode_ = engine::ClippingRectangleNode::create(engine::Rect(0.0f, 0.0f, window.width, window.height));
  addChild(clipNode_, 1);
  const engine::Size size = container_->getContentSize();
  // Centres the container: 1188 × 712 in a 1280 × 720 window goes to (46, 4).
  container_->setPosition((window.width - size.width) / 2.0f, (window.height - size.height) / 2.0f);
  clipNode_->addChild(container_);
  if (view) {
    // The view is captured as a plain pointer and is not kept alive by the callback, so the
    // callback must not run after the view is gone.
    container_->setCloseCallback([view](engine::Object* sender, int event) { view->onTerminate(sender, event); });
    if (view->getTitleIsImg()) {
      container_->setImgTitle(view->getTitle());
    } else {
      container_->setTitle(view->getTitle());
    }
    container_->setCloseBtnVisible(view->getShowCloseBtn());
  }
  swallowLayer_ = SwallowTouchLayer::create();
  addChild(swallowLayer_, 2);
  setSwallowing(false);
  return true;
}

PanelContainerBase* CommonPanel::createContainer(BaseView* view) {
  if (!view) return nullptr;
  switch (view->getContainerType()) {
    case PanelContainerType_FullScreen:
      return FullScreenContainer::createWithView(view);
    case PanelContainerType_AutoLayout:
      return AutoLayoutContainer::createWithView(view);
    case PanelContainerType_Fixed:
      return FixedContainer::createWithView(view);
  }
  return nullptr;
}

// Makes a frame with no view in it; the fixed one then takes its default size.
PanelContainerBase* CommonPanel::createContainer(PanelContainerType type) {
  switch (type) {
    case PanelContainerType_FullScreen:
      return FullScreenContainer::createWithView(nullptr);
    case PanelContainerType_AutoLayout:
      return AutoLayoutContainer::createWithView(nullptr);
    case PanelContainerType_Fixed:
      return FixedContainer::createWithView(nullptr);
  }
  return nullptr;
}

BaseView* CommonPanel::getBaseView() const { return container_ ? container_->getView() : nullptr; }

engine::Size CommonPanel::getContainerSize() const { return engine::Director::getInstance()->getWinSize(); }

void CommonPanel::closePanel(engine::Object* /*sender*/) {
  // The caller may be running inside this panel's own action or callback.
  retain();
  // Balances the retain when the pool drains, so the removal below cannot destroy the panel during
  // this call.
  autorelease();
  removeFromParentAndCleanup(true);
}

void CommonPanel::setSwallowing(bool swallowing) {
  if (!swallowLayer_) return;
  swallowLayer_->setVisible(swallowing);
  swallowLayer_->setEnable(swallowing);
}

void CommonPanel::onWillCreateAtForeground() {
  setSwallowing(true);
  // Only a panel still at None relays this. The status changes in onDidCreateAtForeground, so both
  // create hooks see None the first time and a repeated pair only toggles swallowing.
  if (BaseView* view = getBaseView(); view && presentStatus_ == CommonPanelPresentStatus_None) {
    view->onWillCreateAtForeground();
  }
}

void CommonPanel::onDidCreateAtForeground() {
  setSwallowing(false);
  if (BaseView* view = getBaseView(); view && presentStatus_ == CommonPanelPresentStatus_None) {
    view->onDidCreateAtForeground();
  }
  // Set after the view's hook, because the test above needs the old status.
  presentStatus_ = CommonPanelPresentStatus_Foreground;
}

void CommonPanel::onWillEnterForeground() {
  setSwallowing(true);
  // None passes this test as well, so a panel that never had its create hooks still relays its
  // first foreground pair.
  if (BaseView* view = getBaseView(); view && presentStatus_ != CommonPanelPresentStatus_Foreground) {
    view->onWillEnterForeground();
  }
}

void CommonPanel::onDidEnterForeground() {
  setSwallowing(false);
  if (BaseView* view = getBaseView(); view && presentStatus_ != CommonPanelPresentStatus_Foreground) {
    view->onDidEnterForeground();
  }
  presentStatus_ = CommonPanelPresentStatus_Foreground;
}

void CommonPanel::onWillEnterBackground() {
  setSwallowing(true);
  // Relayed from None or Foreground; a second background pair in a row stops here.
  if (BaseView* view = getBaseView(); view && presentStatus_ != CommonPanelPresentStatus_Background) {
    view->onWillEnterBackground();
  }
}

void CommonPanel::onDidEnterBackground() {
  setSwallowing(false);
  if (BaseView* view = getBaseView(); view && presentStatus_ != CommonPanelPresentStatus_Background) {
    view->onDidEnterBackground();
  }
  presentStatus_ = CommonPanelPresentStatus_Background;
}

// Removal is relayed whatever the status is, and leaves the status as it was.
void CommonPanel::onWillRemove() {
  setSwallowing(true);
  if (BaseView* view = getBaseView()) view->onWillRemove();
}

void CommonPanel::onDidRemove() {
  setSwallowing(false);
  if (BaseView* view = getBaseView()) view->onDidRemove();
}
