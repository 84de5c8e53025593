#pragma once
// The content of a confirm box: texts, buttons with their callbacks, the
// content's text style and how the box may be closed. The caller fills one on
// the stack; the popup manager copies what it needs, so copies are deep.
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
  bool closable = true;  // the box shows its close button and wires closeCallback
  std::string extraText1;  // two further texts for the special contents
  std::string extraText2;
  int16_t msgType = 1;
  std::vector<_MsgAward> awards;
  // Currency figures of the buy-item and not-enough-currency boxes. Zero until
  // a caller sets them, so a box never shows or compares an unset value.
  int32_t coinId = 0;
  int32_t price = 0;
  int32_t shortfall = 0;  // the amount the not-enough-currency box checks on confirm
  std::string shopText;   // kept by the not-enough-currency box for its confirm action
  bool closeOnOk = true;
  bool closeOnCancel = true;
  bool isSystem = false;
};
