#pragma once
// The login notice board (view 56): the main server's pre-login notice, the
// "PNT" member of the "10003" reply's "data", as an HTML page in a web view
// in a framed panel with a title and one button. A normal notice closes on
// its button and runs the close callback (which starts the login); a forced
// one ("IE" above 0) stays: its button only opens the link ("LK"), and
// without a link it has no button. One board per process, whatever the
// later replies carry.
//
// The page is loaded with an empty base URL, every address it asks for is
// allowed and the link is opened as the server gives it: the board shows
// what the main server sends.
//
// Main thread only.
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class WebView;
}

class ControlButtonBase;

class NoticeUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 56;
  static constexpr const char* kClassName = "NoticeUI";
  static constexpr const char* kLayout = "ccbi/panel/LoginUI/NoticeUI.ccbi";
  static constexpr const char* kScriptScheme = "NoticeUI";
  static constexpr float kPanelWidth = 1171.0f;
  static constexpr float kPanelHeight = 634.0f;

  // Shows the notice of `data` ("PNT", an object) with `onClose` run when a
  // normal notice closes; false when there is nothing to show (no "PNT", a
  // "PNT" that is no object, or a notice shown before in this process), and
  // the caller goes on at once.
  static bool showUI(const rapidjson::Value& data, std::function<void()> onClose);
  // Whether a notice has been shown in this process.
  static bool wasShown() { return m_isShowed; }
  // Lets the next notice show again (a fresh process, for tests).
  static void resetShown() { m_isShowed = false; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // The texts into the button and the page; the button's visibility.
  void refresh();
  void onBtnClick(engine::Object* sender, int controlEvent);

  engine::WebView* getWebView() const { return m_noticeWebView; }
  bool isForced() const { return m_isForcedNotice; }
  const std::string& getLink() const { return m_noticeLink; }

 private:
  static bool m_isShowed;

  engine::Node* m_cententNode = nullptr;
  ControlButtonBase* m_btn = nullptr;
  engine::WebView* m_noticeWebView = nullptr;
  std::string m_noticeContent;
  std::string m_noticeBtnText;
  bool m_isForcedNotice = false;
  std::string m_noticeLink;
  std::function<void()> m_closeCallBack;
};

class NoticeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
