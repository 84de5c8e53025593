#pragma once
// The small window floating at the top of the hall while the match server
// looks for opponents: a running clock of the time waited, a hint with the
// expected wait once the wait has lasted a while, a looping searching
// animation and a cancel button for the owner. The player drags it anywhere
// inside the screen; touches inside it are taken, touches outside reach what
// lies below. It is not on the view stack: the hall scene adds it to its
// float layer (tag 123457, top centre) and removes it when the controller
// reports the cancel.
//
// The layout's parts are found by tag: 1 the hint, 2 the clock, 3 the
// animation node, 4 the cancel button. Main thread only.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/touch/TouchListener.h"

namespace engine {
class Label;
}  // namespace engine
class ControlButtonBase;

class MatchingFloatingWindowUI : public BaseView, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "MatchingFloatingWindowUI";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/MatchingFloatingWindowUI.ccbi";
  static constexpr float kWidth = 420.0f;
  static constexpr float kHeight = 120.0f;
  static constexpr int kHintTag = 1;
  static constexpr int kClockTag = 2;
  static constexpr int kAnimationTag = 3;
  static constexpr int kCancelTag = 4;
  static constexpr const char* kSheet = "panel/militaryRankBattleMatchUI.plist";
  static constexpr const char* kFrames = "match_RuningEff/%d.png";
  static constexpr float kTickSeconds = 0.1f;
  // A touch becomes a drag once it has moved this far from where it went
  // down; a shorter one is a tap and leaves the float where it is.
  static constexpr float kDragSlop = 5.0f;

  // A new float, not on the view stack, named "MatchingFloatingWindowUI"; null
  // when its layout cannot be read.
  static MatchingFloatingWindowUI* showUI();

  MatchingFloatingWindowUI();
  ~MatchingFloatingWindowUI() override;

  virtual long long getHomeownerId() const { return homeownerId_; }
  virtual void setHomeownerId(long long id) { homeownerId_ = id; }
  virtual int getRoomType() const { return roomType_; }
  virtual void setRoomType(int roomType) { roomType_ = roomType; }

  // Match-socket handlers: 40309, 40306, 40323.
  void revLoginInNormalMatching(void* message, unsigned length);
  void recvMatchToByTeamInfo(void* message, unsigned length);
  void recvOutRoom(void* message, unsigned length);
  // "event_rank_matching_info": a 40309 message, handled as a 40306.
  void showMatchingInfo(engine::CustomEvent* event);
  // The cancel button: sends 30331.
  void onTouchButton(engine::Object* sender, int controlEvent);
  void countTime(float dt);
  void showAnimation();

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  bool isTouchInside(const engine::Touch* touch) const override;
  void onExit() override;

  double getWaited() const { return waited_; }
  double getEstimate() const { return estimate_; }
  engine::Label* getHintLabel() const { return hint_; }
  engine::Label* getClockLabel() const { return clock_; }
  ControlButtonBase* getCancelButton() const { return cancel_; }
  engine::Node* getAnimationNode() const { return animation_; }

 private:
  // The times of a 40306 or of a 40309 turned into one.
  void applyTimes(double estimate, double waited);
  void showCancelForOwner();

  engine::Label* hint_ = nullptr;
  engine::Label* clock_ = nullptr;
  engine::Node* animation_ = nullptr;
  ControlButtonBase* cancel_ = nullptr;
  engine::RefPtr<engine::TouchListener> listener_;
  long long homeownerId_ = 0;
  int roomType_ = 0;
  engine::Vec2 touchStart_;
  bool dragging_ = false;
  double waited_ = 0.0;
  double estimate_ = 0.0;
};

class MatchingFloatingWindowUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
