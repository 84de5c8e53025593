#pragma once
// The frame of a full-screen view: no decoration, a root node of the window's size.
#include "Common/viewCorrelation/PanelContainerBase.h"

class FullScreenContainer : public PanelContainerBase {
 public:
  static FullScreenContainer* createWithView(BaseView* view);
  virtual bool initWithView(BaseView* view);

  engine::Size getRootSize() const override;
  engine::Node* getRootNode() const override { return rootNode_; }
  PanelContainerType getContainerType() const override { return PanelContainerType_FullScreen; }
  void setTitle(const std::string& /*title*/) override {}
  void setImgTitle(const std::string& /*frameName*/) override {}

 private:
  engine::Node* rootNode_ = nullptr;  // a child
};
