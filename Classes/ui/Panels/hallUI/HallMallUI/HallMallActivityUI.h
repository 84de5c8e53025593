#pragma once
// The gift-pack page of the mall: the catalogue's event gift packs, one per
// page of a horizontally paged list, with the current pack's title and the
// count-down to its end, and two arrows that turn the pages. The mall window
// fills the packs and counts their seconds down; the page shows them and
// rebuilds its list when a purchase announces "event_update_HallMallUI_refresh_list".
#include <cstdint>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityCellUI.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class HallMallActivityUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public TabViewCenterCellListener,
                           public HallMallGiftTableViewDelegate {
 public:
  static constexpr const char* kClassName = "HallMallActivityUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallActivityUI.ccbi";

  HallMallActivityUI();
  static HallMallActivityUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void onLoadDataFinish(int page) override;

  void toRefreshTableView();
  void toTouchButton(engine::Object* sender, int controlEvent);
  void countTime(float dt);
  void toRefreshButton(short page);

  HallMallActivityList* getList() const { return list_; }
  int32_t getCurrentPackId() const { return currentPackId_; }

 private:
  static unsigned int packCount();

  HallMallActivityList* list_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Label* timeText_ = nullptr;
  engine::Label* activityTitle_ = nullptr;
  engine::Label* activityInstructions_ = nullptr;
  engine::Node* listNode_ = nullptr;
  engine::Node* bg_ = nullptr;
  engine::ControlButton* leftBtn_ = nullptr;
  engine::ControlButton* rightBtn_ = nullptr;
  int32_t currentPackId_ = 0;
  bool countDownStarted_ = false;
};

class HallMallActivityUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
