/*
 * Builds a fixed frame from a layout file, sizes it by adding a margin to the view's design size,
 * and plays the pop-up animation. Loading binds the members and styles the title; only then does
 * createWithView call initWithView, which needs rootNode_ to attach the view.
 */
#include "Common/viewCorrelation/FixedContainer.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/actions/Animate.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {
const engine::Size kDefaultSize(1188.0f, 712.0f);
// The frame's margins around the view: the plain frame, and a custom one.
const engine::Size kFrameMargin(1188.0f - 1171.0f, 712.0f - 634.0f);
const engine::Size kCustomFrameMargin(882.0f - 869.0f, 550.0f - 480.0f);
constexpr float kEffectScale = 2.0f;
constexpr float kEffectFrameSeconds = 0.033f;
constexpr int kTitleSize = 35;
const engine::Color3B kTitleShadow{72, 148, 220};
}  // namespace

engine::Size FixedContainer::frameSizeFor(const BaseView* view) {
  if (!view) return kDefaultSize;
  const engine::Size design = view->getDesignSize();
  // The margin follows the same test as the layout choice in createWithView, and the two must stay
  // in step. A design size of 1171 × 634 in the plain frame gives 1188 × 712; 869 × 480 in a
  // custom one gives 882 × 550.
  const engine::Size margin = view->getContainerCCBI().empty() ? kFrameMargin : kCustomFrameMargin;
  return engine::Size(design.width + margin.width, design.height + margin.height);
}

FixedContainer* FixedContainer::createWithView(BaseView* view) {
  const std::string layout = view && !view->getContainerCCBI().empty() ? view->getContainerCCBI() : kLayout;
  auto* container = dynamic_cast<FixedContainer*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, layout.c_str(), new FixedContainerLoader(), frameSizeFor(view)));
  if (container) container->initWithView(view);
  return container;
}

bool FixedContainer::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The root node is bound here because assignFrameMember does not know its name.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_containerNode", engine::Node, rootNode_);
  return assignFrameMember(target, memberName, node);
}

void FixedContainer::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  // The base sets the close button's sound, so it has to run even when there is no title label.
  FramedContainer::onNodeLoaded(node, loader);
  if (!titleLabel_) return;
  engine::FontDefinition title =
      createStrokeByArgs(kTitleSize, engine::Color3B{255, 255, 255}, false, engine::Color3B{0, 0, 0}, false);
  setLabelStyle(titleLabel_, title, true, kTitleShadow, 1);
}

float FixedContainer::showSlidePanelEffect(bool show) {
  if (frameNode_) frameNode_->setLocalZOrder(2);
  // Drops the effect of an earlier call first, so repeated calls never stack sprites; with show
  // false this clean-up is all that happens to the effect.
  if (effectSprite_) {
    effectSprite_->removeFromParent();
    effectSprite_ = nullptr;
  }
  if (!show) return 0.0f;
  effectSprite_ = engine::Sprite::create();
  effectSprite_->setScale(kEffectScale);
  const engine::Size size = getContentSize();
  effectSprite_->setPosition(size.width / 2.0f, size.height / 2.0f);
  addChild(effectSprite_, 1);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kEffectSheet);
  engine::Animate* effect = ActionFactory::createAnimate(kEffectSheet, kEffectPattern, kEffectFrameSeconds, 0.0f);
  if (!effect) return 0.0f;
  effectSprite_->runAction(effect);
  // The running time of the effect in seconds; the 0 returned above means that no animation was
  // started.
  return effect->getDuration();
}

engine::Node* FixedContainerLoader::createNode() const { return engine::createAutoreleased<FixedContainer>(); }
