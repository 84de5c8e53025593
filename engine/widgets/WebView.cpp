/*
 * Turns load requests into entries of one list. Loads pass through startLoad(), which may refuse
 * them and otherwise marks the view as loading; finishLoading() or failLoading() then ends the
 * load once, and does nothing after stopLoading().
 */
#include "engine/widgets/WebView.h"

#include "engine/base/RefPtr.h"

namespace engine {

WebView* WebView::create() { return createAutoreleased<WebView>(); }

bool WebView::startLoad(const std::string& url) {
  if (shouldStart_ && !shouldStart_(this, url)) return false;
  currentUrl_ = url;
  loading_ = true;
  return true;
}

void WebView::loadURL(const std::string& url) {
  if (startLoad(url)) requests_.push_back({Request::Kind::Url, url, std::string()});
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
  if (startLoad(baseUrl)) requests_.push_back({Request::Kind::Html, html, baseUrl});
}

void WebView::reload() {
  if (startLoad(currentUrl_)) requests_.push_back({Request::Kind::Reload, currentUrl_, std::string()});
}

void WebView::stopLoading() {
  loading_ = false;
  requests_.push_back({Request::Kind::Stop, currentUrl_, std::string()});
}

void WebView::finishLoading() {
  if (!loading_) return;
  loading_ = false;
  // Keeps the view alive if the callback drops the last other reference to it.
  RefPtr<WebView> keep(this);
  if (didFinish_) didFinish_(this, currentUrl_);
}

void WebView::failLoading() {
  if (!loading_) return;
  loading_ = false;
  RefPtr<WebView> keep(this);
  if (didFail_) didFail_(this, currentUrl_);
}

bool WebView::fireScriptCallback(const std::string& url) {
  // With scheme "game", "game:x" passes; "game:" is refused for having nothing after the colon,
  // and "gamer:x" for its fifth character.
  if (scheme_.empty() || url.size() <= scheme_.size() + 1 || url.compare(0, scheme_.size(), scheme_) != 0 ||
      url[scheme_.size()] != ':') {
    return false;
  }
  RefPtr<WebView> keep(this);
  if (scriptCallback_) scriptCallback_(this, url);
  return true;
}

}  // namespace engine
