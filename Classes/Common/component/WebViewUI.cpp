/*
 * Fills the window with a web view and turns a link of its script scheme into the closing of the
 * popup stack. showUI creates and initialises the screen; setUrl may follow only then, because
 * init makes the web view it loads into. The callback set in init leads to onJsCallBack, whose
 * last steps run only when setViewId has stored kViewId.
 */
#include "Common/component/WebViewUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/WebView.h"

namespace {

// The view's current options with another view id.
BaseViewOption optionWithId(const BaseView& view, int viewId) {
  BaseViewOption option(viewId, view.getContainerType(), view.getDesignSize(), view.getHideBelow(),
                        view.getDarkenBelow(), view.getAnimated(), view.getTitle());
  // The option's constructor is not given these three, and applyOption copies them back, so
  // leaving one out would overwrite the view's value with the option's default.
  option.titleIsImg = view.getTitleIsImg();
  option.showCloseBtn = view.getShowCloseBtn();
  option.containerCCBI = view.getContainerCCBI();
  return option;
}

}  // namespace

// This sets the base's viewID_; viewId_ is a separate field and stays 0 until setViewId.
WebViewUI::WebViewUI() { applyOption(optionWithId(*this, kViewId)); }

WebViewUI* WebViewUI::showUI() {
  auto* view = new WebViewUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool WebViewUI::init() {
  if (!LayerBase::init()) return false;
  webView_ = engine::WebView::create();
  if (!webView_) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  webView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  webView_->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  webView_->setContentSize(window);
  webView_->setScalesPageToFit(true);
  webView_->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
  webView_->setOnDidFinishLoading([](engine::WebView*, const std::string&) {});
  webView_->setOnDidFailLoading([](engine::WebView*, const std::string&) {});
  webView_->setJavascriptInterfaceScheme(kLinkScheme);
  webView_->setOnJSCallback([this](engine::WebView* view, const std::string& link) { onJsCallBack(view, link); });
  addChild(webView_);
  return true;
}

void WebViewUI::setUrl(const std::string& url) { webView_->loadURL(url); }

void WebViewUI::onJsCallBack(engine::WebView* /*view*/, const std::string& /*link*/) {
  // Closing the stack lets this screen go; it lives to the end of the frame.
  retain();
  autorelease();
  PopUpViewManager::instance(true)->removeAllViews();
  if (viewId_ != kViewId) return;
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  settings.setIntegerForKey(kQuestionnaireKey, 1);
  settings.flush();
  // The event carries the address of this local, so a listener has to copy the id during the
  // dispatch. It goes out after the setting is flushed.
  int viewId = viewId_;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCloseEvent, &viewId);
}
