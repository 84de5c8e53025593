/*
 * Finds the screen host by casting the running scene, giving null for other scenes.
 */
#include "Common/viewCorrelation/ScreenHost.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

ScreenHost* ScreenHost::running() {
  return dynamic_cast<ScreenHost*>(engine::Director::getInstance()->getRunningScene());
}
