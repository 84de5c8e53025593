/*
 * Loads one seat's head from its layout and switches it between an empty, a waiting and a ready
 * look. The loader creates the node, the layout binds its four parts by name, and onNodeLoaded
 * then puts it in the empty state. After that a caller gives the player through setPlayerInfo and
 * the state through setPlayerReady, since a valid player leaves the masks as they were. Parts are
 * null-checked before use.
 */
#include "ui/Panels/hallUI/BattlePrepare/PrepareHead.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/RepeatForever.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/actions/Action.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

// A node whose init fails is deleted directly, as no pool holds it yet. Otherwise the autorelease
// pool owns it, so the caller must add it to a parent or retain it.
template <class T>
T* made(T* node) {
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace

engine::Node* PrepareHeadLoader::createNode() const { return made(new PrepareHead()); }

PrepareHead* PrepareHead::showUI(bool /*left*/) {
  return dynamic_cast<PrepareHead*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new PrepareHeadLoader(), engine::Size(kSize, kSize)));
}

void PrepareHead::loadEffectSheets() {
  char sheet[64];
  for (int i = 0; i < kEffectSheets; ++i) {
    std::snprintf(sheet, sizeof sheet, kEffectSheet, i);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  }
}

bool PrepareHead::onAssignCCBMenuItemSelector(engine::Object* /*target*/, const char* /*selectorName*/) { return false; }

bool PrepareHead::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_notReadyMask", engine::Sprite, m_notReadyMask);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_readyMask", engine::Sprite, m_readyMask);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_readyEffect", engine::Sprite, m_readyEffect);
  return false;
}

void PrepareHead::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  setContentSize(engine::Size(kSize, kSize));
  initHead();
  setZoomOnTouchDown(false);
}

void PrepareHead::initHead() {
  if (m_pHead) m_pHead->setVisible(false);
  if (m_notReadyMask) m_notReadyMask->setVisible(true);
  if (m_readyMask) m_readyMask->setVisible(false);
}

void PrepareHead::setPlayerInfo(const MatchRoomPlayer& player, bool /*left*/) {
  if (player.playerId < 1) {
    initHead();
    return;
  }
  if (!m_pHead) return;
  m_pHead->setHeadWithHeadId(player.head, true);
  m_pHead->setHeadFrameWithHeadFrameId(player.headFrame, true);
  m_pHead->setVisible(true);
}

void PrepareHead::setPlayerReady(bool ready) {
  if (m_pHead) m_pHead->setVisible(true);
  if (m_notReadyMask) m_notReadyMask->setVisible(!ready);
  // The ready look is carried by m_readyEffect, so this mask stays hidden in both states.
  if (m_readyMask) m_readyMask->setVisible(false);
  if (!m_readyEffect) return;
  m_readyEffect->setVisible(ready);
  if (!ready) return;
  loadEffectSheets();
  // PrepareUI calls this again on each redraw, so the running loop is stopped by its tag first;
  // otherwise loops would pile up on the sprite.
  m_readyEffect->stopActionByTag(kReadyEffectTag);
  engine::Action* loop = ActionFactory::createRepeatForever("", kReadyFrames, kFrameSeconds, 0.0f);
  if (!loop) return;
  loop->setTag(kReadyEffectTag);
  m_readyEffect->runAction(loop);
}
