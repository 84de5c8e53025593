#pragma once
// The mall window, opened by the fourth bottom button of the hall main view and by the
// currency shortcuts of the hall bars (tab 2 diamonds, tab 3 gold).
// Its contents come with its own screens; here it is the full-screen view of
// view id 57 that keeps the tabs it was last asked to open.
#include <vector>

#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallMallUI : public CodeMadeScreen<HallMallUI, 57> {
 public:
  // Makes the view and returns it unpushed.
  static HallMallUI* showUI();

  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  // The tabs of the last request, and how many requests came.
  const std::vector<int>& getSelectedTabs() const { return selectedTabs_; }
  int getSelectCount() const { return selectCount_; }

 private:
  std::vector<int> selectedTabs_;
  int selectCount_ = 0;
};
