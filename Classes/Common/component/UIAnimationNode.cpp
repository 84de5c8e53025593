/*
 * Connects a node read from a layout with the timeline player stored on its root. During loading
 * the layout reader binds the logo and reports the root; initAnimationMrg then fetches the player,
 * and from there play can start timelines by name. Without a root or a player, play does nothing.
 */
#include "Common/component/UIAnimationNode.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/sprite/Sprite.h"

UIAnimationNode* UIAnimationNode::create() {
  auto* node = new UIAnimationNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

UIAnimationNode* UIAnimationNode::createAni(const char* file, const char* logo) {
  // The cast gives null both for a failed load and for a root of another type, and the caller
  // receives that null.
  auto* node = dynamic_cast<UIAnimationNode*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, file, new UIAnimationNodeLoader(), engine::Director::getInstance()->getWinSize()));
  if (node) node->initAnimationMrg(logo);
  return node;
}

bool UIAnimationNode::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_logo", engine::Sprite, m_logo);
  return false;
}

void UIAnimationNode::onNodeLoaded(engine::Node* node, const engine::NodeLoader* /*loader*/) { root_ = node; }

void UIAnimationNode::initAnimationMrg(const char* logo) {
  if (!root_) return;
  // A user object that is not a timeline player leaves the manager null, while the logo is still
  // set.
  animationManager_ = dynamic_cast<engine::LayoutTimeline*>(root_->getUserObject());
  if (animationManager_) animationManager_->setCompletionCallback([](const std::string& /*sequence*/) {});
  if (logo && m_logo) m_logo->setSpriteFrame(logo);
}

void UIAnimationNode::play(const std::string& name) {
  if (root_ && animationManager_) animationManager_->play(name);
}

void UIAnimationNode::onExit() {
  // The callback is set only in initAnimationMrg, so a node that enters the stage again has none
  // until that runs once more.
  if (animationManager_) animationManager_->clearCompletionCallback();
  Layer::onExit();
}
