/*
 * Loads the cell from its layout and keeps the selected flag and the highlight sprite in step
 * through setSelected.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeItem.h"

#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

// Returns null when the loaded node is not a SocialFriendTradeItem, so callers must check the
// result.
SocialFriendTradeItem* SocialFriendTradeItem::createWithCCB(const engine::Size& size) {
  return dynamic_cast<SocialFriendTradeItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new SocialFriendTradeItemLoader(), size));
}

bool SocialFriendTradeItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::NineSliceSprite, m_highlightedSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconSprite", engine::Sprite, m_iconSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, m_nameLabel);
  return false;
}

// Runs once the layout's members are bound, so the highlight is hidden whatever visibility the
// layout gave it.
void SocialFriendTradeItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) { setSelected(false); }

void SocialFriendTradeItem::setSelected(bool selected) {
  // The flag is stored even when no highlight sprite is bound, so getSelected still answers
  // correctly.
  selected_ = selected;
  if (m_highlightedSprite) m_highlightedSprite->setVisible(selected);
}

engine::Node* SocialFriendTradeItemLoader::createNode() const {
  return engine::createAutoreleased<SocialFriendTradeItem>();
}
