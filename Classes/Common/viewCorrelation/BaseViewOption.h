#pragma once
// How a screen is to be loaded and stacked: its id, the frame it goes in, its
// layout size, whether it hides and darkens what lies below, how it comes in,
// and its frame title and close button. The window size is read when an
// option is made.
#include <string>

#include "engine/base/Size.h"

// The frame of a pushed screen.
enum PanelContainerType : int {
  PanelContainerType_FullScreen = 0,
  PanelContainerType_AutoLayout = 1,
  PanelContainerType_Fixed = 2,
};

// How a screen comes in and goes out: at once, a horizontal slide of 0.2 s, or
// the pop-up effect of the fixed frame.
enum PopUpAnimate : int {
  PopUpAnimate_None = 0,
  PopUpAnimate_Slide = 1,
  PopUpAnimate_PopUp = 2,
};

struct BaseViewOption {
  static constexpr const char* kFixedMsgBoxContainer = "ccbi/panel/CommonUI/FixedMsgBoxContainer.ccbi";

  BaseViewOption();
  BaseViewOption(int id, PanelContainerType type, const engine::Size& size, bool hideBelow, bool darkenBelow,
                 PopUpAnimate animate, const std::string& title);

  static BaseViewOption FullScreen(int id);
  static BaseViewOption AutoLayout(int id, const std::string& title);
  static BaseViewOption Fixed(int id, const std::string& title, const engine::Size& size, bool titleIsImg,
                              bool showCloseBtn);
  static BaseViewOption FixedMsgBox(int id, const std::string& title, const engine::Size& size, bool titleIsImg,
                                    bool showCloseBtn);

  int viewID = 0;
  PanelContainerType containerType = PanelContainerType_FullScreen;
  engine::Size size;
  bool hideBelow = true;
  bool darkenBelow = false;
  PopUpAnimate animate = PopUpAnimate_None;
  std::string title;
  bool titleIsImg = false;
  bool showCloseBtn = true;
  std::string containerCCBI;
};
