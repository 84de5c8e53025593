/*
 * Forwards the network layer's notices, each to one singleton, and keeps no state of its own;
 * install registers a static object, so the registered pointer stays valid after install returns.
 */
#include "login/LoginSessionNotices.h"

#include "app/GameController.h"
#include "login/LoginManager.h"
#include "login/LoginUserInfo.h"

void LoginSessionNotices::logOut() { LoginManager::instance(false)->setLoginState(LoginManager::LOGOUT); }

void LoginSessionNotices::reLoginHallSocket(bool loginStation) {
  GameController::instance(false)->reLoginHallSocket(loginStation);
}

void LoginSessionNotices::setThreePathData(const std::string& data) {
  LoginUserInfo::instance(true)->setThreePathData(data);
}

void LoginSessionNotices::setSdkInitFinish(bool finished) { LoginUserInfo::instance(true)->setSdkInitFinish(finished); }

void LoginSessionNotices::install() {
  static LoginSessionNotices notices;
  SessionNotices::install(&notices);
}
