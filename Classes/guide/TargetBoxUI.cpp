/*
 * Puts guide pointers on a target node: a nine-slice frame sized to the node, and a skeleton
 * marker. Both aim at the centre of the node's content in world space. The frame's size, zoom and
 * blink act on the child picture made in init, so init must have run before any sizing or placing.
 */
#include "guide/TargetBoxUI.h"

#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/NineSliceSprite.h"
#include "guide/GuideArt.h"

namespace {
engine::Vec2 worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}
}  // namespace

bool TargetBoxUI::init() {
  if (!GuideElementBase::init()) return false;
  guideart::loadSheet();
  box_ = guideart::nineSlice(kFrame, engine::Rect(30, 30, 110, 17));
  box_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(box_);
  return true;
}

void TargetBoxUI::setBoxType(int type) {
  if (type != 1 && type != 2) return;
  boxType_ = type;
  guideart::setFrame(box_, type == 1 ? kFrame : kFrameTwo);
}

void TargetBoxUI::setBoxSize(const engine::Size& size) { box_->setPreferredSize(size); }

void TargetBoxUI::gotoNodePos(engine::Node* node) {
  if (!node) return;
  const engine::Size size = node->getContentSize();
  // A 100 by 40 button gets a 130 by 70 frame.
  box_->setPreferredSize(engine::Size(size.width + 30.0f, size.height + 30.0f));
  setPosition(worldCentre(node));
}

void TargetBoxUI::setPosition(const engine::Vec2& position) {
  // Ends the previous move's endless blink, which would otherwise run beside the new one and fight
  // it over the opacity.
  box_->stopAllActions();
  box_->setScale(5.0f);
  box_->setOpacity(255);
  // The first round holds full opacity for 0.7 s, then fades out in 0.3 s; later rounds start from
  // 0, so their 0.7 s is a fade in.
  box_->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(0.7f, 255), engine::FadeTo::create(0.3f, 0)})));
  box_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.5f)}));
  GuideElementBase::setPosition(position);
}

bool TargetTipUI::init() {
  if (!GuideElementBase::init()) return false;
  DragonBonesSprite* marker =
      DragonBonesSprite::create("panel/guideLightCircle2/mudizhishi_ske.json",
                                "panel/guideLightCircle2/mudizhishi_tex.json", "111", "mudizhishi", "dimianmub");
  // A marker that fails to load leaves an empty element, and init still succeeds.
  if (marker) {
    marker->setScale(1.0f);
    marker->setTag(kMarkerTag);
    addChild(marker);
  }
  return true;
}

void TargetTipUI::gotoNodePos(engine::Node* node) {
  if (node) setPosition(worldCentre(node));
}
