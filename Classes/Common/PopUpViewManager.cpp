/*
 * Keeps the stack of open panels, slides them in and out, and loads views from layout files. A
 * push adds the panel to the screen's UI layer and to `panels_`; a pop slides the top panel away
 * and unlists it at once. Both end in `updatePanelVisible`, which picks the panels to bring
 * forward or put away, runs `slidePanel` on each and then moves the single mask. Message boxes and
 * currency prompts enter the same stack. The lifecycle hooks run inside `slidePanel` and may
 * change the stack, so many steps copy or look up again what they need.
 */
#include "Common/PopUpViewManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "Common/NetTouchNode.h"
#include "Common/RequestResender.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CommonListCycleBg.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/EfRichText.h"
#include "Common/component/DropListButton.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabView.h"
#include "Common/component/TimeLabel.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "Common/viewCorrelation/ContentSizeMask.h"
#include "Common/viewCorrelation/MaskLayer.h"
#include "Common/viewCorrelation/PanelContainerBase.h"
#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/layout/LayoutPaths.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"

namespace {

// Set by the constructor and cleared by the destructor, so `exists()` can answer without asking
// for the instance.
bool stackExists = false;

// The game's own node classes that layouts may contain, in registration
// order; each class joins the table with the widget it belongs to.
struct CustomNodeClass {
  const char* name;
  // A factory instead of a finished loader: the loader library takes ownership of what it is
  // given, so each registration needs a new object.
  std::function<std::unique_ptr<engine::NodeLoader>()> makeLoader;
};
const CustomNodeClass kCustomNodeClasses[] = {
    {"EfRichText", [] { return std::make_unique<EfRichTextLoader>(); }},
    {"TabView", [] { return std::make_unique<TabViewLoader>(); }},
    {"ControlButtonBase", [] { return std::make_unique<ControlButtonBaseLoader>(); }},
    {"EffectsLayer", [] { return std::make_unique<EffectsLayerLoader>(); }},
    {"BaseButton", [] { return std::make_unique<BaseButtonLoader>(); }},
    {"CommonListCycleBg", [] { return std::make_unique<CommonListCycleBgLoader>(); }},
    {"CurrencyLabel", [] { return std::make_unique<CurrencyLabelLoader>(); }},
    {"TimeLabel", [] { return std::make_unique<TimeLabelLoader>(); }},
    {"ContentSizeMask", [] { return std::make_unique<ContentSizeMaskLoader>(); }},
    {"DropListButton", [] { return std::make_unique<DropListButtonLoader>(); }},
    {"PlayerHeadUI", [] { return std::make_unique<PlayerHeadUILoader>(); }},
    {"ListNullTip", [] { return std::make_unique<ListNullTipLoader>(); }},
};

// The classes installed from the modules above, in installation order.
std::vector<CustomNodeClass>& installedNodeClasses() {
  // Built on first use, so a module may install its class even before this file's globals are set
  // up.
  static std::vector<CustomNodeClass> classes;
  return classes;
}

// With a window 1000 wide, a new panel starts at x = 1000 and one coming back from the background
// at x = -1000. Both then move to 0.
engine::Vec2 startOf(PopUpViewManager::SlideType type, float width) {
  switch (type) {
    case PopUpViewManager::SlideType_CreateAtForeground:
      return engine::Vec2(width, 0.0f);
    case PopUpViewManager::SlideType_EnterForeground:
      return engine::Vec2(-width, 0.0f);
    default:
      return engine::Vec2(0.0f, 0.0f);
  }
}

// The mirror of `startOf`: with width 1000, a panel going to the background ends at x = -1000 and
// a removed one at x = 1000.
engine::Vec2 targetOf(PopUpViewManager::SlideType type, float width) {
  switch (type) {
    case PopUpViewManager::SlideType_EnterBackground:
      return engine::Vec2(-width, 0.0f);
    case PopUpViewManager::SlideType_Remove:
      return engine::Vec2(width, 0.0f);
    default:
      return engine::Vec2(0.0f, 0.0f);
  }
}

void hookBefore(CommonPanel* panel, PopUpViewManager::SlideType type) {
  switch (type) {
    case PopUpViewManager::SlideType_CreateAtForeground:
      panel->onWillCreateAtForeground();
      break;
    case PopUpViewManager::SlideType_EnterBackground:
      panel->onWillEnterBackground();
      break;
    case PopUpViewManager::SlideType_EnterForeground:
      panel->onWillEnterForeground();
      break;
    case PopUpViewManager::SlideType_Remove:
      panel->onWillRemove();
      break;
  }
}

void hookAfter(CommonPanel* panel, PopUpViewManager::SlideType type) {
  switch (type) {
    case PopUpViewManager::SlideType_CreateAtForeground:
      panel->onDidCreateAtForeground();
      break;
    case PopUpViewManager::SlideType_EnterBackground:
      panel->onDidEnterBackground();
      break;
    case PopUpViewManager::SlideType_EnterForeground:
      panel->onDidEnterForeground();
      break;
    case PopUpViewManager::SlideType_Remove:
      // The order matters: `onDidRemove` still runs on an open panel, and `closePanel` comes last.
      panel->onDidRemove();
      panel->closePanel(nullptr);
      break;
  }
}

bool knownSlide(PopUpViewManager::SlideType type) {
  // Relies on the slide types being numbered in one run from the first to the last named here.
  return type >= PopUpViewManager::SlideType_CreateAtForeground && type <= PopUpViewManager::SlideType_Remove;
}

}  // namespace

