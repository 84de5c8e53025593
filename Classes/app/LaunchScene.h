#pragma once
// The logo: it loads the language sheets (BaseView::addLanguageImage), fades
// in and out over 2 s on their frame "launch/logo.png", writes the first-run
// defaults of the battle settings, reports start-up steps 2 and 3, and after
// 2 s switches to the loading scene.
#include "app/SceneBase.h"

class LaunchScene : public SceneBase {
 public:
  static constexpr float kLogoFadeSeconds = 1.0f;
  static constexpr float kSwitchSeconds = 2.0f;
  static constexpr const char* kLogoFrame = "launch/logo.png";
  static constexpr int kBattleSettingCount = 4;

  static LaunchScene* createScene();
  bool init() override;

  // For each battle setting "BattleGameSettingUI_battleSetting<i>" (1 to 4)
  // that holds nothing yet: "1" for the first, "0" for the others, flushed.
  static void initSettingInfo();
  // The settings key of battle setting `index`.
  static std::string battleSettingKey(int index);

 protected:
  LaunchScene() = default;
};
