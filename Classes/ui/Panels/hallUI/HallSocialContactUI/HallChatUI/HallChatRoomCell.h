#pragma once
// One row of the world tab's room page: two room slots side by side, each
// with its background (the current room's brighter), its state picture and
// text and its name ("chat_room_name" with the room id). A slot without a
// room is hidden and takes no taps.
//
// Main thread only.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
class Touch;
}  // namespace engine

class HallChatRoomCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallChatRoomCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatRoomCell.ccbi";
  static constexpr const char* kCurrentBackground = "chatRoom_itemBg_2.png";
  static constexpr const char* kOtherBackground = "chatRoom_itemBg_1.png";
  static constexpr int kSlots = 2;

  struct Slot {
    engine::Node* root = nullptr;
    engine::NineSliceSprite* background = nullptr;
    engine::Sprite* state = nullptr;
    engine::Label* name = nullptr;
    engine::Label* stateText = nullptr;
  };

  static HallChatRoomCell* showUI(const engine::Size& size);

  // Shows the first one or two of `rooms`, the one of `currentId` highlighted.
  void setData(const std::vector<ChatWorldListener::RoomInfo>& rooms, int32_t currentId);
  // 0 for the left slot, 1 for the right one, -1 for neither (a hidden slot takes no touch).
  int touchInside(const engine::Touch* touch) const;
  const Slot& getSlot(int index) const { return slots_[index]; }

  bool onAssignCCBMemberVariable(engine::Object* /*target*/, const char* /*memberName*/,
                                 engine::Node* /*node*/) override {
    return false;
  }
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  Slot slots_[kSlots];
};

class HallChatRoomCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
