/*
 * Holds the bound members of a loaded frame, attaches the view to it and switches between a text
 * title and an image title. A subclass binds rootNode_ itself and passes other names to
 * assignFrameMember, and this has to be done before initWithView.
 */
#include "Common/viewCorrelation/FramedContainer.h"

#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"

bool FramedContainer::initWithView(BaseView* view) {
  // view_ is set only together with addChild, so a frame without a root node does not record a
  // view it never attached.
  if (view && rootNode_) {
    view_ = view;
    rootNode_->addChild(view);
  }
  return true;
}

engine::Size FramedContainer::getRootSize() const {
  return rootNode_ ? rootNode_->getContentSize() : engine::Size();
}

void FramedContainer::setTitle(const std::string& title) {
  if (titleLabel_) {
    titleLabel_->setVisible(true);
    titleLabel_->setString(title);
  }
  // The two titles exclude each other: setting one hides the other, whichever was shown before.
  if (imgTitle_) imgTitle_->setVisible(false);
}

void FramedContainer::setImgTitle(const std::string& frameName) {
  if (titleLabel_) titleLabel_->setVisible(false);
  if (imgTitle_) {
    imgTitle_->setVisible(true);
    imgTitle_->setSpriteFrame(frameName);
  }
}

void FramedContainer::setCloseBtnVisible(bool visible) {
  if (closeBtn_) closeBtn_->setVisible(visible);
}

bool FramedContainer::assignFrameMember(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, titleLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_imgTitle", engine::Sprite, imgTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_closeBtn", ControlButtonBase, closeBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_frameNode", engine::Node, frameNode_);
  return false;
}

engine::LayoutControlHandler FramedContainer::onResolveCCBCCControlSelector(engine::Object* target,
                                                                            const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "terminate", &FramedContainer::terminate);
  return nullptr;
}

void FramedContainer::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // Needs closeBtn_ to be bound already; an override has to call this method or the button misses
  // its sound setting.
  if (closeBtn_) closeBtn_->setSoundConfig(kCloseSound, kCloseSoundType);
}
