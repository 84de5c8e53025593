#pragma once
// A web page on screen. There is no browser here: the view keeps a record of
// everything it was asked to show (URLs, HTML text with its base URL,
// reloads), asks its should-start-loading callback before each load, and
// lets a test (or the host) finish or fail the load and fire the page's
// script callback. A script callback is delivered only for a URL whose scheme
// is the view's script interface scheme, so a page cannot reach the game
// through any other link.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class WebView : public Node {
 public:
  using UrlCallback = std::function<void(WebView* view, const std::string& url)>;
  using ShouldStartCallback = std::function<bool(WebView* view, const std::string& url)>;

  struct Request {
    enum class Kind { Url, Html, Reload, Stop };
    Kind kind;
    std::string content;  // the URL, or the HTML text
    std::string baseUrl;  // for HTML text
  };

  static WebView* create();

  void loadURL(const std::string& url);
  void loadHTMLString(const std::string& html, const std::string& baseUrl = std::string());
  void reload();
  void stopLoading();
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
  bool getScalesPageToFit() const { return scalesPageToFit_; }
  // Whether the page springs back when scrolled past its ends.
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool getBounces() const { return bounces_; }
  void setJavascriptInterfaceScheme(const std::string& scheme) { scheme_ = scheme; }
  const std::string& getJavascriptInterfaceScheme() const { return scheme_; }

  void setOnShouldStartLoading(ShouldStartCallback callback) { shouldStart_ = std::move(callback); }
  void setOnDidFinishLoading(UrlCallback callback) { didFinish_ = std::move(callback); }
  void setOnDidFailLoading(UrlCallback callback) { didFail_ = std::move(callback); }
  void setOnJSCallback(UrlCallback callback) { scriptCallback_ = std::move(callback); }

  // What was asked, in order (loads refused by should-start are not kept).
  const std::vector<Request>& getRequests() const { return requests_; }
  // The URL shown now ("" before the first load; the base URL for HTML text).
  const std::string& getCurrentUrl() const { return currentUrl_; }
  bool isLoading() const { return loading_; }

  // The page's side, for tests and the host.
  void finishLoading();
  void failLoading();
  // False (nothing called) when the URL's scheme is not the interface scheme.
  bool fireScriptCallback(const std::string& url);

 private:
  bool startLoad(const std::string& url);

  std::vector<Request> requests_;
  std::string currentUrl_;
  std::string scheme_;
  ShouldStartCallback shouldStart_;
  UrlCallback didFinish_;
  UrlCallback didFail_;
  UrlCallback scriptCallback_;
  bool scalesPageToFit_ = false;
  bool bounces_ = true;
  bool loading_ = false;
};

}  // namespace engine
