#pragma once
// The screen that fills the window with a web page (the player
// questionnaire). The login flow makes it with `showUI`, pushes it with the
// view's own options, gives it the address and marks it with its own view id
// 17. The page closes it with a link of the scheme "mylink": that closes
// every screen of the popup stack, and, for view 17, stores the
// questionnaire as done ("QuestionnaireUrl" = 1, written out at once) and
// announces "event_WebviewUI_close" with the view id.
//
// Every page load is allowed and "mylink" is heard from whatever page is
// shown, so a page the questionnaire leads to can close the screens too.
//
// Main thread only.
#include <string>

#include "Common/viewCorrelation/BaseView.h"

namespace engine {
class WebView;
}

class WebViewUI : public BaseView {
 public:
  static constexpr int kViewId = 17;
  static constexpr const char* kLinkScheme = "mylink";
  static constexpr const char* kQuestionnaireKey = "QuestionnaireUrl";
  static constexpr const char* kCloseEvent = "event_WebviewUI_close";

  // Set up but not pushed; null when the set-up fails.
  static WebViewUI* showUI();

  void setUrl(const std::string& url);
  virtual int getViewId() const { return viewId_; }
  virtual void setViewId(int viewId) { viewId_ = viewId; }
  // A link of the scheme "mylink" from the page; the link's text is not read.
  void onJsCallBack(engine::WebView* view, const std::string& link);

  engine::WebView* getWebView() const { return webView_; }

  bool init() override;

 protected:
  WebViewUI();
  ~WebViewUI() override = default;

 private:
  int viewId_ = 0;
  engine::WebView* webView_ = nullptr;  // child
};
