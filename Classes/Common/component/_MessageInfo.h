#pragma once
// One queued toast: its kind, the figures each kind reads, how long it holds
// and where it stands in the queue. Copied by value into the queue and into
// the toast made from it.
#include <cstdint>
#include <string>

#include "engine/base/Color3B.h"

struct _MessageInfo {
  // The kinds, as `type` holds them.
  enum Type : int32_t {
    Type_Text = 0,          // TextTip
    Type_ImageText = 1,     // ImageTextTip
    Type_TextUi = 2,        // TextUiTip, never queued
    Type_Notice = 3,        // NoticeTip
    Type_CoinAddition = 4,  // CoinAdditionTip
    Type_Error = 5,         // ErrorTip
    Type_Normal = 6,        // NormalTip
  };

  int32_t type = Type_Text;
  // ImageTextTip: 1 an icon, 2 an icon with a cross; NoticeTip: the player's head id.
  int32_t imageId = 0;
  int32_t iconId = 0;  // NoticeTip: the notice icon, none below 1
  engine::Color3B color{0, 0, 0};  // NoticeTip: the player's colour
  bool isSuccess = true;  // success colours (green, blue) or failure colours (red)
  float duration = 1.0f;  // seconds between the entrance and the exit
  std::string text;       // the message; CoinAdditionTip: the name of a number picture
  int32_t order = 1;      // smaller values are shown first
  bool clearOthers = false;  // the queue and the toast on screen go before this one is queued
};
