#pragma once
// The least form of a hall screen whose own layout comes later: a full-screen
// view made in code under its view id, shown by `showUI` and pushed by the
// caller. The screens that grow from it keep their class, view id and
// `showUI`.
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"

#include <vector>

// A code-made full-screen view of view id `ViewId`.
template <class Derived, int ViewId>
class CodeMadeScreen : public BaseView {
 public:
  static constexpr int kViewId = ViewId;
  static Derived* showUI() {
    auto* view = new Derived();
    if (!view->init()) {
      delete view;
      return nullptr;
    }
    view->autorelease();
    view->applyOption(BaseViewOption::FullScreen(ViewId));
    return view;
  }
};


// The same view that keeps the tabs it was last asked to open (the deep links
// that reach it before its own tabs exist).
template <class Derived, int ViewId>
class TabbedCodeMadeScreen : public CodeMadeScreen<Derived, ViewId> {
 public:
  void selectMenuWithTabs(const std::vector<int>& tabs, void* /*data*/) override {
    selectedTabs_ = tabs;
    ++selectCount_;
  }
  // The tabs of the last request, and how many requests came.
  const std::vector<int>& getSelectedTabs() const { return selectedTabs_; }
  int getSelectCount() const { return selectCount_; }

 private:
  std::vector<int> selectedTabs_;
  int selectCount_ = 0;
};
