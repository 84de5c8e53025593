#pragma once
// What the auto-layout and fixed frames share: a frame read from a layout
// file, whose members are its root node ("m_containerNode", where the view
// goes), the title label "m_titleLabel", the title image "m_imgTitle", the
// close button "m_closeBtn" (a ControlButtonBase, whose "terminate" selector
// reaches the close callback) and the decoration "m_frameNode". Absent members
// are skipped by every operation.
#include "Common/viewCorrelation/PanelContainerBase.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;

class FramedContainer : public PanelContainerBase,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutSelectorResolver,
                        public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kCloseSound = "viewClose";
  static constexpr int kCloseSoundType = 6;  // the hall sounds

  // Keeps the view under the root node when both exist; always true.
  virtual bool initWithView(BaseView* view);

  engine::Size getRootSize() const override;
  engine::Node* getRootNode() const override { return rootNode_; }
  void setTitle(const std::string& title) override;
  void setImgTitle(const std::string& frameName) override;
  void setCloseBtnVisible(bool visible) override;

  engine::Label* getTitleLabel() const { return titleLabel_; }
  engine::Sprite* getImgTitle() const { return imgTitle_; }
  ControlButtonBase* getCloseBtn() const { return closeBtn_; }

  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 protected:
  // The members other than the root node; false for a name not of the frame.
  bool assignFrameMember(engine::Object* target, const char* memberName, engine::Node* node);

  engine::Node* rootNode_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  engine::Sprite* imgTitle_ = nullptr;
  ControlButtonBase* closeBtn_ = nullptr;
};
