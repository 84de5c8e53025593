#pragma once
// The login screen (view 55): it stays up from the start of the login until
// the client leaves for the hall or the tutorial battle. The loading scene
// opens it; it asks the main server for the pre-login notice ("10003"),
// lets the notice board show it, then starts the login state machine as its
// child node and follows it through the machine's events: the progress bar
// and its state text, the update screen, the forced-update box, the
// questionnaire page and the role creation screen, after which the campaign
// opening plays and the tutorial battle starts.
//
// Progress animations run on the bar under action tag 1000, one at a time,
// as steps 0.04 s apart: in states 4 to 8 a running one is left alone; state
// 9 and the preload replace it.
//
// Main thread only.
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnitProgressBar;

class LoginUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 55;
  static constexpr const char* kClassName = "LoginUI";
  static constexpr const char* kLayout = "ccbi/panel/LoginUI/LoginUI.ccbi";
  static constexpr const char* kNoticeRequest = "10003";
  static constexpr int kProgressActionTag = 1000;
  static constexpr float kProgressStepSeconds = 0.04f;

  LoginUI();

  // The open login screen, or a new one loaded, pushed and asking for the
  // notice. Each call that opens one counts (getOpenCount); null when the
  // layout cannot be read, and the login then starts without the screen.
  static LoginUI* showUI();
  // How often the login screen was opened in this process.
  static int getOpenCount();
  // Takes the current state machine off its holder, makes the build's login
  // mode (which starts at state 1) and lets the open login screen hold it
  // (the running scene when no login screen is open), so its timers run.
  static void initManager();
  // The open login screen, null when none.
  static LoginUI* current();

  // Sends the notice request; its reply shows the notice board or starts the login.
  void getNotice();
  // Opens the store or download page of PlayerInfo's download address.
  static void gotoUpdateUrl();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // A notice request that timed out after its retry starts the login instead of the reconnection box.
  void showReconnectionMessageBox(engine::CustomEvent* event) override;

  UnitProgressBar* getProgressBar() const { return m_loginProgressBar; }
  float getCurProgress() const { return m_curProgress; }
  engine::Sprite* getProgressMarker() const { return m_progressMove; }
  // The state text above the bar ("" without its label), and whether a progress animation runs.
  std::string getStateText() const;
  bool isProgressAnimating() const;
  bool isProgressShown() const;
  // Whether the notice reply is still awaited (the login has not started).
  bool isNoticePending() const { return noticePending_; }

 private:
  void onNoticeReply(const std::string& reply);
  // Starts the login once for this screen's notice.
  void startLoginAfterNotice();

  void showCampaignStartAni(engine::CustomEvent* event);
  void showCreateRole(engine::CustomEvent* event);
  void switchToHallScene(engine::CustomEvent* event);
  void showForceUpdate(engine::CustomEvent* event);
  void showWebView(engine::CustomEvent* event);
  void showUpdate(engine::CustomEvent* event);
  void refreshUI(engine::CustomEvent* event);
  void refreshUI_loadRes(engine::CustomEvent* event);
  void stopProgressBar(engine::CustomEvent* event);

  float barWidth() const;
  // Bar at v, m_curProgress = v, marker at v / 100 of the bar (at most its end − 15).
  void drawProgress(float value);
  void placeMarker(float value);
  // Steps of 0.04 s from m_curProgress: `count` draws of start + i × step.
  void runProgressSteps(int count, float step);
  void runTenSteps(float target);

  engine::Node* m_waitRoot = nullptr;
  engine::Sprite* m_waitBg = nullptr;
  engine::Label* m_versionLabel = nullptr;
  engine::Node* m_gdInfoNode = nullptr;
  engine::Label* m_tipLabel1 = nullptr;
  engine::Label* m_tipLabel2 = nullptr;
  engine::Node* m_progressRoot = nullptr;
  engine::Node* m_progressNode = nullptr;
  engine::Sprite* m_progressMove = nullptr;
  engine::Label* m_stateLabel = nullptr;
  engine::Node* m_animateNode = nullptr;
  UnitProgressBar* m_loginProgressBar = nullptr;
  float m_curProgress = 0.0f;
  bool noticePending_ = false;
};

class LoginUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
