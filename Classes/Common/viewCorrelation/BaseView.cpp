/*
 * Keeps a view's framing options and ties its life to the services it uses: event listeners, HTTP
 * requests and the popup stack. The constructor subscribes to the time-out event and loads the
 * language sheets; cleanup drops the requests, and the destructor drops them again and ends the
 * subscriptions. Pushing and popping go through PopUpViewManager with the stored animation, so an
 * overload that takes one stores it first.
 */
#include "Common/viewCorrelation/BaseView.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpResponse.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"

namespace {
constexpr float kEffectFrameSeconds = 0.1f;
constexpr float kEffectY = -4.0f;
constexpr float kEffectXTall = 155.0f;
constexpr float kEffectX = 115.0f;
}  // namespace

BaseView::BaseView() {
  // Dispatched through the virtual table, so a view's own handler runs.
  addCustomListener(RequestSync::kTimeOutEvent, [this](engine::CustomEvent* event) { showReconnectionMessageBox(event); });
  designSize_ = engine::Director::getInstance()->getWinSize();
  addLanguageImage();
}

BaseView::~BaseView() {
  parentPanel_ = nullptr;
  // The listeners were registered with this view as owner, and their callbacks may hold its
  // pointer, so they are removed before the object is gone. listeners_ holds plain pointers and
  // does not free them.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  listeners_.clear();
  dropPendingRequests();
}

// Requests end here, but the event listeners stay until the destructor.
void BaseView::cleanup() {
  // A view removed with clean-up is done: no reply may reach it any more.
  dropPendingRequests();
  LayerBase::cleanup();
}

void BaseView::dropPendingRequests() {
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

engine::EventListenerCustom* BaseView::addCustomListener(const std::string& eventName,
                                                         engine::EventListenerCustom::Callback callback) {
  engine::EventListenerCustom* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      eventName, std::move(callback), this);
  if (listener) listeners_.push_back(listener);
  return listener;
}

// updateMask_ and backClickToClose_ are not taken from the option and keep their values.
void BaseView::applyOption(const BaseViewOption& option) {
  containerType_ = option.containerType;
  animated_ = option.animate;
  hideBelow_ = option.hideBelow;
  darkenBelow_ = option.darkenBelow;
  viewID_ = option.viewID;
  designSize_ = option.size;
  title_ = option.title;
  titleIsImg_ = option.titleIsImg;
  showCloseBtn_ = option.showCloseBtn;
  containerCCBI_ = option.containerCCBI;
}

void BaseView::showReconnectionMessageBox(engine::CustomEvent* event) {
  if (!event || !event->getUserData()) return;
  auto* response = static_cast<engine::HttpResponse*>(event->getUserData());
  if (!engine::HttpClient::hasInstance()) return;
  // The check is given the request and not this view, so the first view to hear the event may show
  // the box for another view's request. An unmatched request leaves the event to go on to the next
  // listener.
  if (!engine::HttpClient::getInstance()->checkTargetByRequest(response->getHttpRequest())) return;
  PopUpViewManager::instance(true)->showReconnectionMessageBox(response);
  // One box however many views are alive.
  event->stopPropagation();
}

void BaseView::pushSelfToViewStack() { PopUpViewManager::instance(true)->pushBackView(this, animated_); }

void BaseView::pushSelfToViewStack(bool hideBelow, bool darkenBelow, PopUpAnimate animate, bool updateMask,
                                   bool backClickToClose) {
  hideBelow_ = hideBelow;
  darkenBelow_ = darkenBelow;
  animated_ = animate;
  updateMask_ = updateMask;
  backClickToClose_ = backClickToClose;
  pushSelfToViewStack();
}

void BaseView::popSelfFromViewStack() { PopUpViewManager::instance(true)->popBackViewWithVerify(this, animated_); }

void BaseView::popSelfFromViewStack(PopUpAnimate animate) {
  // The new animation stays stored and serves later pushes and pops too.
  animated_ = animate;
  popSelfFromViewStack();
}

void BaseView::onTerminate(engine::Object* /*sender*/, int controlEvent) {
  if (controlEvent == engine::Control::kEventTouchUpInside) popSelfFromViewStack();
}

bool BaseView::isTopView() const {
  return PopUpViewManager::instance(true)->getTopView() == this;
}

void BaseView::addLanguageImage() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kLanguageSheet);
  frames.addSpriteFramesWithFile(kLanguageSheet1);
}

void BaseView::setShowBottomEffect(bool show) {
  showBottomEffect_ = show;
  if (!show) {
    if (bottomEffect_) {
      bottomEffect_->stopActionByTag(kBottomEffectActionTag);
      bottomEffect_->setVisible(false);
    }
    return;
  }
  // The sprite is made on first use and kept; switching the effect off only stops and hides it.
  if (!bottomEffect_) {
    bottomEffect_ = engine::Sprite::create();
    bottomEffect_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addChild(bottomEffect_);
    bottomEffect_->setPosition(PopUpViewManager::useIphoneXCCBI() ? kEffectXTall : kEffectX, kEffectY);
  }
  // Stops a running effect first, so that a repeated call does not leave two actions with the same
  // tag on the sprite.
  bottomEffect_->stopActionByTag(kBottomEffectActionTag);
  bottomEffect_->setVisible(true);
  engine::RepeatForever* effect =
      ActionFactory::createRepeatForever(kBottomEffectSheet, kBottomEffectPattern, kEffectFrameSeconds, 0.0f);
  if (!effect) return;
  effect->setTag(kBottomEffectActionTag);
  bottomEffect_->runAction(effect);
}

void BaseView::visit(engine::Renderer* renderer) {
  // Leaving before the clip is set keeps the before and after calls paired.
  if (!isVisible()) return;
  ScissorView_beforeVisit(renderer);
  LayerBase::visit(renderer);
  ScissorView_afterVisit(renderer);
}
