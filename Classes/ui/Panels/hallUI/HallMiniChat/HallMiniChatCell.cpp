/*
 * Loads a chat row from its layout and fills it with messages. The loader hands over the rich text
 * through onAssignCCBMemberVariable, onNodeLoaded then fits it to the row, and setData can be
 * called again for each message the row has to show.
 */
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatCell.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "engine/layout/LayoutMemberBinding.h"

HallMiniChatCell* HallMiniChatCell::create() { return engine::createAutoreleased<HallMiniChatCell>(); }

HallMiniChatCell* HallMiniChatCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallMiniChatCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "HallMiniChatCell", kLayout, new HallMiniChatCellLoader(), size));
}

bool HallMiniChatCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_efRichText", EfRichText, richText_);
  return false;
}

void HallMiniChatCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!richText_) return;
  richText_->setContentSize(getContentSize());
  richText_->setDimension(getContentSize());
  richText_->setVerticalAlignment(engine::TextVAlignment::Bottom);
  richText_->setHorizontalAlignment(engine::TextHAlignment::Left);
  richText_->setIconScale(kEmoticonScale);
}

// The size is read after commitSetting, so it belongs to the message just set. A layout without
// the rich text gives an empty size.
engine::Size HallMiniChatCell::setData(const HallMiniChatInfo& message, bool noDraw) {
  if (!richText_) return engine::Size();
  richText_->setString(message.getMsgString());
  richText_->setNoDraw(noDraw);
  richText_->commitSetting();
  return richText_->getRealSize();
}
