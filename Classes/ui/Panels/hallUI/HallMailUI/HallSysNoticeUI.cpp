/*
 * Shows the channel's notices as a column of tabs beside one shared web view. Loading the layout
 * sets up the web view and the tab callback and then calls refresh, which empties the page and
 * sends the request. The reply fills m_webInfos and builds one button per notice, and selecting a
 * tab leads to showNotice, which loads that entry. A tab's id is used as an index into m_webInfos,
 * so the two are emptied and filled together. Tab switches and the cover event only change the web
 * view's visibility and never load anything.
 */
#include "ui/Panels/hallUI/HallMailUI/HallSysNoticeUI.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/WebView.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TextBound.h"
#include "login/LoginManager.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "HallSysNoticeUI";
constexpr float kButtonSpacing = 15.0f;
constexpr float kLabelShare = 0.9f;
constexpr float kLabelLineSpacing = 10.0f;

// The server's notices are cut to this before they are shown.
constexpr TextBound kNoticeBound{"system notice", 0, TextBound::kUnspecifiedBytes};

// The writer escapes quotes and backslashes in the value, so any channel text still gives a valid
// JSON string. The length is passed along, so the text is not cut at an embedded zero byte.
std::string noticeBody(const std::string& userFrom) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("UserFrom");
  writer.String(userFrom.c_str(), static_cast<rapidjson::SizeType>(userFrom.size()));
  writer.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

}  // namespace

HallSysNoticeUI* HallSysNoticeUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallSysNoticeUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallSysNoticeUILoader(), size));
}

// The listener is added before the layout's nodes exist, so its handler has to cope with a null
// web view.
bool HallSysNoticeUI::init() {
  if (!BaseView::init()) return false;
  addCustomListener(PopUpViewManager::kCloseWebViewEvent,
                    [this](engine::CustomEvent* event) { onViewStateChange(event); });
  return true;
}

bool HallSysNoticeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_baseNode", engine::Node, m_baseNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tabView", TabView, m_tabView);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cententNode", engine::Node, m_cententNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

// The order matters: the web view and the tab callback have to be in place before refresh, because
// the reply selects a tab and that selection is what loads the first page.
void HallSysNoticeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_listNullTip) {
    m_listNullTip->setString(
        LanguageManager::instance(true)->getLanguage("HallMail_systemNotice_null", std::vector<std::string>{}));
  }
  m_webView = engine::WebView::create();
  if (m_webView && m_cententNode) {
    const engine::Size area = m_cententNode->getContentSize();
    m_webView->setName("noticeWebView");
    m_webView->setPosition(engine::Vec2(area.width / 2.0f, area.height / 2.0f));
    m_webView->setContentSize(area);
    m_webView->setScalesPageToFit(false);
    m_webView->setBounces(false);
    m_webView->setOnShouldStartLoading(
        [this](engine::WebView* view, const std::string& url) { return onWebViewShouldStartLoading(view, url); });
    m_webView->setOnDidFinishLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFinishLoading(view, url); });
    m_webView->setOnDidFailLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFailLoading(view, url); });
    m_cententNode->addChild(m_webView);
  }
  if (m_tabView) {
    m_tabView->setButtonLayout(TabView::TileLayout_Vertical, engine::Vec2(0.0f, kButtonSpacing));
    // The button's label has to be resized along with the button. It takes 0.9 of each side, so a
    // button 136 high gets a label box of 122.4, centred in both directions; commitSetting comes
    // last, after all the settings it is to apply.
    m_tabView->setButtonSize(engine::Size(m_tabView->getContentSize().width, kButtonHeight),
                             [](BaseButton* button, const engine::Size&, const engine::Size& newSize) {
                               EfRichText* label = button ? button->getEfRichText() : nullptr;
                               if (!label) return;
                               const engine::Size labelSize(newSize.width * kLabelShare, newSize.height * kLabelShare);
                               label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                               label->setHorizontalAlignment(engine::TextHAlignment::Center);
                               label->setVerticalAlignment(engine::TextVAlignment::Center);
                               label->setLineSpac(kLabelLineSpacing);
                               label->setContentSize(labelSize);
                               label->setDimension(labelSize);
                               label->commitSetting();
                             });
    m_tabView->setSwitchCallBack([this](int32_t, int32_t newId) { showNotice(newId); });
  }
  refresh();
}

// Hides everything before asking, so no old notice stands beside an empty tab column while the
// reply is on its way. m_selectIndex is left as it is on purpose of the reply, which tries to
// select the same position again.
void HallSysNoticeUI::refresh() {
  if (m_baseNode) m_baseNode->setVisible(false);
  if (m_webView) m_webView->setVisible(false);
  if (m_tabView) m_tabView->removeAllCell();
  // readNotices appends to the vector it is given, so without this a second refresh would list the
  // old notices again.
  m_webInfos.clear();
  Model::RequestWithCallBack(
      this, kNoticeRequest, noticeBody(LoginManager::instance(false)->getUserForm()),
      [this](const std::string& reply) { onNoticesReplied(reply); }, Model::SYNC_NONE);
}

