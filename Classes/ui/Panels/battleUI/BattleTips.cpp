/*
 * Keeps a short queue of fading tips on whichever scene is running. addTips first moves the stack
 * to that scene, then makes room, lifts the older tips and starts the new one's timed sequence.
 * The deque mirrors the child nodes, so both must change together.
 */
#include "ui/Panels/battleUI/BattleTips.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

BattleTips::BattleTips() {
  Node::init();
  // The scene that adopts the stack keeps it alive.
  autorelease();
}

void BattleTips::adoptBy(engine::Node* scene) {
  engine::Node* current = scene->getChildByTag(kStackTag);
  if (current == this) return;
  if (current != nullptr) current->removeFromParentAndCleanup(true);
  retain();  // leaving an old scene must not end the stack
  // Without cleanup the tips keep their running actions across the move and still expire on time.
  if (getParent() != nullptr) removeFromParentAndCleanup(false);
  setTag(kStackTag);
  scene->addChild(this, kStackZOrder);
  release();
}

void BattleTips::addTips(const std::string& text, int kind, TipsNode::GoAction goAction, const void* data,
                         unsigned length) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  adoptBy(scene);
  // With four tips present the oldest goes first. Its cleanup stops its actions, so its own
  // callback cannot later pop a different tip.
  if (tips_.size() > kMostTips - 1) {
    tips_.front()->removeFromParentAndCleanup(true);
    tips_.pop_front();
  }
  // Raised by 50 each time, a tip that started at 270 stands at 370 after two newer ones.
  for (TipsNode* older : tips_) older->setPositionY(older->getPositionY() + kTipStep);
  TipsNode* tip = TipsNode::create(text, kind, std::move(goAction), data, length);
  if (tip == nullptr) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  tip->setPosition(window.width / 2.0f, kTipHeight);
  addChild(tip);
  tips_.push_back(tip);
  // All tips live equally long, so the front one is the one that expires.
  tip->runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds),
                                           engine::FadeOut::create(kFadeSeconds),
                                           engine::CallFunc::create([this] {
                                             if (!tips_.empty()) tips_.pop_front();
                                           }),
                                           engine::RemoveSelf::create()}));
}