PopUpViewManager::PopUpViewManager() : loaderLibrary_(engine::LayoutLoaderLibrary::create()) {
  // Set before the classes are registered; from here `installNodeClass` hands new classes straight
  // to the library as well as to the list.
  stackExists = true;
  for (const CustomNodeClass& custom : kCustomNodeClasses) {
    loaderLibrary_->registerLoader(custom.name, custom.makeLoader());
  }
  for (const CustomNodeClass& custom : installedNodeClasses()) {
    loaderLibrary_->registerLoader(custom.name, custom.makeLoader());
  }
}

PopUpViewManager::~PopUpViewManager() {
  // Cleared first, so code that runs during the teardown and asks `exists()` is told no.
  stackExists = false;
  maskLayer_ = nullptr;
  panels_.clear();
  loaderLibrary_ = nullptr;
  containerSizes_.clear();
}

bool PopUpViewManager::exists() { return stackExists; }

// Message boxes.

namespace {

// The view id of a box by the kind of its content.
int messageViewId(int msgType) {
  // Kinds 2 and 5 share view id 64; a kind without a case, such as the recharge prompt's 1, gets
  // view id 1.
  switch (msgType) {
    case 2:
    case 5:
      return 64;
    case 3:
      return 63;
    case 4:
      return 65;
    case 6:
      return 66;
    default:
      return 1;
  }
}

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

constexpr float kToastSeconds = 2.0f;

}  // namespace

void PopUpViewManager::showMessage(_MsgData& data) {
  int viewId = messageViewId(data.msgType);
  if (data.isSystem) {
    // One system box at a time: while one is on the stack, a further system message is dropped,
    // not queued.
    if (instance(true)->getViewById(kSystemMessageViewId)) return;
    viewId = kSystemMessageViewId;
  }
  if (CommonMessageBoxUI* box = CommonMessageBoxUI::ShowUI(data, viewId)) box->pushSelfToViewStack();
}

void PopUpViewManager::showSystemMessage(_MsgData& data) {
  // Changes the caller's data, which stays marked as a system message afterwards.
  data.isSystem = true;
  showMessage(data);
}

CommonRichLabelMessageBoxUI* PopUpViewManager::showRichTextMessage(_MsgData& data) {
  CommonRichLabelMessageBoxUI* box = CommonRichLabelMessageBoxUI::ShowUI(data);
  if (box) box->pushSelfToViewStack();
  return box;
}

