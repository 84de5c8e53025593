#include "login/LoginManager.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/AsyncLoadRes.h"
#include "login/GameLoginReply.h"
#include "login/LoginMode_ID.h"
#include "login/LoginMode_IMEI.h"
#include "login/LoginBody.h"
#include "login/LoginMode_KuPai.h"
#include "login/LoginMode_Simple.h"
#include "login/LoginMode_Tencent.h"
#include "login/LoginMode_YSDK.h"
#include "login/LoginUserInfo.h"
#include "login/SelectLoginMsgBox.h"
#include "login/MainLoginReply.h"
#include "login/StepPostManager.h"
#include "login/UpdateRestartBox.h"
#include "network/Differentplatforms.h"
#include "network/JNICallManager.h"
#include "network/Model.h"
#include "network/UpdateResManager.h"

namespace {

constexpr const char* kTag = "Login";

// The preloaded group of the hall's textures.
constexpr const char* kHallGroup = "hall";
// The hall's report to the channel SDK once the player enters it.
constexpr int kEnterHallReport = 1101;

const char* stateName(int state) {
  static const char* const names[] = {"",
                                      "CHECK_LOGIN",
                                      "SELECT_LOGIN_PATH",
                                      "GET_LOGIN_INFO",
                                      "LINK_MAIN_SERVER",
                                      "LINK_MAIN_SERVER_DONE",
                                      "LINK_G_SERVER",
                                      "LINK_G_SERVER_DONE",
                                      "CHECK_UPDATE",
                                      "CHECK_UPDATE_DONE",
                                      "ASYNC_LOAD_RES",
                                      "ASYNC_LOAD_RES_DONE",
                                      "LOGOUT",
                                      "LOGOUT_DONE"};
  return state >= 1 && state <= 13 ? names[state] : "";
}

void post(const char* event, void* payload = nullptr) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, payload);
}

Differentplatforms& platforms() { return *Singleton<Differentplatforms>::instance(true); }

}  // namespace

LoginManager::LoginManager() {
  // The handler reaches whichever instance is current when the message comes,
  // so a released instance is never called.
  Singleton<JNICallManager>::instance(true)->addCallFun(
      kJavaSetStateMessage, [](std::string text) { current()->setLoginState(std::atoi(text.c_str())); });
  // A login that has no answer after its one retry: the player gets the box
  // that restarts the login, never a wait without end.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      Model::kTimeOutEvent,
      [this](engine::CustomEvent*) {
        if (current() != this) return;
        if (loginState_ == LINK_MAIN_SERVER || loginState_ == LINK_MAIN_SERVER_DONE || loginState_ == LINK_G_SERVER) {
          offerRelogin("login_server_error");
        }
      },
      this);
}

