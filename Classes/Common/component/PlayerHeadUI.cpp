/*
 * Shows a player's head whose sprites are handed over by the layout reader through
 * onAssignCCBMemberVariable. The setters load the sheet and then swap a frame by name, and those
 * for the picture and the head frame also refresh the scale. The id variants turn an id into a
 * frame name first. A sprite the layout did not supply is skipped.
 */
#include "Common/component/PlayerHeadUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"

namespace {

void loadSheet() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(PlayerHeadUI::kSheet); }

}  // namespace

PlayerHeadUI* PlayerHeadUI::create() {
  auto* head = new PlayerHeadUI();
  if (!head->init()) {
    head->release();
    return nullptr;
  }
  head->autorelease();
  return head;
}

PlayerHeadUI* PlayerHeadUI::showUI() {
  // The cast gives null when the loaded root is not a PlayerHeadUI, so callers must test the
  // result.
  return dynamic_cast<PlayerHeadUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new PlayerHeadUILoader(), engine::Director::getInstance()->getWinSize()));
}

bool PlayerHeadUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headBg", engine::Sprite, m_headBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headSprite", engine::Sprite, m_headSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headFrame", engine::Sprite, m_headFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headEffect", engine::Sprite, m_headEffect);
  return false;
}

void PlayerHeadUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {}

void PlayerHeadUI::setHead(const std::string& frameName) {
  // Loaded before the swap, because the frame is looked up by name.
  loadSheet();
  if (m_headSprite) m_headSprite->setSpriteFrame(frameName);
  setShowScale();
}

void PlayerHeadUI::setHeadFrame(const std::string& frameName) {
  loadSheet();
  if (m_headFrame) m_headFrame->setSpriteFrame(frameName);
  setShowScale();
}

void PlayerHeadUI::setHeadWithHeadId(int headId, bool small) { setHead(getHeadIconStr(headId, small)); }

void PlayerHeadUI::setHeadFrameWithHeadFrameId(int frameId, bool small) {
  setHeadFrame(getHeadWindowStr(frameId, small));
}

void PlayerHeadUI::setHeadBg(bool small) {
  loadSheet();
  // No rescale is needed here, as the scale depends on the head frame's width and not on the
  // background's.
  if (m_headBg) m_headBg->setSpriteFrame(small ? kSmallBackground : kBigBackground);
}

void PlayerHeadUI::setShowScale(engine::Node* /*unused*/) {
  // A frame of no width (none set yet) leaves the scale.
  const float frameWidth = m_headFrame ? m_headFrame->getContentSize().width : 0.0f;
  // A widget 100 wide with a frame 125 wide gets scale 0.8. The scale is set rather than
  // multiplied, so repeated calls do not add up.
  if (frameWidth > 0.0f) setScale(getContentSize().width / frameWidth);
}