void PopUpViewManager::showReconnectionMessageBox(engine::HttpResponse* response) {
  if (!response) return;
  // Held by the box's callback: released when it has sent, or when the box goes without it.
  struct Resend {
    engine::RefPtr<engine::HttpRequest> request;
    engine::RefPtr<engine::Object> target;
  };
  // Shared, because a stored callback may be copied: every copy then sees the same request, and
  // once one has sent it, none can send it again.
  auto resend = std::make_shared<Resend>();
  resend->request = response->getHttpRequest();
  // The target is looked up only if a client exists, so showing the box does not create one.
  if (engine::HttpClient::hasInstance()) {
    resend->target = engine::HttpClient::getInstance()->getTargetByRequest(resend->request.get());
  }
  _MsgData data;
  data.title = language("messageBoxTip");
  data.content =
      LanguageManager::instance(true)->getLanguage("networkTimeOut", std::to_string(response->getResponseCode()));
  data.okText = language("messageBox_Reconnection");
  data.okCallback = [resend] {
    if (!resend->request) return;
    // Moved out before sending: a second press finds no request and returns, while the two local
    // references keep request and target alive during the call.
    const engine::RefPtr<engine::HttpRequest> request = std::move(resend->request);
    const engine::RefPtr<engine::Object> target = std::move(resend->target);
    RequestResender::current().resend(target.get(), request.get(), RequestSync::SYNC_RETRY);
  };
  data.msgType = 6;
  data.closable = false;
  showMessage(data);
  // A login progress display listening for this event is told to stop once the prompt has been
  // requested.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RequestSync::kLoginProgressStopEvent);
}

void PopUpViewManager::showGotoRechargeMessageBox() {
  _MsgData data;
  data.title = language("messageBoxTip");
  data.content = language("common_insufficientDiamonds");
  data.okText = language("common_gotoBtn");
  data.msgType = 1;
  // If the mall view is already on top, its tab 2 is selected. Otherwise the stack is popped down
  // to the main hall, which gets tabs 3 and 2.
  data.okCallback = [] { instance(true)->backToMainHallWithID({3, 2}, nullptr, kMallViewId, {2}); };
  showMessage(data);
}

// Coin 1 is diamonds, 2 is crystal, and any other value is treated as gold. True means the balance
// covers the price, and equal is enough; nothing is deducted here. `payCallback` is used only by
// the gold prompt.
bool PopUpViewManager::haveEnoughCurrency(int coin, int price, bool showPrompt, std::function<void()> payCallback) {
  PlayerInfo* player = PlayerInfo::instance(true);
  if (coin == 1) {
    if (player->getDiamond() >= price) return true;
    if (!showPrompt) return false;
    // Diamonds can be topped up only while recharging is open; otherwise a toast takes the place
    // of the box.
    if (player->getOpenRecharge()) {
      showGotoRechargeMessageBox();
    } else {
      MessageTip::addShowErrorTip(language("BattleUnion_NotEnoughDiamond").c_str(), 1, kToastSeconds);
    }
    return false;
  }
  if (coin == 2) {
    if (player->getCrystal() >= price) return true;
    if (showPrompt) MessageTip::addShowErrorTip(language("common_insufficientCrystal").c_str(), 1, kToastSeconds);
    return false;
  }
  if (player->getGold() >= price) return true;
  if (!showPrompt) return false;
  // Only the missing part is converted: price 500 with 320 gold leaves 180, and the box shows the
  // diamond price of those 180.
  const int shortfall = price - player->getGold();
  _MsgData data;
  data.coinId = 1;
  data.price = RechargeInfo::instance(true)->getDiamondPayToGold(shortfall);
  data.content = LanguageManager::instance(true)->getLanguage("goldNotEnoughTip", std::to_string(shortfall));
  data.title = language("goldNotEnoughTitle");
  data.okText = "  ";  // the button shows the price instead of a word
  // Handed to the box for its OK button. The function still returns false, so the caller must not
  // go on with the purchase itself.
  data.okCallback = std::move(payCallback);
  data.msgType = 4;
  showMessage(data);
  return false;
}

// The stack.

engine::Node* PopUpViewManager::getUILayer() const {
  ScreenHost* host = ScreenHost::running();
  return host ? host->getUILayer() : nullptr;
}

