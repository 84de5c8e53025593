#pragma once
// The hall's two-line chat strip: the two latest messages of every channel
// (HallMiniChatListData), the older in the upper row; a single message sits in
// the upper row. It listens for "event_add_mini_message" and redraws.
#include "Common/component/CommonTableView.h"

namespace engine {
class CustomEvent;
}

class HallMiniChatList : public CommonTableView {
 public:
  static constexpr int kRowTag = 1000;
  static constexpr const char* kFaceSheet = "panel/face_icon.plist";

  static HallMiniChatList* create();
  ~HallMiniChatList() override;

  // Redraws from the store.
  void refresh();
  void onMessage(engine::CustomEvent* event);

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 protected:
  HallMiniChatList();
};