LoginManager::~LoginManager() {
  cancelPending();
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

void LoginManager::cancelPending() {
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

LoginManager* LoginManager::current() { return instance(false); }

void LoginManager::releaseInstance() {
  LoginManager* old = existingInstance();
  if (!old) return;
  replaceInstance(nullptr);
  // Its replies must not reach a machine that is no longer current; its
  // timers stop with it. A holder that still has it frees it later.
  old->cancelPending();
  old->unscheduleAllCallbacks();
  old->release();
}

LoginManager* LoginManager::initMode() {
  releaseInstance();
  const int mode = platforms().getLoginMode();
  LoginManager* created = nullptr;
  switch (mode) {
    case 1:
      created = new LoginMode_IMEI();
      break;
    case 2:
      created = new LoginMode_ID();
      break;
    case 6:
      created = new LoginMode_YSDK();
      break;
    case 7:
      created = new LoginMode_Tencent();
      break;
    case 20:
      created = new LoginMode_KuPai();
      break;
    case 100:
      created = new LoginMode_Simple();
      break;
    default:
      IV_LOGI(kTag, "login mode %d has no sign-in of its own; the common steps run", mode);
      created = new LoginManager();
      break;
  }
  replaceInstance(created);
  created->loginMode_ = mode;
  created->setLoginState(CHECK_LOGIN);
  return created;
}

void LoginManager::setLoginState(int state) {
  loginState_ = state;
  IV_LOGI(kTag, "login state %d %s", state, stateName(state));
  // Keep this machine alive through steps that may replace it.
  retain();
  switch (state) {
    case CHECK_LOGIN:
      work_CheckLogin();
      break;
    case SELECT_LOGIN_PATH:
      work_SelectLoginPath();
      break;
    case GET_LOGIN_INFO:
      work_GetLoginInfo();
      break;
    case LINK_MAIN_SERVER:
      work_LinkMainServer();
      break;
    case LINK_MAIN_SERVER_DONE:
    case LINK_G_SERVER:
    case CHECK_UPDATE:
    case CHECK_UPDATE_DONE:
    case ASYNC_LOAD_RES_DONE:
      runAfterDelay(state, stateName(state));
      break;
    case LINK_G_SERVER_DONE:
      setLoginState(CHECK_UPDATE);
      break;
    case ASYNC_LOAD_RES:
      work_asyncLoadRes();
      break;
    case LOGOUT:
      work_logout();
      break;
    case LOGOUT_DONE:
      work_logoutDone();
      break;
    default:
      break;
  }
  post(kProgressEvent);
  release();
}

void LoginManager::runAfterDelay(int state, const char* key) {
  unschedule(key);
  scheduleOnce(
      [this, state](float) {
        // The step belongs to the state that asked for it: a machine moved
        // on (or set back by the Java layer) in the meantime does not take it.
        if (loginState_ != state) return;
        switch (state) {
          case LINK_MAIN_SERVER_DONE:
          case LINK_G_SERVER:
            work_LinkGServer();
            break;
          case CHECK_UPDATE:
            work_checkUpdate();
            break;
          case CHECK_UPDATE_DONE:
            work_checkUpdateDone();
            break;
          case ASYNC_LOAD_RES_DONE:
            work_asyncLoadResDone();
            break;
          default:
            break;
        }
      },
      kStepDelaySeconds, key);
}

int LoginManager::getLoginedFlag() {
  return engine::SettingsStore::getInstance().getIntegerForKey(kLoginedFlagKey, 0);
}

void LoginManager::setLoginedFlag(int flag) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setIntegerForKey(kLoginedFlagKey, flag);
  store.flush();
}

int LoginManager::getLoginModel() {
  switch (engine::Device::getTargetPlatform()) {
    case engine::Device::Platform::Android:
      return 3;
    case engine::Device::Platform::IPad:
      return 2;
    default:
      return 1;
  }
}

void LoginManager::work_CheckLogin() { setLoginState(getLoginedFlag() == 1 ? GET_LOGIN_INFO : SELECT_LOGIN_PATH); }

void LoginManager::work_SelectLoginPath() {
  if (LoginUserInfo::instance(true)->getLoginPathSwitch()) {
    // The box calls the mode's showLogin(int) with the path chosen.
    SelectLoginMsgBox::showUI();
    return;
  }
  setLoginState(GET_LOGIN_INFO);
}

void LoginManager::work_GetLoginInfo() { showLogin(); }

void LoginManager::work_LinkMainServer() {}

std::string LoginManager::mainLoginBody(const std::string& account, const std::string& password, int demoSign) {
  LoginManager* machine = current();
  return LoginBody()
      .text("PlatformId", machine->getPlatformId())
      .text("PUid", account)
      .text("PPwd", password)
      .aliases()
      .number("Register", 0)
      .number("DemoSign", demoSign)
      .version()
      .text("UserFrom", machine->getUserForm())
      .text("Channel", machine->getChannel())
      .number("SubPlat", 1)
      .device()
      .finish();
}

void LoginManager::sendMainLogin(const std::string& body) {
  Model::RequestMainServerWithCallBack(
      this, kLoginRequest, body, [this](const std::string& reply) { work_LinkMainServerDone(reply); },
      static_cast<Model::Sync>(Model::SYNC_QUIET_TIMEOUT | Model::SYNC_ERROR_CALLBACK | Model::SYNC_RETRY_ONCE));
}

void LoginManager::work_LinkMainServerDone(const std::string& reply) {
  switch (applyMainLoginReply(reply)) {
    case MainLoginOutcome::Refused:
      // Model has shown the refusal. The device-id mode would sign in with
      // the same identity again at once, so the restart waits for the player.
      if (getLoginMode() == 1) {
        offerRelogin("login_server_error");
      } else {
        setLoginState(LOGOUT);
      }
      break;
    case MainLoginOutcome::ForcedUpdate:
      post(kForceUpdateEvent);
      break;
    case MainLoginOutcome::Accepted:
      setLoginedFlag(1);
      setLoginState(LINK_MAIN_SERVER_DONE);
      break;
    case MainLoginOutcome::Ignored:
      break;
  }
}

void LoginManager::work_LinkGServer() {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("STK");
  writer.String(PlayerInfo::instance(true)->getServerToken());
  writer.EndObject();
  // Quiet time-outs with one retry, and refusals heard here, so that a
  // refused or twice-silent game login leaves the player a way on.
  Model::RequestWithCallBack(
      this, kLoginRequest, std::string(text.GetString(), text.GetSize()),
      [this](const std::string& reply) {
        if (Model::isErrorHttpReturn(reply) == 3) {
          offerRelogin("login_server_error");
          return;
        }
        work_LinkGServerDone(reply);
      },
      static_cast<Model::Sync>(Model::SYNC_QUIET_TIMEOUT | Model::SYNC_RETRY_ONCE | Model::SYNC_ERROR_CALLBACK));
}

void LoginManager::work_LinkGServerDone(const std::string& reply) {
  if (!applyGameLoginReply(reply)) return;
  setLoginState(LINK_G_SERVER_DONE);
}

void LoginManager::offerRelogin(const std::string& messageKey) {
  LanguageManager* language = LanguageManager::instance(true);
  _MsgData data;
  data.title = language->getLanguage("messageBoxTip");
  data.content = language->getLanguage(messageKey);
  data.okText = language->getLanguage("common_reLoginGame");
  data.okCallback = [] { current()->setLoginState(LOGOUT); };
  data.closable = false;
  PopUpViewManager::showMessage(data);
}

void LoginManager::work_checkUpdate() {
  StepPostManager::instance(false)->post(7, nullptr);
  UpdateResManager::instance(false)->checkUpdate(
      nullptr,
      [](int32_t code, std::string) {
        // A failed check would fail again at once after a restart of its
        // own, so the restart waits for the player's confirm. It is a
        // restart, not a logout: the account, the kept openid and the
        // channel SDK's sign-in are still good, only the check failed.
        IV_LOGW(kTag, "the update check failed with code %d; the client restarts once the player confirms", code);
        showUpdateRestartBox("login_update_error");
      },
      [] {
        PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
        current()->setLoginState(CHECK_UPDATE_DONE);
      },
      [](long bytes) {
        int32_t size = static_cast<int32_t>(bytes);
        post(kShowUpdateEvent, &size);
      },
      nullptr, UpdateResManager::MODE_ALL, nullptr, Model::SYNC_RETRY);
}

void LoginManager::work_checkUpdateDone() { setLoginState(ASYNC_LOAD_RES); }

void LoginManager::work_asyncLoadRes() {
  if (ClientInfo::instance(false)->detectDevice()) {
    setLoginState(ASYNC_LOAD_RES_DONE);
    return;
  }
  AsyncLoadRes::instance(false)->asyncLoadRes(
      kHallGroup, [](const std::string&) { current()->setLoginState(ASYNC_LOAD_RES_DONE); },
      [](const std::string&, int loaded, int total) {
        int32_t counts[2] = {loaded, total};
        post(kLoadResProgressEvent, counts);
      },
      true);
}

void LoginManager::work_asyncLoadResDone() {
  PlayerInfo* player = PlayerInfo::instance(true);
  if (engine::SettingsStore::getInstance().getIntegerForKey(kQuestionnaireKey, 0) <= 0 &&
      !player->getQuestionUrl().empty()) {
    post(kShowWebViewEvent);
    return;
  }
  if (player->getChangeNickSum() <= 0) {
    post(kCreateRoleEvent);
    return;
  }
  reportPlayer(kEnterHallReport);
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::instance(false)->getSceneType());
}

void LoginManager::work_logout() { work_logoutDone(); }

void LoginManager::work_logoutDone() {
  LoginUserInfo::instance(true)->clearLoginData();
  setLoginedFlag(0);
  UpdateResManager::instance(false)->restartGame();
}

void LoginManager::showLogin() {}

void LoginManager::showLogin(int) {}

void LoginManager::setThreePathData(std::string) {}

std::string LoginManager::getLoginPlatformName() { return " "; }

std::string LoginManager::getPlatformId() { return platforms().getPlatformId(); }

std::string LoginManager::getUserForm() { return platforms().getUserForm(); }

std::string LoginManager::getChannel() { return platforms().getChannel(); }

void LoginManager::reportData(std::string) {}

void LoginManager::reportPlayer(int reportType) {
  PlayerInfo* player = PlayerInfo::instance(true);
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("reportType");
  writer.Int(reportType);
  writer.Key("id");
  writer.Int64(player->getPlayerId());
  writer.Key("name");
  writer.String(player->getNick());
  writer.EndObject();
  reportData(std::string(text.GetString(), text.GetSize()));
}
