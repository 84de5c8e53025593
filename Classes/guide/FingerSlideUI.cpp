/*
 * Shows a finger that taps and then slides, with an arrow for the direction. setStartAndEndPos
 * comes first and stores the direction; playAnimation places the container and plays the tap. The
 * tap's loop-complete event starts the slide, a timed move of the container that carries finger
 * and arrow together, and endAnimation closes the run after a pause.
 */
#include "guide/FingerSlideUI.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GeometryUtils.h"
#include "guide/GuideArt.h"

namespace {
constexpr const char* kSkeleton = "panel/guideFingerSlide/shouzhi_ske.json";
constexpr const char* kAtlas = "panel/guideFingerSlide/shouzhi_tex.json";
constexpr const char* kTap = "quan";
constexpr const char* kSlide = "shou";
}  // namespace

bool FingerSlideUI::init() {
  if (!GuideElementBase::init()) return false;
  guideart::loadSheet();
  container_ = engine::Node::create();
  addChild(container_);
  arrow_ = guideart::sprite("guideSlipArrow.png");
  // Anchored at the middle of its left edge, so the rotation in playAnimation turns the arrow
  // about that end.
  arrow_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  arrow_->setScale(1.0f);
  arrow_->setVisible(false);
  container_->addChild(arrow_);

  // The shared factory keeps data for every armature of the scene: this layer
  // registers the finger's only when it is not there yet, and gives back only
  // what it registered.
  engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();
  if (!factory.hasSkeletonData(kDataName)) ownsSkeleton_ = factory.loadSkeletonData(kSkeleton, kDataName, 1.0f);
  if (factory.textureAtlasCount(kDataName) == 0) ownsAtlas_ = factory.loadTextureAtlasData(kAtlas, kDataName, 1.0f);
  finger_ = factory.buildArmatureDisplay("MovieClip", kDataName);
  if (finger_) {
    finger_->setScale(1.0f);
    finger_->setTag(kFingerTag);
    finger_->addEventListener(engine::ArmatureDisplay::kLoopComplete,
                              [this](const engine::ArmatureEvent& event) { onLoopComplete(event.animationName); });
    // The negative order draws the finger beneath the arrow.
    container_->addChild(finger_, -4);
  }
  return true;
}

FingerSlideUI::~FingerSlideUI() {
  engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();
  if (ownsSkeleton_) factory.removeSkeletonData(kDataName);
  if (ownsAtlas_) factory.removeTextureAtlasData(kDataName);
  if (finger_) {
    finger_->dispose();
    finger_->removeFromParent();
  }
}

void FingerSlideUI::setStartAndEndPos(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The distance between the points is dropped: (0, 0) and (30, 40) give length 50 and direction
  // (0.6, 0.8). Equal points give a zero vector instead of a division by zero, and the finger then
  // stays in place.
  direction_ = length > 0.0f ? d * (1.0f / length) : engine::Vec2();
}

void FingerSlideUI::playAnimation() {
  playing_ = true;
  // The slide is centred on the container's origin and, for distinct points, is twice kHalfSlide
  // long however far apart they were.
  slideStart_ = direction_ * kHalfSlide;
  slideEnd_ = direction_ * -kHalfSlide;
  arrow_->setRotation(getAngleDegrees(slideEnd_, slideStart_));
  // On a restart during a slide, the old sequence would still call endAnimation and hide the arrow
  // in the middle of the new run.
  container_->stopAllActions();
  container_->setPosition(slideStart_);
  if (finger_) finger_->play(kTap, -1);
}

void FingerSlideUI::onLoopComplete(const std::string& animation) {
  // The slide animation raises this event too; without the test its loops would start further
  // moves.
  if (animation != kTap) return;
  if (finger_) finger_->play(kSlide, -1);
  arrow_->setVisible(true);
  container_->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideTime, slideEnd_),
                                                  engine::DelayTime::create(kPause),
                                                  engine::CallFunc::create([this] { endAnimation(); })}));
}

void FingerSlideUI::endAnimation() {
  playing_ = false;
  arrow_->setVisible(false);
}

void FingerSlideUI::stopAnimation() {
  endAnimation();
  // This also drops the pending endAnimation call of a running slide, whose work has just been
  // done directly.
  container_->stopAllActions();
}
