#pragma once
// The frame a pushed view sits in. A container holds the view under its root
// node, may have a frame decoration, a title and a close button, and hands
// close-button events to its close callback (the panel routes it to the
// view's onTerminate).
#include <functional>
#include <string>

#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class BaseView;

class PanelContainerBase : public engine::Layer {
 public:
  using CloseCallback = std::function<void(engine::Object* sender, int controlEvent)>;

  virtual engine::Size getRootSize() const = 0;
  virtual engine::Node* getRootNode() const = 0;
  virtual PanelContainerType getContainerType() const = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setImgTitle(const std::string& frameName) = 0;
  virtual void setCloseBtnVisible(bool /*visible*/) {}
  virtual void setFrameVisible(bool visible);
  // Starts (true) or stops the frame's pop-up effect; its duration in seconds.
  virtual float showSlidePanelEffect(bool /*show*/) { return 0.0f; }
  virtual BaseView* getView() const { return view_; }
  virtual engine::Node* getFrameNode() const { return frameNode_; }

  void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }

 protected:
  PanelContainerBase() = default;
  ~PanelContainerBase() override;

  // Calls the close callback when one is set.
  void terminate(engine::Object* sender, int controlEvent);

  CloseCallback closeCallback_;
  BaseView* view_ = nullptr;             // a child of the root node
  engine::Node* frameNode_ = nullptr;    // bound from the layout
  engine::Sprite* effectSprite_ = nullptr;
};
