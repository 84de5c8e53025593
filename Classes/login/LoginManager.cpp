#include "login/LoginManager.h"

void LoginManager::setThreePathData(std::string) {}
