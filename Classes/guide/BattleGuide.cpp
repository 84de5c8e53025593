#include "guide/BattleGuide.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/RobotEngine.h"
#include "battle/scene/BattleScene.h"
#include "guide/GuideManage.h"

void BattleGuide::finish() {
  GuideManage::instance(true)->hideMaskLayer();
  if (scene_ && scene_->getBattleLogic()) scene_->getBattleLogic()->robots().resume();
  GuideBase::finish();
  scene_ = nullptr;
}
