#pragma once
// What the battle logic asks of the scene that shows it (the battle scene with
// its HUD, minimap and fog layer). The logic runs with no scene at all (tests,
// replay runner, headless clients): every call through here is guarded by the
// logic, and nothing the scene answers changes battle state.
#include <cstdint>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

class LogicUnit;

// What touching a battle tip does: nothing, point the player at a building
// type to build, or at a technology to research (the tip's data is the
// 4-byte type or technology id).
enum class BattleTipGo : int32_t { kNone = 0, kNoBuilding = 1, kNoTechnology = 2 };

namespace engine {
class Node;
}

class BattleSceneLink {
 public:
  virtual ~BattleSceneLink() = default;

  // The scene's own step: every frame during the start delay, then every think tick.
  virtual void battleUpdate() = 0;
  virtual void gameStartAnimation() = 0;
  // Removes the start overlay (the scene's child with tag 999).
  virtual void removeStartOverlay() = 0;

  virtual void addUnit(LogicUnit* unit) = 0;
  // Adds a presentation node to one of the six unit layers (0 to 5).
  virtual void addNode(engine::Node* /*node*/, int /*layer*/) {}
  // A guide line of arrows of the named frame, not yet placed (null when the
  // scene has none to give), and its redraw from `from` to `to`, both in the
  // unit layers' coordinates.
  virtual engine::Node* createMoveLine(const std::string& /*arrowFrame*/) { return nullptr; }
  virtual void updateMoveLine(engine::Node* /*line*/, const engine::Vec2& /*from*/, const engine::Vec2& /*to*/) {}
  virtual engine::Rect getCurScreenRect() const = 0;
  // The map point at the centre of the screen.
  virtual engine::Vec2 getCurScreenPos() const = 0;

  virtual void showPlayerPosition(const engine::Vec2& position) = 0;
  virtual void showLoadingBar(int percent) = 0;
  virtual void removeLoadingBar() = 0;
  // Fast catch-up: hide fog, HUD and minimap and close the HUD's voice chat;
  // show them again when it ends.
  virtual void onRecoverStart() = 0;
  virtual void onRecoverFinish() = 0;
  // The HUD learns that the battle logic has started.
  virtual void onRecoverDone() = 0;
  virtual void showResultUI() = 0;
  // The training camp's leave button, once its battle has begun (only the
  // training scene has one).
  virtual void showLeaveButton() {}
  virtual void openOrCloseBuildingPlan(int32_t unitType) = 0;
  virtual void showGuideLine() = 0;
  // The HUD's refund animation of a cancelled building at its scene position
  // (nothing when the scene has no HUD).
  virtual void playGoldReturnAni(const engine::Vec2& /*position*/, bool /*crystal*/) {}
  // A short tip line over the battle screen for the local player.
  virtual void showBattleTip(const std::string& /*text*/, BattleTipGo /*go*/, int32_t /*data*/) {}
};
