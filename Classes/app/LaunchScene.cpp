/*
 * Builds the logo scene and queues all it does from init, so nothing here needs a per-frame
 * update. The fade runs on the sprite, while the timed switch to the loading scene runs on the
 * scene itself, and neither waits for the other. The battle setting defaults and the two step
 * reports are done at once, before init returns. createScene adds an empty layer only after init
 * has succeeded.
 */
#include "app/LaunchScene.h"

#include <cstdio>

#include "Common/viewCorrelation/BaseView.h"
#include "app/GameController.h"
#include "app/ShellNotices.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"

namespace {
// The start-up steps the launch scene reports.
constexpr int kLaunchStep = 2;
constexpr int kLogoStep = 3;
}  // namespace

LaunchScene* LaunchScene::createScene() {
  auto* scene = new LaunchScene();
  if (!scene->init()) {
    // A scene whose init failed is not yet in the autorelease pool, so the reference from new is
    // given back here.
    scene->release();
    return nullptr;
  }
  scene->addChild(engine::Layer::create());
  scene->autorelease();
  return scene;
}

bool LaunchScene::init() {
  if (!SceneBase::init()) return false;
  // This has to come before the sprite is made, because the logo frame is looked up by name in
  // these sheets.
  BaseView::addLanguageImage();

  engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  logo->setPosition(window.width / 2.0f, window.height / 2.0f);
  // Starts fully transparent, so the first second rises from nothing. The two fades of 1 s add up
  // to kSwitchSeconds; change one constant and the logo is cut short or a blank pause follows it.
  logo->setOpacity(0);
  logo->runAction(
      engine::Sequence::create({engine::FadeIn::create(kLogoFadeSeconds), engine::FadeOut::create(kLogoFadeSeconds)}));
  addChild(logo);

  runAction(engine::Sequence::create({engine::DelayTime::create(kSwitchSeconds), engine::CallFunc::create([] {
                                        GameController::instance(false)->switchScene(GameController::SceneType_Loading,
                                                                                     GameController::SceneType_None);
                                      })}));
  initSettingInfo();
  ShellNotices::current().postStartupStep(kLaunchStep);
  ShellNotices::current().postStartupStep(kLogoStep);
  return true;
}

std::string LaunchScene::battleSettingKey(int index) {
  char key[48];
  std::snprintf(key, sizeof key, "BattleGameSettingUI_battleSetting%d", index);
  return key;
}

void LaunchScene::initSettingInfo() {
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  // Setting names count from 1, not 0. A key that already holds text is skipped, so a choice made
  // earlier survives later starts; if only setting 3 is empty, one "0" is written and flushed.
  for (int index = 1; index <= kBattleSettingCount; ++index) {
    const std::string key = battleSettingKey(index);
    if (!settings.getStringForKey(key).empty()) continue;
    settings.setStringForKey(key, index == 1 ? "1" : "0");
    settings.flush();
  }
}