CommonPanel* PopUpViewManager::getBackPanel() const { return panels_.empty() ? nullptr : panels_.back(); }

BaseView* PopUpViewManager::getTopView() const {
  CommonPanel* top = getBackPanel();
  return top ? top->getBaseView() : nullptr;
}

BaseView* PopUpViewManager::getViewById(long id) const {
  // Searched from the top down, so of several views with the same id the uppermost is returned.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    BaseView* view = (*it)->getBaseView();
    if (view && view->getViewID() == id) return view;
  }
  return nullptr;
}

bool PopUpViewManager::viewIsExist(const BaseView* view) const {
  // Compares addresses and never reads through `view`, so a remembered pointer may be asked about
  // even after its view is gone.
  return std::any_of(panels_.begin(), panels_.end(),
                     [view](const CommonPanel* panel) { return panel->getBaseView() == view; });
}

void PopUpViewManager::dispatchCloseWebView(bool show) {
  bool value = show;
  // The event carries the address of a local, so a listener may read it only during the dispatch.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCloseWebViewEvent, &value);
}

void PopUpViewManager::pushBackView(BaseView* view, PopUpAnimate animate) {
  if (!view) return;
  if (CommonPanel* panel = CommonPanel::createWithView(view)) pushBackPanel(panel, animate);
}

void PopUpViewManager::pushBackPanel(CommonPanel* panel, PopUpAnimate animate) {
  engine::Node* layer = getUILayer();
  // Without a running screen that has a UI layer, nothing is pushed and no hook runs.
  if (!layer || !panel) return;
  // The first panel never slides.
  if (panels_.empty() && animate == PopUpAnimate_Slide) animate = PopUpAnimate_None;
  BaseView* view = panel->getBaseView();
  // Any panel but the notice view sends the event with false, and that includes a panel without a
  // view. `popTop` sends it with true when the notice view is on top again.
  if (!view || view->getViewID() != kNoticeViewId) dispatchCloseWebView(false);
  // The panel must be on the layer and in `panels_` before the update, which walks the list and
  // starts actions on the panels it finds.
  layer->addChild(panel);
  panels_.push_back(panel);
  updatePanelVisible(UpdatePanelType_Push, animate);
}

void PopUpViewManager::popTop(PopUpAnimate animate) {
  CommonPanel* top = getBackPanel();
  if (!top) return;
  // Only the slide animation keeps the panel on screen for a while; with the others `slidePanel`
  // closes it before returning. Either way it leaves the stack right after this call.
  slidePanel(top, SlideType_Remove, animate);
  // A closed panel stays alive to the end of the frame.
  safeRemoveCommonPanel(top);
  // Read after the removal, so this is the view that was below the closed one.
  BaseView* newTop = getTopView();
  if (newTop && newTop->getViewID() == kNoticeViewId) dispatchCloseWebView(true);
  updatePanelVisible(UpdatePanelType_Pop, animate);
}

void PopUpViewManager::popBackPanel(PopUpAnimate animate) { popTop(animate); }

bool PopUpViewManager::popBackViewWithVerify(BaseView* view, PopUpAnimate animate) {
  // Refuses a view that is not on top, so a late close request cannot take away a newer view.
  if (!view || getTopView() != view) return false;
  popBackPanel(animate);
  return true;
}

bool PopUpViewManager::removeViewWherever(BaseView* view, PopUpAnimate animate) {
  if (!view) return false;
  // The top view takes the normal pop, which animates and brings the views below forward.
  if (getTopView() == view) {
    popBackPanel(animate);
    return true;
  }
  const auto it = std::find_if(panels_.begin(), panels_.end(),
                               [view](const CommonPanel* panel) { return panel->getBaseView() == view; });
  if (it == panels_.end()) return false;
  CommonPanel* panel = *it;
  // Under other views nothing of it shows: it goes without a slide.
  slidePanel(panel, SlideType_Remove, PopUpAnimate_None);
  safeRemoveCommonPanel(panel);
  // Views the removed one kept in the background come forward when no view
  // above them hides them now.
  for (auto above = panels_.rbegin(); above != panels_.rend(); ++above) {
    CommonPanel* shown = *above;
    // Both tests are needed: an animated move to the background ends hidden at the origin, while
    // an instant one leaves the panel visible at minus the window width. A panel still sliding is
    // left to its own completion.
    if (!shown->getActionByTag(kSlideActionTag) &&
        (!shown->isVisible() || shown->getPosition() != engine::Vec2(0.0f, 0.0f))) {
      shown->setVisible(true);
      slidePanel(shown, SlideType_EnterForeground, PopUpAnimate_None);
    }
    const BaseView* shownView = shown->getBaseView();
    // This view covers what is under it, so lower panels keep their background state.
    if (shownView && shownView->getHideBelow()) break;
  }
  updateMaskLayer();
  return true;
}

