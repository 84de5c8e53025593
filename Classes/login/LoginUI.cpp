/*
 * Shows the login screen, asks the main server for a notice and starts the login machine once that
 * question is settled. showUI opens the screen and calls getNotice; a reply, a failure or a
 * time-out clears noticePending_, and whichever comes first leads to initManager, directly or from
 * the notice's callback. From then on the machine speaks through custom events, bound in the
 * constructor, that open further screens or move the progress bar. The progress code shares
 * m_curProgress, the value last drawn, so that a new animation goes on from where the last one
 * stopped.
 */
#include "login/LoginUI.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/UnitProgressBar.h"
#include "Common/component/WebViewUI.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpResponse.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "login/LoginScreenLinks.h"
#include "login/LoginScreenSheets.h"
#include "login/LoginUserInfo.h"
#include "login/NoticeReply.h"
#include "login/NoticeUI.h"
#include "login/ProgressSteps.h"
#include "login/StepPostManager.h"
#include "login/UpdateResUI.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "LoginUI";
// Counts attempted openings, so a layout that fails to load counts as well; asking for the screen
// while it is open does not.
int g_openCount = 0;

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kVersionColour{126, 126, 126};
constexpr engine::Color3B kTipColour{134, 134, 134};
constexpr engine::Color3B kStateColour{211, 177, 87};
constexpr engine::Color3B kForceUpdateColour{194, 212, 234};
constexpr int kLoginScreenStep = 4;
constexpr int kQuestionnaireViewId = 17;
// The counted animation of states 4 to 8 runs this many steps from 0 to its
// target; the ten-step animation's step is the target over this count.
constexpr float kCountedSteps = 75.0f;
constexpr float kTenStepDivisor = 25.0f;
constexpr int kTenSteps = 10;
constexpr float kPreloadBase = 80.0f;
constexpr float kPreloadSpan = 20.0f;
// The notice request: the cover, a quiet time-out with one automatic resend,
// and the callback for a refusal too, so that the login starts whatever the
// main server answers.
constexpr Model::Sync kNoticeSync = static_cast<Model::Sync>(
    static_cast<int32_t>(Model::SYNC_COVER) | static_cast<int32_t>(Model::SYNC_QUIET_TIMEOUT) |
    static_cast<int32_t>(Model::SYNC_RETRY_ONCE) | static_cast<int32_t>(Model::SYNC_ERROR_CALLBACK));

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styleLabel(engine::Label* label, int size, engine::Color3B colour, const std::string& shown) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, style, false, kBlack, 1);
  label->setString(shown);
}

}  // namespace

// Each listener forwards to one method. refreshUI hears two events and tells them apart by their
// user data, so the progress event has to come without any.
LoginUI::LoginUI() {
  addCustomListener(LoginScreenLinks::kCreateRoleCompleteEvent, [this](engine::CustomEvent* event) { showCampaignStartAni(event); });
  addCustomListener(WebViewUI::kCloseEvent, [this](engine::CustomEvent* event) { switchToHallScene(event); });
  addCustomListener(LoginManager::kForceUpdateEvent, [this](engine::CustomEvent* event) { showForceUpdate(event); });
  addCustomListener(LoginManager::kShowWebViewEvent, [this](engine::CustomEvent* event) { showWebView(event); });
  // Two subscribers of the update notice, in this order: the update screen
  // opens, then the progress area hides.
  addCustomListener(LoginManager::kShowUpdateEvent, [this](engine::CustomEvent* event) { showUpdate(event); });
  addCustomListener(LoginManager::kCreateRoleEvent, [this](engine::CustomEvent* event) { showCreateRole(event); });
  addCustomListener(LoginManager::kProgressEvent, [this](engine::CustomEvent* event) { refreshUI(event); });
  addCustomListener(LoginManager::kShowUpdateEvent, [this](engine::CustomEvent* event) { refreshUI(event); });
  addCustomListener(LoginManager::kLoadResProgressEvent,
                    [this](engine::CustomEvent* event) { refreshUI_loadRes(event); });
  addCustomListener(Model::kLoginProgressStopEvent, [this](engine::CustomEvent* event) { stopProgressBar(event); });
  addLoginScreenSheets();
}

