#pragma once
// The login state machine: from the login screen to the hall in thirteen
// numbered states. It checks for an earlier login on this device, lets the
// build's login mode obtain the account, logs in at the main server ("10001")
// and at the game server ("10001" with the main server's token), checks for
// updates, preloads the hall's textures, and ends in the questionnaire page,
// role creation or the hall. Every distribution channel's login mode is a
// subclass that overrides some of the virtual steps.
//
// The machine moves on only through setLoginState. States marked "after 1 s"
// run their step from a one-shot timer of this node under the state's name;
// setting such a state again replaces the pending timer. The timers run while
// the node is part of the running scene (the login screen holds it).
//
// Ownership: the singleton holds one reference of its own; initMode lets the
// old instance go (its pending requests cancelled) instead of deleting a node
// that a screen may still hold, so a state set after the login screen left
// (the hall's kick-off, Model's relogin box, a logout) reaches a live
// instance. No clear function is registered: it outlives a soft restart.
//
// Main thread only; the Java layer's "iLoginManager::setLoginState" reaches it
// through the platform's main-thread hand-off.
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "foundation/Singleton.h"

class LoginManager : public engine::Node, public Singleton<LoginManager> {
 public:
  enum LoginState {
    CHECK_LOGIN = 1,
    SELECT_LOGIN_PATH = 2,
    GET_LOGIN_INFO = 3,
    LINK_MAIN_SERVER = 4,
    LINK_MAIN_SERVER_DONE = 5,
    LINK_G_SERVER = 6,
    LINK_G_SERVER_DONE = 7,
    CHECK_UPDATE = 8,
    CHECK_UPDATE_DONE = 9,
    ASYNC_LOAD_RES = 10,
    ASYNC_LOAD_RES_DONE = 11,
    LOGOUT = 12,
    LOGOUT_DONE = 13,
  };

  // Custom events the state machine posts.
  static constexpr const char* kProgressEvent = "event_refresh_login_progress";
  static constexpr const char* kShowUpdateEvent = "event_show_update";
  static constexpr const char* kLoadResProgressEvent = "event_refresh_login_loadRes_progress";
  static constexpr const char* kForceUpdateEvent = "event_show_force_update";
  static constexpr const char* kShowWebViewEvent = "event_show_LOGIN_WEBVIEW";
  static constexpr const char* kCreateRoleEvent = "event_show_create_role";
  // The Java layer's message that sets a state.
  static constexpr const char* kJavaSetStateMessage = "iLoginManager::setLoginState";
  // Settings-store keys.
  static constexpr const char* kLoginedFlagKey = "login_logined_flags";
  static constexpr const char* kQuestionnaireKey = "QuestionnaireUrl";
  // Message id of both logins.
  static constexpr const char* kLoginRequest = "10001";
  static constexpr float kStepDelaySeconds = 1.0f;

  LoginManager();
  ~LoginManager() override;

  // The current instance, a plain LoginManager made when there is none.
  static LoginManager* current();
  // Lets the current instance go and makes the build's login mode the
  // current instance (Differentplatforms' login mode: 1 device id, 2 account),
  // then sets state 1 on it. An unknown mode number gets the plain machine,
  // which runs the common steps and signs in nowhere.
  static LoginManager* initMode();
  // Lets the current instance go, leaving none (the process's end).
  static void releaseInstance();

  // Stores the state, runs its entry step (at once or after 1 s), then posts
  // kProgressEvent. Any number outside 1..13 is stored and runs nothing.
  void setLoginState(int state);

  // "login_logined_flags": 1 after a successful main login, 0 after a logout.
  static int getLoginedFlag();
  static void setLoginedFlag(int flag);
  // 1 on an iPhone and any other system, 2 on an iPad, 3 on Android.
  static int getLoginModel();

  // The steps, in the order of the states.
  virtual void work_CheckLogin();
  virtual void work_SelectLoginPath();
  virtual void work_GetLoginInfo();
  virtual void work_LinkMainServer();
  virtual void work_LinkMainServerDone(const std::string& reply);
  virtual void work_LinkGServer();
  virtual void work_LinkGServerDone(const std::string& reply);
  virtual void work_checkUpdate();
  virtual void work_checkUpdateDone();
  virtual void work_asyncLoadRes();
  virtual void work_asyncLoadResDone();
  virtual void work_logout();
  virtual void work_logoutDone();
  virtual void showLogin();
  virtual void showLogin(int path);
  // The channel SDK's login result; the base mode has no channel and ignores it.
  virtual void setThreePathData(std::string data);
  virtual std::string getLoginPlatformName();
  // The build's ids, asked of the platform configuration each time.
  virtual std::string getPlatformId();
  virtual std::string getUserForm();
  virtual std::string getChannel();
  virtual int getLoginMode() const { return loginMode_; }
  virtual int getLoginState() const { return loginState_; }
  virtual void reportData(std::string json);
  // reportData of {"reportType": type, "id": the player id, "name": the nickname}.
  void reportPlayer(int reportType);

 protected:
  // The main-server login body with the mode's members; "SubPlat" 1.
  static std::string mainLoginBody(const std::string& account, const std::string& password, int demoSign);
  // Sends the main-server login; its reply goes to work_LinkMainServerDone.
  void sendMainLogin(const std::string& body);
  // A login that cannot go on: the toast has been shown; the box restarts
  // the login through state 12 once the player confirms.
  void offerRelogin(const std::string& messageKey);

 private:
  void runAfterDelay(int state, const char* key);
  void cancelPending();

  int loginMode_ = 0;
  int loginState_ = 0;
};