namespace {

bool liesInside(const engine::Node* node, const engine::Node* holder) {
  // The node itself counts as inside, and a null node gives false.
  for (; node; node = node->getParent()) {
    if (node == holder) return true;
  }
  return false;
}

}  // namespace

bool PopUpViewManager::removeViewWithOpened(BaseView* view, const std::vector<BaseView*>& opened,
                                            PopUpAnimate animate) {
  if (!view) return false;
  // Held to the end, because removing the other views first could release this one before the last
  // line uses it.
  engine::RefPtr<BaseView> keep(view);
  // Only views still on the stack are looked into: a remembered one may be gone.
  std::vector<BaseView*> owners{view};
  for (BaseView* one : opened) {
    if (one && one != view && viewIsExist(one)) owners.push_back(one);
  }
  // The tips go first, while the rows that opened them still live.
  std::vector<BaseView*> tips;
  // Only collected here: removing a tip changes `panels_` and would break this loop.
  for (const CommonPanel* panel : panels_) {
    auto* tip = dynamic_cast<TabTip*>(panel->getBaseView());
    if (!tip) continue;
    for (const BaseView* owner : owners) {
      if (liesInside(tip->getTarget(), owner)) {
        tips.push_back(tip);
        break;
      }
    }
  }
  for (BaseView* tip : tips) removeViewWherever(tip, PopUpAnimate_None);
  // Starts at 1 because entry 0 is `view` itself, which goes last and is the only one with the
  // caller's animation.
  for (size_t i = 1; i < owners.size(); ++i) removeViewWherever(owners[i], PopUpAnimate_None);
  return removeViewWherever(view, animate);
}

bool PopUpViewManager::popBackViewTillMatchID(int id, PopUpAnimate animate) {
  BaseView* target = getViewById(id);
  // Checked before the first pop, so an unknown id leaves the stack untouched. The loop also tests
  // for an empty stack, since a hook run by a pop may take the target away.
  if (!target) return false;
  while (!panels_.empty() && getTopView() != target) popBackPanel(animate);
  return true;
}

bool PopUpViewManager::backToViewWithID(int id, const std::vector<int>& tabs, void* data) {
  if (!popBackViewTillMatchID(id, PopUpAnimate_None)) return false;
  // Looked up again, because hooks run by the pops may have removed the view.
  if (BaseView* view = getViewById(id)) view->selectMenuWithTabs(tabs, data);
  return true;
}

bool PopUpViewManager::backToMainHallWithID(const std::vector<int>& hallTabs, void* data, int id,
                                            const std::vector<int>& tabs) {
  BaseView* top = getTopView();
  // Only a view already on top is reused. The same view deeper in the stack is not looked for, and
  // id 0 goes straight to the main hall.
  if (top && id != 0 && top->getViewID() == id) return backToViewWithID(id, tabs, data);
  return backToViewWithID(kHallMainViewId, hallTabs, data);
}

void PopUpViewManager::popBackPanelFromBackClick() {
  for (;;) {
    ScreenHost* host = ScreenHost::running();
    // The last panel is never closed by the back key, and a pending request cover blocks it. The
    // check is repeated on each round, because the previous pop changed the stack.
    if (!host || !host->takesBackKey() || panels_.size() < 2 || NetTouchNode::HasCovers()) return;
    BaseView* view = getTopView();
    if (!view || !view->getBackClickToClose()) return;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCloseFilterDropListEvent);
    view->onBackClick();
    // Read before `popTop`, as is the mask flag below, because the pop may close the view. A view
    // that hides nothing goes without animation.
    const PopUpAnimate animate = view->getHideBelow() ? view->getAnimated() : PopUpAnimate_None;
    // A view without its own mask closes together with the view below it.
    const bool closeBelowToo = !view->getUpdateMask();
    popTop(animate);
    if (!closeBelowToo) return;
  }
}