// True means the reply was usable, not that it held notices: "data" without an "SNT" array returns
// true and adds nothing. The caller therefore looks at the vector, not at the result, to choose
// between page and tip.
bool HallSysNoticeUI::readNotices(const std::string& reply, std::vector<WebInfo>& notices) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document)) {
    IV_LOGW(kTag, "\"%s\" reply: not JSON", kNoticeRequest);
    return false;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return false;
  const rapidjson::Value* list = jsonArrayMember(*data, "SNT");
  if (list == nullptr) return true;
  for (const rapidjson::Value& notice : list->GetArray()) {
    // The values go into WebInfo by position, so the order T, U, C must match its fields title,
    // url, content.
    notices.push_back(
        {kNoticeBound.member(notice, "T"), kNoticeBound.member(notice, "U"), kNoticeBound.member(notice, "C")});
  }
  return true;
}

void HallSysNoticeUI::onNoticesReplied(const std::string& reply) {
  if (readNotices(reply, m_webInfos) && m_tabView) {
    for (size_t i = 0; i < m_webInfos.size(); ++i) {
      BaseButton* button = BaseButton::showUI(kTabCellLayout);
      if (!button) continue;
      button->setTag(static_cast<int>(i));
      if (engine::ControlButton* control = button->getControlButton()) {
        control->setName("noticeTab" + std::to_string(i));
      }
      if (EfRichText* label = button->getEfRichText()) {
        // A notice's title is the server's text, never markup of its own.
        label->setString("#fdc=20#" + EfRichText::escapePlayerText(m_webInfos[i].title) + "#/fdc#");
        label->commitSetting();
      }
      m_tabView->pushCell(button, nullptr, false);
    }
    if (!m_webInfos.empty()) {
      // The earlier choice is kept by position, not by notice. With 2 selected before, a reply of
      // five notices selects 2 again, while a reply of two fails 2 < 2 and falls back to 0; the
      // initial -1 also gives 0. The sign is tested first because -1 cast to size_t would be a
      // huge number.
      const bool kept = m_selectIndex >= 0 && static_cast<size_t>(m_selectIndex) < m_webInfos.size();
      m_tabView->selectTab(kept ? m_selectIndex : 0, nullptr, false);
    }
  }
  // Reached after a failed reply as well: refresh emptied the vector, so a reply that could not be
  // read shows the empty tip just like one without notices.
  const bool any = !m_webInfos.empty();
  if (m_baseNode) m_baseNode->setVisible(any);
  if (m_listNullTip) m_listNullTip->setVisible(!any);
}

// An index outside the list is ignored and leaves the page and the remembered choice untouched.
void HallSysNoticeUI::showNotice(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_webInfos.size() || !m_webView) return;
  const WebInfo& notice = m_webInfos[static_cast<size_t>(index)];
  // The address wins when a notice carries both; the inline text is loaded only when the address
  // is empty.
  if (!notice.url.empty()) {
    m_webView->loadURL(notice.url);
  } else {
    m_webView->loadHTMLString(notice.content, std::string());
  }
  m_webView->setVisible(true);
  // Written only once a notice has really been handed to the web view, so the value refresh leaves
  // behind is one that was shown.
  m_selectIndex = index;
}

void HallSysNoticeUI::onSwitchToMySelf(TabEvent*) {
  // Without notices there is no page to show.
  if (m_webView && !m_webInfos.empty()) m_webView->setVisible(true);
}

// Only hides the view; its page stays loaded, so coming back to the tab shows the same notice
// without another request.
void HallSysNoticeUI::onSwitchToOthSelf(TabEvent*) {
  if (m_webView) m_webView->setVisible(false);
}

bool HallSysNoticeUI::onWebViewShouldStartLoading(engine::WebView*, const std::string&) { return true; }

void HallSysNoticeUI::onWebViewDidFinishLoading(engine::WebView*, const std::string&) {}

void HallSysNoticeUI::onWebViewDidFailLoading(engine::WebView*, const std::string&) {}

void HallSysNoticeUI::onViewStateChange(engine::CustomEvent* event) {
  // The user data must point to a bool; an event without one is ignored, leaving the visibility as
  // it was.
  const auto* shown = event ? static_cast<const bool*>(event->getUserData()) : nullptr;
  if (!shown || !m_webView) return;
  // Hiding needs no further condition, but showing does: the event also arrives while another tab
  // is current, and the web view would then appear over that tab.
  if (!*shown) {
    m_webView->setVisible(false);
    return;
  }
  if (isRealyVisible(this) && !m_webInfos.empty()) m_webView->setVisible(true);
}

engine::Node* HallSysNoticeUILoader::createNode() const { return engine::createAutoreleased<HallSysNoticeUI>(); }
