/*
 * Shows a small draggable window with a running clock, an expected-time hint and a cancel button
 * while matching goes on. Three socket messages and one event from the hall scene feed it: their
 * times go through applyTimes, which restarts the counting, and the room owner's id decides
 * whether the cancel button is seen. Between messages countTime advances the waited time on its
 * own. Socket callbacks last from the constructor to the destructor, whereas touch handling begins
 * when the layout is loaded and ends in onExit.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/RepeatForever.h"
#include "Common/component/ControlButtonBase.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kClockShadow{72, 148, 220};
constexpr engine::Color3B kHintFill{165, 188, 228};
// A sample number used for measuring: the hint is centred with this two-digit value before any
// real time is known.
constexpr int kHintArgument = 20;

std::string hintText(long long seconds) {
  return LanguageManager::instance(true)->getLanguage("MatchUI_expectedNeedsTime",
                                                      std::vector<std::string>{std::to_string(seconds)});
}

// Room types whose hint shows after the first second; the others after 9 s.
bool hintsEarly(int roomType) { return roomType == 103 || roomType == 301; }

}  // namespace

engine::Node* MatchingFloatingWindowUILoader::createNode() const {
  auto* view = new MatchingFloatingWindowUI();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

MatchingFloatingWindowUI* MatchingFloatingWindowUI::showUI() {
  auto* window = dynamic_cast<MatchingFloatingWindowUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new MatchingFloatingWindowUILoader(), engine::Director::getInstance()->getWinSize()));
  // Named by its class, so that it is found by name like the views' members.
  if (window) window->setName(kClassName);
  return window;
}

MatchingFloatingWindowUI::MatchingFloatingWindowUI() {
  // The callbacks are registered before the layout is read, so the handlers must cope with widgets
  // that are still null.
  g_SocketMatch.addCallback(MatchMessages::kRoomState, this, &MatchingFloatingWindowUI::revLoginInNormalMatching);
  g_SocketMatch.addCallback(MatchMessages::kTeamMatchState, this, &MatchingFloatingWindowUI::recvMatchToByTeamInfo);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &MatchingFloatingWindowUI::recvOutRoom);
  addCustomListener(HallScene::kRankMatchingInfoEvent,
                    [this](engine::CustomEvent* event) { showMatchingInfo(event); });
  GameController::instance(true)->setKeepConnectMatch(true);
}

MatchingFloatingWindowUI::~MatchingFloatingWindowUI() {
  // The controller may already be gone when the window is destroyed, hence the test.
  if (GameController* controller = GameController::existingInstance()) controller->setKeepConnectMatch(false);
  // One call drops the socket callbacks registered for this window; without it the socket would go
  // on calling a destroyed object.
  g_SocketMatch.removeCallback(this);
}

void MatchingFloatingWindowUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // The size has to be set before the texts are centred in it; the hit test and the limits of
  // dragging rely on it too.
  setContentSize(engine::Size(kWidth, kHeight));
  // These children are found by tag, and a missing one or one of another type leaves null, so each
  // use is guarded.
  clock_ = dynamic_cast<engine::Label*>(getChildByTag(kClockTag));
  hint_ = dynamic_cast<engine::Label*>(getChildByTag(kHintTag));
  cancel_ = dynamic_cast<ControlButtonBase*>(getChildByTag(kCancelTag));
  animation_ = getChildByTag(kAnimationTag);
  if (clock_) {
    engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kBlack, false);
    setLabelStyle(clock_, style, true, kClockShadow, 1);
  }
  if (hint_) {
    engine::FontDefinition style = createStrokeByArgs(22, kHintFill, false, kBlack, false);
    setLabelStyle(hint_, style, true, kBlack, 1);
  }
  if (cancel_) {
    cancel_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // Centred with their widest texts, then emptied until the times come.
  if (hint_) {
    hint_->setString(hintText(kHintArgument));
    hint_->setVisible(false);
    gComponentHorizontalLayout(this, 0.0f, hint_, nullptr);
  }
  if (clock_) {
    clock_->setString("00:00");
    gComponentHorizontalLayout(this, 0.0f, clock_, nullptr);
  }
  if (hint_) hint_->setString("");
  if (clock_) clock_->setString("");

  listener_ = engine::TouchListener::create();
  // Swallowing concerns the touches that onTouchBegan claims; those outside the window still reach
  // what lies below.
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
    return onTouchBegan(touch, event);
  };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  showAnimation();
}

void MatchingFloatingWindowUI::showAnimation() {
  // The sheet is loaded first because the loop's frames are looked up in it; if it cannot be
  // loaded, the node stays without animation.
  if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet) || !animation_) return;
  if (engine::Action* loop = ActionFactory::createRepeatForever("", kFrames, 0.08f, 0.0f)) animation_->runAction(loop);
}

bool MatchingFloatingWindowUI::isTouchInside(const engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
  // space and not to the window's own.
  return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

bool MatchingFloatingWindowUI::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!isVisible() || !isTouchInside(touch)) return false;
  touchStart_ = touch->getLocation();
  dragging_ = false;
  return true;
}

void MatchingFloatingWindowUI::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!touch || !getParent()) return;
  const engine::Vec2 at = touch->getLocation();
  if (!dragging_) {
    const float dx = at.x - touchStart_.x;
    const float dy = at.y - touchStart_.y;
    // Comparing squares saves the root: a move of 3 by 4 counts as 25 against the squared slop.
    // Once the slop has been passed, dragging_ stays set and even tiny moves are followed until
    // the touch ends.
    if (dx * dx + dy * dy < kDragSlop * kDragSlop) return;
    dragging_ = true;
  }
  const engine::Vec2 point = getParent()->convertToNodeSpace(at);
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  const engine::Size size = getContentSize();
  // The window's middle follows the finger, held within the screen. With a screen 1280 wide and a
  // window 300 wide, a finger at 100 gives -50 and so 0, and one at 1200 gives 1050 and so 980.
  // The inner max keeps the upper limit from falling below 0 when the window is larger than the
  // screen, since std::clamp needs ordered limits.
  const float x = std::clamp(point.x - size.width / 2, 0.0f, std::max(0.0f, screen.width - size.width));
  const float y = std::clamp(point.y - size.height / 2, 0.0f, std::max(0.0f, screen.height - size.height));
  setPosition(x, y);
}

void MatchingFloatingWindowUI::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  dragging_ = false;
}

void MatchingFloatingWindowUI::applyTimes(double estimate, double waited) {
  estimate_ = estimate;
  waited_ = waited;
  // The hint shows the total, not the time left: an estimate of 30.5 with 12.4 already waited
  // makes 42.9, shown as 42. It is written only here, so it stays the same while the clock runs.
  if (hint_) hint_->setString(hintText(static_cast<long long>(estimate_ + waited_)));
  // Stopping first means that repeated messages restart the tick instead of adding to it. With an
  // estimate of 0 or less nothing is scheduled, so the clock and the hint's visibility stay as
  // they are.
  unschedule(&MatchingFloatingWindowUI::countTime);
  if (estimate_ > 0.0) schedule(&MatchingFloatingWindowUI::countTime, kTickSeconds);
}

void MatchingFloatingWindowUI::showCancelForOwner() {
  // Compares the last known owner with the local player, so it has to run again whenever either
  // the owner or the matching state changes.
  if (cancel_) cancel_->setVisible(homeownerId_ == PlayerInfo::instance(true)->getPlayerId());
}

void MatchingFloatingWindowUI::revLoginInNormalMatching(void* message, unsigned length) {
  MatchMessages::RoomState room;
  // A message that cannot be read is dropped, and the count goes on with the earlier times.
  if (!MatchMessages::readRoomState(message, length, room)) return;
  applyTimes(room.estimate, room.waited);
}

void MatchingFloatingWindowUI::recvMatchToByTeamInfo(void* message, unsigned length) {
  MatchMessages::TeamMatchState state;
  if (!MatchMessages::readTeamMatchState(message, length, state)) return;
  applyTimes(state.estimate, state.waited);
  showCancelForOwner();
}

void MatchingFloatingWindowUI::showMatchingInfo(engine::CustomEvent* event) {
  // The hall scene sends on only a 40309 that holds its whole header.
  const void* message = event ? event->getUserData() : nullptr;
  MatchMessages::RoomState room;
  // The event carries no length, so the header's size is passed in its place; anything behind the
  // header must not be read on this path.
  if (!MatchMessages::readRoomState(message, MatchMessages::kRoomStateHeader, room)) return;
  applyTimes(room.estimate, room.waited);
  showCancelForOwner();
}

void MatchingFloatingWindowUI::recvOutRoom(void* message, unsigned length) {
  MatchMessages::PlayerLeft left;
  // An id of 0 or less names no new owner, so the stored owner and the cancel button stay
  // unchanged.
  if (!MatchMessages::readPlayerLeft(message, length, left) || left.newOwnerId <= 0) return;
  homeownerId_ = left.newOwnerId;
  showCancelForOwner();
}

void MatchingFloatingWindowUI::onTouchButton(engine::Object* /*sender*/, int controlEvent) {
  if (controlEvent != engine::Control::kEventTouchUpInside) return;
  // This only sends the request; the window neither closes nor stops its clock here.
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kCancelMatch));
}

void MatchingFloatingWindowUI::countTime(float dt) {
  waited_ += dt;
  // Decided anew on each tick, so a message that sets the waited time back below the limit hides
  // the hint again.
  if (hint_) hint_->setVisible(waited_ >= (hintsEarly(roomType_) ? 1.0 : 9.0));
  if (clock_) {
    // Rounding up makes a started second count in full: 0.1 s shows as 1 and 9.2 s as 10.
    clock_->setString(TimeUtils::Util_getHourMinSec(static_cast<int32_t>(std::ceil(waited_)), true, false));
  }
}

void MatchingFloatingWindowUI::onExit() {
  BaseView::onExit();
  if (listener_) {
    // The listener's callbacks hold a plain pointer to this window, so it must be removed before
    // the window can go away. It is created only in onNodeLoaded, so a window put back on stage
    // after this no longer reacts to dragging.
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_ = nullptr;
  }
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  unschedule(&MatchingFloatingWindowUI::countTime);
}