void PopUpViewManager::updatePanelVisible(UpdatePanelType type, PopUpAnimate animate) {
  // Group A: from the top down to the first panel that hides below; group B:
  // the panels under it, down to the next one that hides below.
  std::vector<CommonPanel*> groupA;
  // Example: panels 1, 2 and 3 from bottom to top, where 1 and 2 hide what is below. Group A is 3
  // and 2, group B is 1. If only panel 1 hides, group A takes all three and group B stays empty.
  std::vector<CommonPanel*> groupB;
  size_t index = panels_.size();
  while (index > 0) {
    CommonPanel* panel = panels_[--index];
    groupA.push_back(panel);
    BaseView* view = panel->getBaseView();
    if (view && view->getHideBelow()) break;
  }
  while (index > 0) {
    CommonPanel* panel = panels_[--index];
    groupB.push_back(panel);
    BaseView* view = panel->getBaseView();
    if (view && view->getHideBelow()) break;
  }
  // A panel slides only when the animation is its view's own.
  auto animationFor = [animate](CommonPanel* panel) {
    BaseView* view = panel->getBaseView();
    return view && view->getAnimated() == animate ? animate : PopUpAnimate_None;
  };
  // Each group from its lowest panel up; slides may change the stack, so the
  // panels are taken as they were.
  for (auto it = groupA.rbegin(); it != groupA.rend(); ++it) {
    (*it)->setVisible(true);
    // On a push the creation slide goes to the whole of group A, not just to the new panel, so
    // hooks of panels already open can run again.
    slidePanel(*it, type == UpdatePanelType_Push ? SlideType_CreateAtForeground : SlideType_EnterForeground,
               animationFor(*it));
  }
  // A pop has nothing to put away: the panels of group B stay as the earlier push left them.
  if (type == UpdatePanelType_Push) {
    for (auto it = groupB.rbegin(); it != groupB.rend(); ++it) {
      (*it)->setVisible(true);
      slidePanel(*it, SlideType_EnterBackground, animationFor(*it));
    }
  }
  updateMaskLayer();
}

