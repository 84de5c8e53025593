#pragma once
// The toast of a finished action: the error toast's picture and entrance,
// without its sound.
#include "Common/component/ErrorTip.h"

class NormalTip : public ErrorTip {
 public:
  static NormalTip* create(_MessageInfo* info);

  void runTipAction() override;
};
