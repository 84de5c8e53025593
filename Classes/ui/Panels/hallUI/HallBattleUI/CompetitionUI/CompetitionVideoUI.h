#pragma once
// The competition video screen (view 87), opened by the fifth shortcut of the
// battle tab and by the race-course rows; it pushes itself. Two tabs: the
// live battles and the recorded ones. A race-course row selects the recorded
// tab with its record {competition type, zone or round, match id}.
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class CompetitionVideoUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 87;
  static constexpr const char* kClassName = "CompetitionVideoUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/Video/CompetitionVideoUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/CompetitionUI/Video/CompetitionVideoUI_X.ccbi";
  static constexpr const char* kSheet = "panel/CompetitionUI.plist";
  enum VideoTab : int { kLiveTab = 0, kRecordedTab = 1 };

  CompetitionVideoUI() : HallTabWindow("m_pHallPlayInfoBar") {}
  // Makes the screen, pushes it and returns it.
  static CompetitionVideoUI* showUI();
  // The first tab selected with an event carrying `data` to its page; the
  // rest of the list handed on with it.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
};

class CompetitionVideoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