// Tests first that the manager exists, so that merely asking for the screen does not create it; a
// view of another type under the same id gives null.
LoginUI* LoginUI::current() {
  if (!PopUpViewManager::exists()) return nullptr;
  return dynamic_cast<LoginUI*>(PopUpViewManager::instance(true)->getViewById(kViewId));
}

LoginUI* LoginUI::showUI() {
  if (LoginUI* open = current()) return open;
  ++g_openCount;
  IV_LOGI(kTag, "the login screen opens");
  auto* screen = dynamic_cast<LoginUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new LoginUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (!screen) {
    // Without its screen the login still runs.
    initManager();
    return nullptr;
  }
  // Pushed before the notice is asked for, since getNotice may run initManager at once, which
  // looks for the screen through current().
  screen->pushSelfToViewStack(true, false, PopUpAnimate_None, true, true);
  screen->getNotice();
  return screen;
}

int LoginUI::getOpenCount() { return g_openCount; }

void LoginUI::initManager() {
  // The machine used so far, which getNotice asked for its ids, is detached before initMode
  // provides the one that signs in.
  LoginManager::current()->removeFromParentAndCleanup(true);
  LoginManager* machine = LoginManager::initMode();
  // States 1 to 4 may already have run; the later timers start once the
  // machine is part of the running scene.
  if (machine->getParent() != nullptr) return;
  // The open screen is the preferred parent; without a screen the running scene takes the machine,
  // and with neither it stays without a parent.
  if (LoginUI* screen = current()) {
    screen->addChild(machine);
  } else if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    scene->addChild(machine);
  }
}

void LoginUI::getNotice() {
  LoginManager* machine = LoginManager::current();
  if (PlayerInfo::instance(true)->getMainServerUrl().empty()) {
    // A build without a main server has no notice to ask for.
    IV_LOGI(kTag, "no main server address: the login starts without a notice");
    initManager();
    return;
  }
  ClientInfo* client = ClientInfo::instance(false);
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("PlatformId");
  writer.String(machine->getPlatformId().c_str());
  writer.Key("UserFrom");
  writer.String(machine->getUserForm().c_str());
  writer.Key("LoginModel");
  writer.Int(LoginManager::getLoginModel());
  writer.Key("LoginVersion");
  writer.String(PlayerInfo::g_loginVersion.c_str());
  writer.Key("Alias");
  writer.String(client->getUDID().c_str());
  writer.Key("UserAlias");
  writer.StartObject();
  writer.Key("PowerENCID");
  writer.String(client->getIMEI().c_str());
  writer.EndObject();
  writer.EndObject();
  // Set before the request is made: startLoginAfterNotice does nothing while it is false, so the
  // null case below would otherwise never start the login.
  noticePending_ = true;
  Model* request = Model::RequestMainServerWithCallBack(
      this, kNoticeRequest, body.GetString(), [this](const std::string& reply) { onNoticeReply(reply); }, kNoticeSync);
  if (!request) {
    startLoginAfterNotice();
    return;
  }
  // A reply that never reaches the callback (failed, empty, not an answer)
  // starts the login too, from the first request or from its one retry after
  // a time-out (the end goes on to the retry); the retry's own time-out is
  // heard in showReconnectionMessageBox. The request may end after the screen
  // (when the client shuts down): only the open screen starts a login.
  request->setEndCallback(
      [](Model::eNetResult result) {
        if (result == Model::NET_SUCCESS || result == Model::NET_TIMEOUT) return;
        if (LoginUI* screen = LoginUI::current()) screen->startLoginAfterNotice();
      },
      true);
}

void LoginUI::onNoticeReply(const std::string& reply) {
  // The login may have been started already without an answer; a late reply must not start it a
  // second time.
  if (!noticePending_) return;
  rapidjson::Document document;
  const NoticeReply notice = readNoticeReply(reply, document);
  const rapidjson::Value* data = notice.data;
  const bool demoSign = notice.demoSign;
  // Recorded before either way of starting, so that the machine finds it from its first state on.
  LoginUserInfo::instance(true)->setLoginPathCanImei(demoSign);
  noticePending_ = false;
  // A shown notice starts the login from its callback, which captures nothing and so does not
  // depend on this screen; a reply without data, or a notice that did not open, starts it at once.
  const bool shown = data && NoticeUI::showUI(*data, [] { LoginUI::initManager(); });
  if (!shown) initManager();
}

