#pragma once
// The system-notice page, the mail centre's first tab: the notices of the
// player's channel ("11807" {"UserFrom"}) as a column of title buttons, and
// the chosen notice in the web view: its address when it has one, else its
// HTML text. The notices are the game server's own pages for the channel, so
// the page lets the web view load (and follow) whatever they hold.
//
// The web view hides while the tab is left and while another view covers the
// mail centre ("event_close_webview" false), and comes back when the mail
// centre is uncovered with this tab current (the event with true).
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class CustomEvent;
class WebView;
}  // namespace engine

class ListNullTip;
class TabView;

class HallSysNoticeUI : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener,
                        public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallSysNoticeUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMailUI/HallSysNoticeUI.ccbi";
  static constexpr const char* kTabCellLayout = "panel/HallMailUI/HallSysNoticeTabCell";
  static constexpr const char* kNoticeRequest = "11807";
  static constexpr float kButtonHeight = 136.0f;

  // One notice.
  struct WebInfo {
    std::string title;    // "T"
    std::string url;      // "U": empty when the text comes inline
    std::string content;  // "C": HTML, used without an address
  };

  static HallSysNoticeUI* showUI(const engine::Size& size);
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  virtual void onSwitchToMySelf(TabEvent* event) override;
  virtual void onSwitchToOthSelf(TabEvent* event) override;

  // Empties the page and asks for the notices again.
  void refresh();
  // The "11807" reply's notices; false when "data" is not an object.
  static bool readNotices(const std::string& reply, std::vector<WebInfo>& notices);

  // The web view's hooks: every load is allowed; finishing and failing change nothing.
  bool onWebViewShouldStartLoading(engine::WebView* view, const std::string& url);
  void onWebViewDidFinishLoading(engine::WebView* view, const std::string& url);
  void onWebViewDidFailLoading(engine::WebView* view, const std::string& url);
  void onViewStateChange(engine::CustomEvent* event);

  engine::WebView* getWebView() const { return m_webView; }
  TabView* getTabView() const { return m_tabView; }
  engine::Node* getBaseNode() const { return m_baseNode; }
  ListNullTip* getEmptyTip() const { return m_listNullTip; }
  const std::vector<WebInfo>& getWebInfos() const { return m_webInfos; }
  int getSelectIndex() const { return m_selectIndex; }

 private:
  void onNoticesReplied(const std::string& reply);
  void showNotice(int index);

  engine::Node* m_baseNode = nullptr;
  TabView* m_tabView = nullptr;
  engine::Node* m_cententNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;

  engine::WebView* m_webView = nullptr;
  std::vector<WebInfo> m_webInfos;
  int m_selectIndex = -1;
};

class HallSysNoticeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