void PopUpViewManager::slidePanel(CommonPanel* panel, SlideType slideType, PopUpAnimate animate) {
  if (!panel) return;
  if (!knownSlide(slideType)) {
    // An unknown slide type puts the panel at the origin without running a hook.
    panel->setPosition(0.0f, 0.0f);
    return;
  }
  const float width = engine::Director::getInstance()->getWinSize().width;
  const engine::Vec2 target = targetOf(slideType, width);
  PanelContainerBase* container = panel->getContainer();
  // Set before the first hook, which therefore sees the panel at its starting point.
  panel->setPosition(startOf(slideType, width));
  hookBefore(panel, slideType);
  // An interrupted slide leaves the panel in no settled state.
  if (panel->getActionByTag(kSlideActionTag)) panel->setPresentStatus(CommonPanelPresentStatus_None);

  // The pop-up effect exists only for a new panel; going to the background, coming back and
  // removal are instant in that mode.
  const bool animated = animate == PopUpAnimate_Slide ||
                        (animate == PopUpAnimate_PopUp && slideType == SlideType_CreateAtForeground);
  if (!animated) {
    // Stopping an unfinished slide also drops its pending completion, so that slide's closing hook
    // does not run.
    panel->stopActionByTag(kSlideActionTag);
    // The panel rests at the target, which for a move to the background is one window width to the
    // left; nothing hides it here.
    panel->setPosition(target);
    if (container) {
      container->setFrameVisible(true);
      container->showSlidePanelEffect(false);
    }
    hookAfter(panel, slideType);
    return;
  }

  if (container) {
    container->setFrameVisible(true);
    container->showSlidePanelEffect(false);
  }
  panel->stopActionByTag(kSlideActionTag);
  const bool visibleAtEnd =
      slideType == SlideType_CreateAtForeground || slideType == SlideType_EnterForeground;
  // Kept on the panel so that it can be replaced while the slide runs. It hides a panel that went
  // to the background or was removed, and puts it back at the origin.
  panel->slideCompletion = [panel, slideType, visibleAtEnd] {
    panel->setVisible(visibleAtEnd);
    panel->setPosition(0.0f, 0.0f);
    if (PanelContainerBase* frame = panel->getContainer()) {
      frame->setFrameVisible(true);
      frame->showSlidePanelEffect(false);
    }
    hookAfter(panel, slideType);
  };
  // The completion is looked up when it runs: the panel may have been given another since.
  auto complete = [panel] {
    if (panel->slideCompletion) {
      // Called through a copy, because the hooks may close the panel or replace its completion
      // while the function is still running.
      std::function<void()> completion = panel->slideCompletion;
      completion();
    }
  };

  engine::Action* slide = nullptr;
  if (animate == PopUpAnimate_Slide) {
    // The move starts from the position set above, so a new panel comes in from the right edge and
    // a returning one from the left.
    slide = engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(kSlideSeconds, target), kSlideEaseRate),
         engine::CallFunc::create(complete)});
  } else {
    panel->setVisible(true);
    // A pop-up opens in place, so the off-screen start position from above is undone at once.
    panel->setPosition(0.0f, 0.0f);
    float effectSeconds = 0.0f;
    if (container) {
      // The real frame stays hidden while the container's effect plays in its place.
      container->setFrameVisible(false);
      effectSeconds = container->showSlidePanelEffect(true);
    }
    // The frame appears `kFrameRevealSeconds` before the effect ends, and the effect is switched
    // off at its end. If the effect is shorter than that, or there is no container, the first wait
    // is 0 and the whole still lasts `kFrameRevealSeconds`.
    slide = engine::Sequence::create(
        {engine::DelayTime::create(std::max(0.0f, effectSeconds - kFrameRevealSeconds)),
         engine::CallFunc::create([panel] {
           if (PanelContainerBase* frame = panel->getContainer()) frame->setFrameVisible(true);
         }),
         engine::DelayTime::create(kFrameRevealSeconds), engine::CallFunc::create([panel] {
           if (PanelContainerBase* frame = panel->getContainer()) frame->showSlidePanelEffect(false);
         }),
         engine::CallFunc::create(complete)});
  }
  // The tag is how later calls find a running slide, to stop it or to leave the panel alone.
  slide->setTag(kSlideActionTag);
  panel->runAction(slide);
}

void PopUpViewManager::updateMaskLayer() {
  if (panels_.empty()) return;
  CommonPanel* target = nullptr;
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    BaseView* view = (*it)->getBaseView();
    // The highest view with a mask of its own gets it; views above it without one share that mask.
    if (view && view->getUpdateMask()) {
      target = *it;
      break;
    }
  }
  if (maskLayer_) {
    // The mask is made anew on each update, so darkness and opacity from the former owner do not
    // carry over.
    maskLayer_->removeFromParentAndCleanup(true);
    maskLayer_ = nullptr;
  }
  if (!target) return;
  maskLayer_ = MaskLayer::create();
  if (!maskLayer_) return;
  // Under the panel's clip node (1) and swallow layer (2).
  target->addChild(maskLayer_.get(), 0);
  const bool darken = target->getBaseView()->getDarkenBelow();
  maskLayer_->setDarken(darken);
  const ScreenHost* host = ScreenHost::running();
  // The battle screen's opacity applies only to a darkening mask; otherwise the mask keeps its own
  // default.
  if (darken && host && host->isBattleHost()) maskLayer_->setMaskOpacity(kBattleMaskOpacity);
  maskLayer_->getMaskNode()->setActivateMask(true);
}

