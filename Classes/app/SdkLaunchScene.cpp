/*
 * Reads the launch mode in the constructor, so init can already decide whether the splash appears.
 * If it does, loop checks the wait conditions each frame and requests the launch scene once they
 * hold.
 */
#include "app/SdkLaunchScene.h"

#include <cstdlib>
#include <vector>

#include "app/GameController.h"
#include "app/ShellNotices.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "foundation/StrUtils.h"
#include "network/Differentplatforms.h"

SdkLaunchScene* SdkLaunchScene::createScene() {
  auto* scene = new SdkLaunchScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

SdkLaunchScene::SdkLaunchScene() {
  // A value of "5,2.5" gives mode 5 (open, wait for the SDK) and a minimum of 2.5 s. Without a
  // second piece the default of 3 s stays.
  const std::vector<std::string> pieces = StrUtils::split(Differentplatforms::instance(true)->getSdkLaunchMode(), ",");
  if (!pieces.empty()) mode_ = std::atoi(pieces[0].c_str());
  if (pieces.size() >= 2) minimumSeconds_ = static_cast<float>(std::strtod(pieces[1].c_str(), nullptr));
}

bool SdkLaunchScene::init() {
  if (!SceneBase::init()) return false;
  if (!isOpen(SDK_LAUNCH_OPEN)) {
    // Never shown: the launch scene takes over, and no empty scene follows it.
    GameController::instance(false)->switchScene(GameController::SceneType_Launch, GameController::SceneType_None);
    // Returning false makes createScene release this object and answer null.
    return false;
  }
  if (isOpen(SDK_LAUNCH_PICTURE)) {
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    picture->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(picture);
  }
  schedule([this](float dt) { loop(dt); }, 0.0f, kLoopKey);
  return true;
}

void SdkLaunchScene::loop(float dt) {
  elapsedSeconds_ += dt;
  // Mode 5 ends as soon as the SDK is ready; mode 13 also needs the minimum time; mode 1 looks at
  // the time alone.
  if (isOpen(SDK_LAUNCH_WAIT_SDK)) {
    if (!ShellNotices::current().isSdkInitFinished()) return;
    if (isOpen(SDK_LAUNCH_WAIT_MINIMUM) && elapsedSeconds_ < minimumSeconds_) return;
  } else if (elapsedSeconds_ < minimumSeconds_) {
    return;
  }
  // Stopped first, so later frames cannot request the switch again.
  unschedule(kLoopKey);
  GameController::instance(false)->switchScene(GameController::SceneType_Launch, GameController::SceneType_None);
}
