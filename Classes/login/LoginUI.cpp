#include "login/LoginUI.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "login/LoginManager.h"

namespace {
constexpr const char* kTag = "LoginUI";
int g_openCount = 0;
}  // namespace

void LoginUI::showUI() {
  ++g_openCount;
  IV_LOGI(kTag, "the login screen opens");
  initManager();
}

int LoginUI::getOpenCount() { return g_openCount; }

void LoginUI::initManager() {
  LoginManager::current()->removeFromParentAndCleanup(true);
  LoginManager* machine = LoginManager::initMode();
  // States 1 to 4 may already have run; the later timers start once the
  // machine is part of the running scene.
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    if (machine->getParent() == nullptr) scene->addChild(machine);
  }
}
