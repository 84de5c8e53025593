#include "login/LoginUserInfo.h"

#include "login/LoginManager.h"

void LoginUserInfo::setThreePathData(std::string data) {
  Singleton<LoginManager>::instance(false)->setThreePathData(std::move(data));
}
