#pragma once
// One row of a mail list: the read or unread icon, the title, the age in
// whole days and the attachment marker. The row record is shared by the list,
// its cells and the reading window, and copied by value into each.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"
#include "foundation/CommonAwardInfo.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HallMailCell : public engine::Layer,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallMailCell";
  static constexpr const char* kLayout = "ccbi/panel/HallMailUI/HallMailCell.ccbi";
  static constexpr const char* kUnreadFrame = "hallUI_mail_unread.png";
  static constexpr const char* kReadFrame = "hallUI_mail_read.png";
  static constexpr int32_t kSecondsPerDay = 86400;

  // The states of a row.
  enum State : int16_t { kUnread = 1, kRead = 2, kTaken = 3 };

  // One row of a page reply.
  struct HallMailCellInfo {
    int32_t mid = 0;
    int32_t msgType = 0;
    std::string title;
    int16_t state = 0;
    int32_t timeSec = 0;
    int16_t canTake = 0;
    // Messages only: the attachments and the text.
    std::vector<CommonAwardInfo> awards;
    std::string content;
  };

  static HallMailCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows the row.
  void updateCellData(HallMailCellInfo info);
  // A cell asked for a row the list does not hold (yet) shows nothing.
  void showEmpty();

  // The age text of `timeSec`: "MailTime1" under one day, else "MailTime2" with the days.
  static std::string timeText(int32_t timeSec);

  engine::Label* getTitleLabel() const { return m_pTitle; }
  engine::Label* getTimeLabel() const { return m_pTime; }
  engine::Sprite* getStateSprite() const { return m_pState; }
  engine::Sprite* getReceiveSprite() const { return m_pReceiveState; }
  int32_t getMid() const { return info_.mid; }

 private:
  engine::Sprite* m_pState = nullptr;
  engine::Sprite* m_pReceiveState = nullptr;
  engine::Label* m_pTitle = nullptr;
  engine::Label* m_pTime = nullptr;

  HallMailCellInfo info_;
};

class HallMailCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
