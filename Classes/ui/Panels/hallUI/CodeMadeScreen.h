#pragma once
// The least form of a hall screen whose own layout comes later: a full-screen
// view made in code under its view id, shown by `showUI` and pushed by the
// caller. The screens that grow from it keep their class, view id and
// `showUI`.
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"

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