void LoginUI::startLoginAfterNotice() {
  // A request that was not made, one that ended without an answer and a time-out can all lead
  // here; the flag lets the first start the login and turns the rest away.
  if (!noticePending_) return;
  noticePending_ = false;
  IV_LOGI(kTag, "no notice answer: the login starts without it");
  // No answer offers no device-id path either.
  LoginUserInfo::instance(true)->setLoginPathCanImei(false);
  initManager();
}

void LoginUI::showReconnectionMessageBox(engine::CustomEvent* event) {
  auto* response = event ? static_cast<engine::HttpResponse*>(event->getUserData()) : nullptr;
  // Only the time-out of this screen's own notice request is taken over here. hasInstance comes
  // before getInstance so that the test does not create a client.
  if (noticePending_ && response && engine::HttpClient::hasInstance() &&
      engine::HttpClient::getInstance()->getTargetByRequest(response->getHttpRequest()) == this) {
    // The request is dropped and the event stopped, so neither a late answer nor another
    // listener's reconnection box gets in the way of the login that starts now.
    engine::HttpClient::getInstance()->removeRequestByTarget(this);
    event->stopPropagation();
    startLoginAfterNotice();
    return;
  }
  BaseView::showReconnectionMessageBox(event);
}

void LoginUI::gotoUpdateUrl() { engine::Application::openURL(PlayerInfo::instance(true)->getDownLoadingUrl()); }

// The strings are the names the layout file uses. Later code tests these pointers before using
// them, so a member the layout lacks leaves its part of the screen out.
bool LoginUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_waitRoot", engine::Node, m_waitRoot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_waitBg", engine::Sprite, m_waitBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_versionLabel", engine::Label, m_versionLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_gdInfoNode", engine::Node, m_gdInfoNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel1", engine::Label, m_tipLabel1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel2", engine::Label, m_tipLabel2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressRoot", engine::Node, m_progressRoot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressNode", engine::Node, m_progressNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressMove", engine::Sprite, m_progressMove);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_stateLabel", engine::Label, m_stateLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_animateNode", engine::Node, m_animateNode);
  return false;
}

void LoginUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (m_waitBg) {
    const engine::Size picture = m_waitBg->getContentSize();
    if (picture.width > 0.0f && picture.height > 0.0f) {
      // The larger ratio makes the picture cover the window: 1000 by 500 in a window of 1200 by
      // 800 gives max(1.2, 1.6) = 1.6, so 1600 by 800, wider than the window.
      m_waitBg->setScale(std::max(window.width / picture.width, window.height / picture.height));
    }
  }
  if (m_animateNode) {
    DragonBonesSprite* animation = DragonBonesSprite::create(
        "panel/DragonBonesResources/loginUI/bgdonghua_ske.json", "panel/DragonBonesResources/loginUI/bgdonghua_tex.json",
        "Armature", "bgdonghua", "idle");
    if (animation) {
      m_animateNode->addChild(animation);
      animation->setAutoReleaseResources(true);
    }
  }
  styleLabel(m_versionLabel, 22, kVersionColour,
             LanguageManager::instance(true)->getLanguage("updateUI_version", PlayerInfo::g_loginVersion));
  styleLabel(m_tipLabel1, 19, kTipColour, text("updateUI_label1"));
  styleLabel(m_tipLabel2, 19, kTipColour, text("updateUI_label2"));
  styleLabel(m_stateLabel, 32, kStateColour, text("login_state_0"));
  if (m_progressNode) {
    const float length = m_progressNode->getContentSize().width;
    m_loginProgressBar = UnitProgressBar::create(100.0f, 0.0f, UnitProgressBar::ProgressBarStyle_Update, length, "");
    if (m_loginProgressBar) {
      m_loginProgressBar->setName("m_loginProgressBar");
      const engine::Size bar = m_loginProgressBar->getContentSize();
      m_loginProgressBar->setPosition(engine::Vec2(bar.width * 0.5f, bar.height * 0.5f));
      m_progressNode->addChild(m_loginProgressBar);
    }
  }
  if (m_waitRoot) m_waitRoot->setVisible(true);
  StepPostManager::instance(true)->post(kLoginScreenStep, nullptr);
}