void PopUpViewManager::removeAllViews() {
  if (maskLayer_) {
    maskLayer_->removeFromParentAndCleanup(true);
    maskLayer_ = nullptr;
  }
  // The stack is copied and emptied before any panel closes, so code called by `closePanel` sees
  // an empty stack and cannot disturb the loop. The slide hooks do not run here.
  const std::vector<CommonPanel*> panels = panels_;
  panels_.clear();
  for (CommonPanel* panel : panels) panel->closePanel(nullptr);
}

void PopUpViewManager::safeRemoveCommonPanel(const CommonPanel* panel) {
  // Only unlists the panel, without closing it; a panel that is not listed changes nothing.
  panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
}

// Layouts.

void PopUpViewManager::installNodeClass(const char* className,
                                        std::function<std::unique_ptr<engine::NodeLoader>()> makeLoader) {
  if (!className || !makeLoader) return;
  for (const CustomNodeClass& custom : installedNodeClasses()) {
    // Names are compared by their text, and the first installation of a class wins.
    if (std::string(custom.name) == className) return;
  }
  // The list keeps the pointer, not a copy of the text, so the name must live as long as the
  // program, as a string literal does.
  installedNodeClasses().push_back({className, makeLoader});
  // A manager that already exists gets the class now; one created later picks it up from the list
  // in its constructor.
  if (exists()) instance(true)->loaderLibrary_->registerLoader(className, makeLoader());
}

engine::Node* PopUpViewManager::LoadNodeFromCcbi(const char* className, const char* file,
                                                 engine::NodeLoader* loader, const engine::Size& parentSize) {
  // Taken over here: a class that already has a loader frees the spare one.
  std::unique_ptr<engine::NodeLoader> owned(loader);
  // Without a class name the loader is not registered and is freed on return.
  if (owned && className) loaderLibrary_->registerLoader(className, std::move(owned));
  // A null file makes the call a plain registration of the loader.
  if (!file) return nullptr;
  engine::LayoutReader reader(loaderLibrary_.get());
  return reader.read(file, nullptr, parentSize);
}

BaseView* PopUpViewManager::LoadBaseViewWithOptions(const char* className, const char* file,
                                                    engine::NodeLoader* loader, const BaseViewOption& option) {
  // The layout is measured against the area it will fill: the container's root for full-screen and
  // auto-layout, the option's own size for fixed, and the window for the rest.
  engine::Size parentSize = engine::Director::getInstance()->getWinSize();
  if (option.containerType == PanelContainerType_FullScreen || option.containerType == PanelContainerType_AutoLayout) {
    parentSize = getContainerSize(option.containerType);
  } else if (option.containerType == PanelContainerType_Fixed) {
    parentSize = option.size;
  }
  // Null when the layout could not be read or its root node is not a `BaseView`; the option is
  // then not applied.
  auto* view = dynamic_cast<BaseView*>(LoadNodeFromCcbi(className, file, loader, parentSize));
  if (view) view->applyOption(option);
  return view;
}

engine::Size PopUpViewManager::getContainerSize(PanelContainerType type) {
  auto found = containerSizes_.find(type);
  if (found != containerSizes_.end()) return found->second;
  // A container is built just to be measured, and the reference lets go of it on return. Its size
  // is then remembered per type.
  engine::RefPtr<PanelContainerBase> container(CommonPanel::createContainer(type));
  // This fallback is not stored, so the next call tries to build the container again.
  if (!container) return engine::Director::getInstance()->getWinSize();
  const engine::Size size = container->getRootSize();
  containerSizes_[type] = size;
  return size;
}

bool PopUpViewManager::unLoadNodeFromCcbi(const char* className) {
  // A null name gives false without asking the library.
  return className && loaderLibrary_->unregisterLoader(className);
}

const engine::NodeLoader* PopUpViewManager::getNodeLoader(const char* className) const {
  return className ? loaderLibrary_->getLoader(className) : nullptr;
}

bool PopUpViewManager::hasNodeLoader(const char* className) const {
  return className && loaderLibrary_->hasLoader(className);
}

bool PopUpViewManager::useIphoneXCCBI() {
  return engine::isTallWindow(engine::Director::getInstance()->getWinSize());
}
