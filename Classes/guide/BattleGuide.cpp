#include "guide/BattleGuide.h"

void BattleGuide::stop() {
  GuideBase::stop();
  scene_ = nullptr;
}
