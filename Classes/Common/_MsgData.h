#pragma once
// The content of a confirm box: texts, buttons with their callbacks, the
// content's text style and how the box may be closed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/label/FontDefinition.h"

// One award or item to buy shown in a box: type, id and count.
struct _MsgAward {
  int32_t type = 0;
  int32_t id = 0;
  int32_t count = 0;
};

struct _MsgData {
  _MsgData();

  std::string title;
  std::string content;
  std::string okText;
  std::string cancelText;  // empty: no cancel button
  std::function<void()> okCallback;
  std::function<void()> cancelCallback;
  std::function<void()> closeCallback;
  engine::FontDefinition contentStyle;
  bool closable = true;
  int16_t msgType = 1;
  std::vector<_MsgAward> awards;
  int32_t coinId = 0;
  int32_t price = 0;
  bool closeOnOk = true;
  bool closeOnCancel = true;
  bool isSystem = false;
};
