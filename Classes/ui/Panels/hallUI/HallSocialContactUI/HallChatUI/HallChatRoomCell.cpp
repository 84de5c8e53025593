/*
 * Fills one table row with up to two chat rooms. The layout's nodes are looked up by tag once,
 * when the layout has loaded, and kept in slots_; setData and touchInside then work from those
 * pointers. A part missing from the layout stays null and is skipped, so both methods must keep
 * their null checks. Visibility carries state between them: setData hides a slot that has no room,
 * and touchInside ignores hidden slots.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomCell.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/Touch.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatWordUI.h"

namespace {

constexpr engine::Color3B kNameColour{182, 193, 220};
constexpr engine::Color3B kOutline{3, 9, 20};

// The slot's background frame, its preferred size kept.
void showBackground(engine::NineSliceSprite* background, const char* frame) {
  if (!background) return;
  // Read before the frame changes and written back after it, so a frame picture of another size
  // can't resize the slot.
  const engine::Size kept = background->getPreferredSize();
  background->setSpriteFrame(frame);
  background->setPreferredSize(kept);
}

}  // namespace

engine::Node* HallChatRoomCellLoader::createNode() const { return engine::createAutoreleased<HallChatRoomCell>(); }

HallChatRoomCell* HallChatRoomCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatRoomCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatRoomCellLoader(), size));
}

void HallChatRoomCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = slots_[index];
    // The tags are a contract with the layout: roots are 0 and 1 in slot order, and under a root
    // tag 0 is the content and tag 1 the background.
    slot.root = getChildByTag(index);
    if (!slot.root) continue;
    slot.background = dynamic_cast<engine::NineSliceSprite*>(slot.root->getChildByTag(1));
    engine::Node* content = slot.root->getChildByTag(0);
    if (!content) continue;
    slot.state = dynamic_cast<engine::Sprite*>(content->getChildByTag(0));
    slot.name = dynamic_cast<engine::Label*>(content->getChildByTag(1));
    slot.stateText = dynamic_cast<engine::Label*>(content->getChildByTag(2));
    if (slot.name) {
      engine::FontDefinition style = createStrokeByArgs(index == 0 ? 25 : 22, kNameColour, false, kOutline, true);
      slot.name->setFontDefinition(style);
    }
  }
}

void HallChatRoomCell::setData(const std::vector<ChatWorldListener::RoomInfo>& rooms, int32_t currentId) {
  // A row is filled again for other rooms, so both slots are hidden first; otherwise a last row
  // with one room would still show its former second one.
  for (Slot& slot : slots_) {
    if (slot.root) slot.root->setVisible(false);
  }
  LanguageManager* language = LanguageManager::instance(true);
  for (size_t index = 0; index < rooms.size() && index < static_cast<size_t>(kSlots); ++index) {
    const ChatWorldListener::RoomInfo& room = rooms[index];
    Slot& slot = slots_[index];
    if (!slot.root) continue;
    slot.root->setVisible(true);
    showBackground(slot.background, room.id == currentId ? kCurrentBackground : kOtherBackground);
    const HallChatWordUI::RoomSInfo look = HallChatWordUI::getRoomSInfoByState(room.state);
    if (slot.state) slot.state->setSpriteFrame(look.frame);
    if (slot.stateText) {
      slot.stateText->setFontDefinition(look.font);
      slot.stateText->setString(look.text);
    }
    if (slot.name) slot.name->setString(language->getLanguage("chat_room_name", {std::to_string(room.id)}));
  }
}

int HallChatRoomCell::touchInside(const engine::Touch* touch) const {
  if (!touch) return -1;
  // Bounding boxes of the slot roots are in this node's space, as the roots are its direct
  // children, so the tap is converted to that space too.
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  for (int index = 0; index < kSlots; ++index) {
    const Slot& slot = slots_[index];
    if (slot.root && slot.root->isVisible() && slot.root->getBoundingBox().containsPoint(point)) return index;
  }
  return -1;
}
