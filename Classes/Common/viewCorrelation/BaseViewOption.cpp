/*
 * Presets for the common kinds of screen, each returned as a plain value whose fields the caller
 * may still change. The two window-sized presets hide what lies below and do not darken it, while
 * the fixed ones leave it visible but darkened and take their size from the caller. FixedMsgBox is
 * built on top of Fixed, so a change to Fixed reaches message boxes too.
 */
#include "Common/viewCorrelation/BaseViewOption.h"

#include "engine/base/Director.h"

namespace {
engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }
}  // namespace

BaseViewOption::BaseViewOption() : size(windowSize()) {}

BaseViewOption::BaseViewOption(int id, PanelContainerType type, const engine::Size& size, bool hideBelow,
                               bool darkenBelow, PopUpAnimate animate, const std::string& title)
    : viewID(id),
      containerType(type),
      size(size),
      hideBelow(hideBelow),
      darkenBelow(darkenBelow),
      animate(animate),
      title(title) {}

BaseViewOption BaseViewOption::FullScreen(int id) {
  return BaseViewOption(id, PanelContainerType_FullScreen, windowSize(), true, false, PopUpAnimate_Slide, "");
}

BaseViewOption BaseViewOption::AutoLayout(int id, const std::string& title) {
  return BaseViewOption(id, PanelContainerType_AutoLayout, windowSize(), true, false, PopUpAnimate_None, title);
}

BaseViewOption BaseViewOption::Fixed(int id, const std::string& title, const engine::Size& size, bool titleIsImg,
                                     bool showCloseBtn) {
  BaseViewOption option(id, PanelContainerType_Fixed, size, false, true, PopUpAnimate_PopUp, title);
  option.titleIsImg = titleIsImg;
  option.showCloseBtn = showCloseBtn;
  return option;
}

BaseViewOption BaseViewOption::FixedMsgBox(int id, const std::string& title, const engine::Size& size,
                                           bool titleIsImg, bool showCloseBtn) {
  BaseViewOption option = Fixed(id, title, size, titleIsImg, showCloseBtn);
  // Fixed has set the pop-up effect and left the container path empty; both are replaced here.
  option.animate = PopUpAnimate_None;
  option.containerCCBI = kFixedMsgBoxContainer;
  return option;
}
