/*
 * Shows the pre-login notice on a board with a web view and one button. showUI reads the notice,
 * finds or loads the board, hands it the texts and the close callback, then lets refresh draw
 * them. The button handler later decides from the same fields whether to close, go on with the
 * login or open the link.
 */
#include "login/NoticeUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/platform/Application.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/WebView.h"
#include "login/NoticeReply.h"

namespace {
constexpr const char* kTag = "NoticeUI";
constexpr const char* kLanguageSheet = "img_zh/languageImage.plist";
}  // namespace

bool NoticeUI::m_isShowed = false;

bool NoticeUI::showUI(const rapidjson::Value& data, std::function<void()> onClose) {
  // IsObject must come first, since rapidjson allows HasMember only on an object. Whenever showUI
  // returns false, onClose has not been stored and will not run, so the caller must go on by
  // itself.
  if (!data.IsObject() || !data.HasMember("PNT")) return false;
  if (m_isShowed) return false;
  // A notice that is not an object has nothing to show.
  NoticeContent notice;
  if (!readNoticeContent(data, &notice)) return false;
  m_isShowed = true;

  PopUpViewManager* views = PopUpViewManager::instance(true);
  auto* board = dynamic_cast<NoticeUI*>(views->getViewById(kViewId));
  // A board already open under this view id is reused: it skips loading and pushing and only gets
  // the new texts, link and callback.
  if (!board) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kLanguageSheet);
    board = dynamic_cast<NoticeUI*>(views->LoadBaseViewWithOptions(
        kClassName, kLayout, new NoticeUILoader(),
        BaseViewOption::Fixed(kViewId, notice.title, engine::Size(kPanelWidth, kPanelHeight), false, false)));
    if (!board) return false;
    board->pushSelfToViewStack(false, true, PopUpAnimate_None, true, true);
  }
  board->m_noticeContent = notice.html;
  board->m_noticeBtnText = notice.button;
  board->m_isForcedNotice = notice.forced;
  board->m_noticeLink = notice.link;
  board->m_closeCallBack = std::move(onClose);
  board->refresh();
  IV_LOGI(kTag, "notice \"%s\"%s", notice.title.c_str(), notice.forced ? " (forced)" : "");
  return true;
}

bool NoticeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cententNode", engine::Node, m_cententNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn", ControlButtonBase, m_btn);
  return false;
}

// Relies on the layout members being assigned already. The web view fills the content node: with
// its anchor at the middle it sits at half the size, so a 600 × 400 node puts it at (300, 200).
void NoticeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_cententNode) {
    const engine::Size size = m_cententNode->getContentSize();
    m_noticeWebView = engine::WebView::create();
    if (m_noticeWebView) {
      m_noticeWebView->setName("m_noticeWebView");
      m_noticeWebView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      m_noticeWebView->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
      m_noticeWebView->setContentSize(size);
      m_noticeWebView->setScalesPageToFit(true);
      m_noticeWebView->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
      m_noticeWebView->setOnDidFinishLoading([](engine::WebView*, const std::string&) {});
      m_noticeWebView->setOnDidFailLoading([](engine::WebView*, const std::string&) {});
      m_noticeWebView->setOnJSCallback([](engine::WebView*, const std::string&) {});
      m_noticeWebView->setJavascriptInterfaceScheme(kScriptScheme);
      m_cententNode->addChild(m_noticeWebView);
    }
  }
  if (m_btn) {
    m_btn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onBtnClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void NoticeUI::refresh() {
  if (m_btn) m_btn->setTitle(m_noticeBtnText);
  if (m_noticeWebView) m_noticeWebView->loadHTMLString(m_noticeContent, "");
  // Hidden only when the notice is forced and has no link, as a press would then do nothing. A
  // forced notice with a link keeps the button to open it.
  if (m_btn) m_btn->setVisible(!(m_isForcedNotice && m_noticeLink.empty()));
}

void NoticeUI::onBtnClick(engine::Object*, int) {
  // Popping may drop the last other reference to the board, yet the callback and the link are
  // still read afterwards, so this reference keeps it alive until the end.
  engine::RefPtr<NoticeUI> keep(this);
  // A forced notice stays up and its callback does not run; a press can only open the link.
  // Otherwise the board closes, the callback runs and a link, if given, opens last.
  if (!m_isForcedNotice) {
    popSelfFromViewStack();
    if (m_closeCallBack) m_closeCallBack();
  }
  if (!m_noticeLink.empty()) engine::Application::openURL(m_noticeLink);
}

engine::Node* NoticeUILoader::createNode() const { return engine::createAutoreleased<NoticeUI>(); }
