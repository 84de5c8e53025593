#pragma once
// A check box with a label as a grid item, read from
// "ccbi/panel/CommonUI/CheckBoxWithLabel.ccbi": the control button
// "m_checkButton" shows the box (its normal and highlighted backgrounds in
// the layout are the unticked and ticked pictures) and "m_nameLabel" the
// text. "onClicked" on the button flips the state and tells the delegate.
#include <string>

#include "Common/component/CollectionView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class CheckBoxWithLabel;

class CheckBoxWithLabelDelegate {
 public:
  virtual ~CheckBoxWithLabelDelegate() = default;
  virtual void onCheckBoxSelectedChanged(CheckBoxWithLabel* checkBox) = 0;
};

class CheckBoxWithLabel : public CollectionViewItem,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutSelectorResolver,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/CheckBoxWithLabel.ccbi";

  ~CheckBoxWithLabel() override;
  static CheckBoxWithLabel* create();
  // Reads the layout at `size`; null when it cannot be read.
  static CheckBoxWithLabel* createWithCCB(const engine::Size& size);

  virtual bool getEnable() const;
  virtual void setEnable(bool enable);
  virtual bool getSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  virtual const std::string& getString() const { return text_; }
  virtual void setString(const std::string& text);
  virtual engine::SpriteFrame* getNormalSpriteFrame() const { return normalFrame_.get(); }
  virtual void setNormalSpriteFrame(engine::SpriteFrame* frame);
  virtual engine::SpriteFrame* getSelectedSpriteFrame() const { return selectedFrame_.get(); }
  virtual void setSelectedSpriteFrame(engine::SpriteFrame* frame);
  virtual CheckBoxWithLabelDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(CheckBoxWithLabelDelegate* delegate) { delegate_ = delegate; }

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;

  engine::Label* getTitleLabel() const { return titleLabel_; }
  engine::ControlButton* getCheckButton() const { return checkButton_; }
  void onClicked(engine::Object* sender, int controlEvent);

 private:
  bool selected_ = false;
  std::string text_;
  engine::RefPtr<engine::SpriteFrame> normalFrame_;
  engine::RefPtr<engine::SpriteFrame> selectedFrame_;
  CheckBoxWithLabelDelegate* delegate_ = nullptr;
  engine::ControlButton* checkButton_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
};

class CheckBoxWithLabelLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CheckBoxWithLabel::create(); }
};
