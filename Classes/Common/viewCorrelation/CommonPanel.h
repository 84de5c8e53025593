#pragma once
// The full-window layer the popup stack wraps a pushed view in: a clip to the
// window, the container that frames the view (by the view's container type),
// and a swallow layer over everything that blocks touches while the panel
// slides. It relays the stack's hooks to its view, filtered by its present
// status, so a view gets its create hooks once and its background and
// foreground hooks only on a real change.
#include <functional>

#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingRectangleNode;
}

class BaseView;
class PanelContainerBase;
class SwallowTouchLayer;

enum CommonPanelPresentStatus : int {
  CommonPanelPresentStatus_None = 0,
  CommonPanelPresentStatus_Foreground = 1,
  CommonPanelPresentStatus_Background = 2,
};

class CommonPanel : public engine::Layer {
 public:
  // Null when the view's container cannot be made.
  static CommonPanel* createWithView(BaseView* view);
  virtual bool initWithView(BaseView* view);
  // The container for the view's type (null for a type other than 0, 1, 2).
  PanelContainerBase* createContainer(BaseView* view);
  static PanelContainerBase* createContainer(PanelContainerType type);

  BaseView* getBaseView() const;
  PanelContainerBase* getContainer() const { return container_; }
  SwallowTouchLayer* getSwallowLayer() const { return swallowLayer_; }
  engine::ClippingRectangleNode* getClipNode() const { return clipNode_; }

  virtual engine::Size getContainerSize() const;
  // Removes the panel from its parent with clean-up, keeping it alive to the
  // end of the frame.
  virtual void closePanel(engine::Object* sender);

  virtual void onWillCreateAtForeground();
  virtual void onWillEnterForeground();
  virtual void onWillEnterBackground();
  virtual void onWillRemove();
  virtual void onDidCreateAtForeground();
  virtual void onDidEnterForeground();
  virtual void onDidEnterBackground();
  virtual void onDidRemove();
  virtual CommonPanelPresentStatus getPresentStatus() const { return presentStatus_; }
  virtual void setPresentStatus(CommonPanelPresentStatus status) { presentStatus_ = status; }

  // The completion of the running slide (set by the popup stack).
  std::function<void()> slideCompletion;

 protected:
  CommonPanel() = default;
  ~CommonPanel() override;

 private:
  void setSwallowing(bool swallowing);

  CommonPanelPresentStatus presentStatus_ = CommonPanelPresentStatus_None;
  engine::ClippingRectangleNode* clipNode_ = nullptr;  // children
  PanelContainerBase* container_ = nullptr;
  SwallowTouchLayer* swallowLayer_ = nullptr;
};
