/*
 * Gives toasts their shared life cycle: copy the record, enter, hold, leave, announce the end. A
 * derived tip builds its picture in init and typically hands its start and end points to
 * runEntranceHoldExit, whose action sequence calls tipActionEnd and then removes the node. The
 * base's own runTipAction skips the sequence and announces at once.
 */
#include "Common/component/BaseTip.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

BaseTip* BaseTip::create(_MessageInfo* info) { return createTip<BaseTip>(info); }

// Copies the record, so the caller's may go afterwards. A null record is no failure: the tip keeps
// a default one.
bool BaseTip::init(_MessageInfo* info) {
  if (!engine::Node::init()) return false;
  if (info) m_info = *info;
  return true;
}

void BaseTip::runTipAction() { tipActionEnd(); }

// Announces only; taking the node off the stage is left to the sequence's last step.
void BaseTip::tipActionEnd() { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kTipEndEvent); }

void BaseTip::runEntranceHoldExit(const engine::Vec2& from, const engine::Vec2& to) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // In a window of 1000 x 800, (0.5, 0.75) gives (500, 600).
  setPosition(window.width * from.x, window.height * from.y);
  // The tip comes in from transparent, and its fade reaches the pictures.
  setCascadeOpacityEnabled(true);
  // Set before the sequence starts, so the tip is not seen at full strength ahead of its fade-in.
  setOpacity(0);
  auto* move = engine::EaseIn::create(engine::MoveTo::create(kMoveSeconds, engine::Vec2(window.width * to.x,
                                                                                          window.height * to.y)),
                                      kMoveEaseRate);
  // The move is shorter than the fade, so the hold starts after 0.25 seconds; a duration of 2
  // gives 2.5 seconds in all. The announcement stands before the removal because it still uses the
  // tip.
  runAction(engine::Sequence::create({engine::Spawn::create({engine::FadeIn::create(kFadeInSeconds), move}),
                                      engine::DelayTime::create(m_info.duration),
                                      engine::FadeOut::create(kFadeOutSeconds),
                                      engine::CallFunc::create([this] { tipActionEnd(); }),
                                      engine::RemoveSelf::create(true)}));
}

void BaseTip::runUpperEntrance() { runEntranceHoldExit(engine::Vec2(0.5f, 0.75f), engine::Vec2(0.5f, 0.8f)); }

engine::Sprite* BaseTip::addSheetBackground(const char* frameName) {
  // The frame is looked up by name in the cache, so its sheet has to be loaded first.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kMessageTipSheet);
  engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frameName);
  if (!background) return nullptr;
  background->setCascadeOpacityEnabled(true);
  addChild(background);
  return background;
}
