#pragma once
// The events window, opened by the third shortcut of the battle tab.
// Its contents come with its own screens; here it is the full-screen view of
// view id 52 that keeps the tabs it was last asked to open.
#include <vector>

#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallEventUI : public CodeMadeScreen<HallEventUI, 52> {
 public:
  // Makes the view and returns it unpushed.
  static HallEventUI* showUI();

  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  // The tabs of the last request, and how many requests came.
  const std::vector<int>& getSelectedTabs() const { return selectedTabs_; }
  int getSelectCount() const { return selectCount_; }

 private:
  std::vector<int> selectedTabs_;
  int selectCount_ = 0;
};
