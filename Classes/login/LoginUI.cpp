#include "login/LoginUI.h"

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "LoginUI";
int g_openCount = 0;
}  // namespace

void LoginUI::showUI() {
  ++g_openCount;
  IV_LOGI(kTag, "the login screen opens");
}

int LoginUI::getOpenCount() { return g_openCount; }
