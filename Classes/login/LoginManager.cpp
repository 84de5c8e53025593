#include "login/LoginManager.h"

#include "network/Differentplatforms.h"

void LoginManager::setThreePathData(std::string) {}

std::string LoginManager::getUserForm() { return Singleton<Differentplatforms>::instance(true)->getUserForm(); }
