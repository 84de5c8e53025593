#include "battle/scene/GiveUpBox.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/BattleScene.h"
#include "foundation/LanguageManager.h"

namespace giveupbox {

void show(BattleScene& scene) {
  const LanguageManager& language = *LanguageManager::instance(true);
  _MsgData box;
  box.content = language.getLanguage(kTextKey);
  box.okText = language.getLanguage(kConfirmKey);
  box.cancelText = language.getLanguage(kCancelKey);
  box.contentStyle = createStrokeByArgs(kFontSize, engine::Color3B(194, 212, 234), false, engine::Color3B(0, 0, 0), false);
  // The box is a child of the scene's UI layer: it is tapped only while the
  // scene runs, and the scene drops its logic when it leaves the stage.
  BattleScene* shown = &scene;
  box.okCallback = [shown] {
    if (BattleLogic* logic = shown->getBattleLogic()) logic->endGame(true);
  };
  PopUpViewManager::showMessage(box);
}

}  // namespace giveupbox
