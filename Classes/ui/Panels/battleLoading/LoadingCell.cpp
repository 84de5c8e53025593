/*
 * Shows one player's cell while a battle loads: name, percentage, skill picture and a bar in the
 * team's colour. showUI loads the layout, whose nodes are bound by name; onNodeLoaded then builds
 * the bar in code, setData fills in the player and updateProgress moves the bar. The bar is a fill
 * sprite behind an inverted mask, and progress shifts the mask, not the fill.
 */
#include "ui/Panels/battleLoading/LoadingCell.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);

void styleLabel(engine::Label* label, int size, engine::Color3B colour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, engine::Color3B(), false);
  setLabelStyle(label, style, false, engine::Color3B(), 0);
}

std::string percentText(int percent) {
  // Room for any int: -2147483648% takes 13 bytes with its closing zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  return text;
}

}  // namespace

LoadingCell* LoadingCell::create() { return engine::createAutoreleased<LoadingCell>(); }

LoadingCell* LoadingCell::showUI() {
  return dynamic_cast<LoadingCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "LoadingCell", kLayout, new LoadingCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool LoadingCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgSprite", engine::Sprite, m_bgSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_technologySprite", engine::Sprite, m_technologySprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, m_nameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressNode", engine::Node, m_progressNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLabel", engine::Label, m_progressLabel);
  return false;
}

void LoadingCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  styleLabel(m_nameLabel, 23, kWhite);
  styleLabel(m_progressLabel, 27, kWhite);
  // Without this node no bar is built, which is why later methods test barFill_ and barMask_
  // before use.
  if (!m_progressNode) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // Created without a picture; setData chooses the frame once the team is known.
  barFill_ = engine::Sprite::create();
  barFill_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  barMask_ = engine::Sprite::createWithSpriteFrameName("loading_progress_bg.png");
  barMask_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  engine::ClippingNode* clip = engine::ClippingNode::create(barMask_);
  // Inverted, the clip shows the fill only where the mask does not cover it, so moving the mask
  // right uncovers the fill from the left.
  clip->setInverted(true);
  clip->setAlphaThreshold(0.0f);
  clip->addChild(barFill_);
  m_progressNode->addChild(clip);
}

void LoadingCell::setData(const LoadingUI::LoadingUIItemNodeInfo& info) {
  if (m_technologySprite) m_technologySprite->setVisible(true);
  if (barFill_) {
    barFill_->setSpriteFrame(info.isRedTeam ? "loading_progress_bg_red.png" : "loading_progress_bg_blue.png");
  }
  // Replaces the size and white colour given on loading with the player's own colour.
  styleLabel(m_nameLabel, 30, Unit::getColorByColorId(info.colorId));
  if (m_nameLabel) m_nameLabel->setString(info.nickName);
  styleLabel(m_progressLabel, 28, kWhite);
  // Sets the text only; the bar is moved by updateProgress.
  if (m_progressLabel) m_progressLabel->setString(percentText(info.progress));
  if (m_technologySprite) {
    char frame[48];
    // A skillId of 3 selects "loading_missile_3.png".
    std::snprintf(frame, sizeof frame, "loading_missile_%d.png", info.skillId);
    m_technologySprite->setSpriteFrame(frame);
  }
}

void LoadingCell::updateProgress(int percent) {
  if (m_progressLabel) m_progressLabel->setString(percentText(percent));
  if (barMask_ && m_bgSprite) {
    // With a background 400 wide, 25 percent moves the mask to 25 * 400 / 100 = 100.
    barMask_->setPositionX(static_cast<float>(percent) * m_bgSprite->getContentSize().width / 100.0f);
  }
}