// --- Events ------------------------------------------------------------------

void LoginUI::switchToHallScene(engine::CustomEvent*) { GameController::instance(false)->switchCampaignScene(0); }

void LoginUI::showCampaignStartAni(engine::CustomEvent*) {
  // The opening may end more than once (each loop of it); the tutorial
  // battle is asked for once.
  auto asked = std::make_shared<bool>(false);
  // The callback holds the flag through a shared pointer and does not capture this, so it may run
  // after the login screen has gone.
  LoginScreenLinks::current().showCampaignStart([asked] {
    if (*asked) return;
    *asked = true;
    GameController::instance(false)->switchCampaignScene(0);
  });
}

void LoginUI::showCreateRole(engine::CustomEvent*) {
  BaseView* screen = LoginScreenLinks::current().showCreateRole();
  if (screen) screen->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
}

void LoginUI::showForceUpdate(engine::CustomEvent*) {
  _MsgData data;
  data.msgType = 1;
  data.content = text("updateTip");
  data.contentStyle = createStrokeByArgs(35, kForceUpdateColour, false, kBlack, false);
  data.okText = text("gotoUpdate");
  data.okCallback = [] { LoginUI::gotoUpdateUrl(); };
  // Neither closing nor the button removes the message: the button opens the download address and
  // the message stays, so the player cannot get past it.
  data.closable = false;
  data.closeOnOk = false;
  PopUpViewManager::showMessage(data);
}

void LoginUI::showWebView(engine::CustomEvent*) {
  WebViewUI* page = WebViewUI::showUI();
  if (!page) return;
  page->pushSelfToViewStack();
  PlayerInfo* player = PlayerInfo::instance(true);
  // The server's address whole, however long it is.
  page->setUrl(player->getQuestionUrl() + "?UserId=" + std::to_string(player->getPlayerId()));
  page->setViewId(kQuestionnaireViewId);
}

void LoginUI::showUpdate(engine::CustomEvent* event) {
  if (!event || !event->getUserData()) return;
  // The user data points at one 32-bit number, the update screen's argument; refreshUI gets the
  // same event and looks only at whether the pointer is set.
  UpdateResUI::showUI(*static_cast<const int32_t*>(event->getUserData()));
}

void LoginUI::stopProgressBar(engine::CustomEvent*) {
  // m_curProgress keeps the last value drawn, so a later state continues from there instead of
  // jumping.
  if (m_loginProgressBar) m_loginProgressBar->stopActionByTag(kProgressActionTag);
}

// --- Progress ----------------------------------------------------------------

std::string LoginUI::getStateText() const { return m_stateLabel ? m_stateLabel->getString() : std::string(); }

bool LoginUI::isProgressAnimating() const {
  return m_loginProgressBar && m_loginProgressBar->getActionByTag(kProgressActionTag) != nullptr;
}

bool LoginUI::isProgressShown() const { return m_progressRoot && m_progressRoot->isVisible(); }

float LoginUI::barWidth() const { return m_loginProgressBar ? m_loginProgressBar->getContentSize().width : 0.0f; }

void LoginUI::placeMarker(float value) {
  if (!m_progressMove) return;
  m_progressMove->setPositionX(progressMarkerX(value / 100.0f, barWidth()));
}

// Bar, marker and m_curProgress change together here, at every step, so an animation stopped
// halfway leaves a true starting value for the next.
void LoginUI::drawProgress(float value) {
  if (m_loginProgressBar) m_loginProgressBar->updateCurValue(value);
  m_curProgress = value;
  placeMarker(value);
}

void LoginUI::runProgressSteps(int count, float step) {
  // Copied because drawProgress changes m_curProgress at each step; a step draws start + i × step,
  // so with start 0 and step 0.8, i = 3 draws 2.4.
  const float start = m_curProgress;
  ::runProgressSteps(m_loginProgressBar, kProgressActionTag, count, kProgressStepSeconds,
                     [this, start, step](int i) { drawProgress(start + static_cast<float>(i) * step); });
}

