#pragma once
// Plays a battle scene as a player plays it: selects units with a finger or a
// two-finger frame, taps the map and units, drags and double taps, all as
// touches injected through the touch dispatcher at the screen points of map
// points (converted through the scene's map view as it stands), with time
// moved on by the caller's clock (the screen-test harness's frames, or a live
// battle's frames that also move the server on). The scene decides what each
// gesture means and sends the orders itself, so a scripted battle sends
// exactly the bytes a player's would.
#include <functional>
#include <vector>

#include "battle/scene/BattleScene.h"
#include "battle/unit/Unit.h"
#include "engine/base/Vec2.h"
#include "engine/touch/TouchDispatcher.h"

namespace testsupport {

class BattleOrderDriver {
 public:
  // Touch ids of the driver's two fingers.
  static constexpr int kFirstFinger = 51;
  static constexpr int kSecondFinger = 52;
  // Long enough for the scene to take the next tap as a new one, and for a
  // single tap's waiting move to leave.
  static constexpr double kSettleSeconds = 0.3;
  // Two taps of a double tap come this far apart.
  static constexpr double kDoubleTapGapSeconds = 0.1;

  // `step` moves time on by the given seconds.
  BattleOrderDriver(BattleScene& scene, std::function<void(double)> step) : scene_(scene), step_(std::move(step)) {}

  engine::Vec2 screenOf(const engine::Vec2& mapPoint) const { return scene_.mapToScreen(mapPoint); }
  engine::Vec2 screenOf(const Unit* unit) const { return screenOf(unit->getPosition()); }

  // --- Gestures ---
  void tapMap(const engine::Vec2& mapPoint) { dispatcher().tap(screenOf(mapPoint), kFirstFinger); }
  void tapUnit(const Unit* unit) { tapMap(unit->getPosition()); }
  void doubleTapMap(const engine::Vec2& mapPoint) {
    tapMap(mapPoint);
    step_(kDoubleTapGapSeconds);
    tapMap(mapPoint);
  }
  void doubleTapUnit(const Unit* unit) { doubleTapMap(unit->getPosition()); }
  // One finger from `from` to `to` (map points as they are on screen when the
  // finger goes down), in `steps` moves.
  void dragMap(const engine::Vec2& from, const engine::Vec2& to, int steps = 4) {
    dispatcher().drag(screenOf(from), screenOf(to), steps, kFirstFinger);
  }
  // Two fingers at opposite corners; lifting the second commits the frame.
  void frameMap(const engine::Vec2& cornerA, const engine::Vec2& cornerB) {
    const engine::Vec2 a = screenOf(cornerA);
    const engine::Vec2 b = screenOf(cornerB);
    dispatcher().touchBegan(kFirstFinger, a);
    dispatcher().touchBegan(kSecondFinger, b);
    dispatcher().touchMoved(kSecondFinger, b);
    dispatcher().touchEnded(kSecondFinger, b);
    dispatcher().touchEnded(kFirstFinger, a);
  }
  void wait(double seconds) { step_(seconds); }
  void settle() { step_(kSettleSeconds); }

  // --- Orders ---
  // Frames the smallest rectangle around the units' places (the own soldiers
  // inside it are selected).
  void select(const std::vector<Unit*>& units) {
    if (units.empty()) return;
    engine::Vec2 low = units.front()->getPosition();
    engine::Vec2 high = low;
    for (const Unit* unit : units) {
      const engine::Vec2 at = unit->getPosition();
      low = engine::Vec2(at.x < low.x ? at.x : low.x, at.y < low.y ? at.y : low.y);
      high = engine::Vec2(at.x > high.x ? at.x : high.x, at.y > high.y ? at.y : high.y);
    }
    frameMap(low - engine::Vec2(kFrameMargin, kFrameMargin), high + engine::Vec2(kFrameMargin, kFrameMargin));
    settle();
  }
  // The selected units go to the map point: a single tap, then the wait
  // after which the scene sends it.
  void moveTo(const engine::Vec2& mapPoint) {
    tapMap(mapPoint);
    settle();
  }
  // A double tap on the map: the other kind of move, sent at once.
  void doubleMoveTo(const engine::Vec2& mapPoint) {
    doubleTapMap(mapPoint);
    settle();
  }
  void attack(const Unit* target) {
    tapUnit(target);
    settle();
  }

 private:
  static constexpr float kFrameMargin = 2.0f;
  static engine::TouchDispatcher& dispatcher() { return engine::TouchDispatcher::getInstance(); }

  BattleScene& scene_;
  std::function<void(double)> step_;
};

}  // namespace testsupport