void LoginUI::runTenSteps(float target) {
  // start must differ from target, since equal values would divide zero by zero; both callers
  // return before this when they are equal.
  const float start = m_curProgress;
  const float step = (target - start) / ((1.0f - start / target) * kTenStepDivisor);
  runProgressSteps(kTenSteps, step);
}

void LoginUI::refreshUI(engine::CustomEvent* event) {
  if (event && event->getUserData()) {
    if (m_progressRoot) m_progressRoot->setVisible(false);
    return;
  }
  const int state = LoginManager::current()->getLoginState();
  if (state >= LoginManager::CHECK_LOGIN && state <= LoginManager::GET_LOGIN_INFO) {
    if (m_progressRoot) m_progressRoot->setVisible(false);
    return;
  }
  if (m_progressRoot) m_progressRoot->setVisible(true);
  float target = 0.0f;
  if (state == LoginManager::LINK_MAIN_SERVER) {
    // Each main-server login counts from an empty bar, also a second one after a refusal. Only the
    // field is reset here; with no animation running, drawProgress below moves the bar and the
    // marker.
    m_curProgress = 0.0f;
    target = 60.0f;
  } else if (state > LoginManager::LINK_MAIN_SERVER && state <= LoginManager::CHECK_UPDATE) {
    target = 60.0f;
  } else if (state == LoginManager::CHECK_UPDATE_DONE) {
    target = 80.0f;
  } else {
    // Other states keep the bar as it is; the loading of resources moves it through
    // refreshUI_loadRes.
    return;
  }
  if (m_stateLabel) m_stateLabel->setString(text("login_state_0"));
  if (m_curProgress == target) {
    if (m_loginProgressBar) m_loginProgressBar->updateCurValue(target);
    placeMarker(target);
    return;
  }
  if (!m_loginProgressBar) return;
  if (state == LoginManager::CHECK_UPDATE_DONE) {
    // An animation still on its way to 60 is cut short, and the next ten steps begin at the value
    // it had reached.
    m_loginProgressBar->stopActionByTag(kProgressActionTag);
    runTenSteps(target);
    return;
  }
  // The states from LINK_MAIN_SERVER to CHECK_UPDATE share the target 60, so a running animation
  // is left to finish instead of starting anew at each state.
  if (m_loginProgressBar->getActionByTag(kProgressActionTag)) return;
  drawProgress(m_curProgress);
  // n = (1 − cur / target) × 75 steps (a real number: the loop runs while i ≤ n).
  const float count = (1.0f - m_curProgress / target) * kCountedSteps;
  // Less than one step is left, as at 59.5 with 0.625, or the bar is already past the target, as
  // at 80 with -25; neither needs an animation.
  if (count < 1.0f) return;
  // The step comes out as 0.8 from any start: 0 gives 60 / 75, and 30 gives 30 / 37.5.
  const float step = (target - m_curProgress) / count;
  runProgressSteps(static_cast<int>(count), step);
}

void LoginUI::refreshUI_loadRes(engine::CustomEvent* event) {
  if (!event || !event->getUserData()) return;
  const auto* counts = static_cast<const int32_t*>(event->getUserData());
  const int32_t loaded = counts[0];
  const int32_t total = counts[1];
  // An empty group is a finished one.
  const float target = total > 0 ? kPreloadBase + static_cast<float>(loaded) / static_cast<float>(total) * kPreloadSpan
                                 : kPreloadBase + kPreloadSpan;
  // An empty group, 0 of 0, also counts as loaded here. For 5 of 20 the target above is 80 + 0.25
  // × 20 = 85.
  if (loaded == total && m_stateLabel) m_stateLabel->setString(text("login_state_5"));
  if (m_curProgress == target) {
    if (m_loginProgressBar) m_loginProgressBar->updateCurValue(target);
    placeMarker(target);
    return;
  }
  if (!m_loginProgressBar) return;
  // Each report replaces the animation of the one before and goes on from the value last drawn.
  m_loginProgressBar->stopActionByTag(kProgressActionTag);
  runTenSteps(target);
}

engine::Node* LoginUILoader::createNode() const { return engine::createAutoreleased<LoginUI>(); }
