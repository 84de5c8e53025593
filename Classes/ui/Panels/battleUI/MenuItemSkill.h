#pragma once
// What the HUD's skill items share (the missile, radar and rally items): a
// radio whose tap toggles it and unticks the other radios of its menu, and
// whose waiting time shows as grey pictures with a radial progress overlay
// over a background and the whole seconds left, refreshed every 0.2 s. Each
// item says how long is left and how long the whole wait is.
#include <cstdint>
#include <functional>
#include <vector>

#include "Common/component/MenuItemCheckBox.h"
#include "foundation/EventAutoManager.h"

namespace engine {
class ProgressTimer;
}

class BattleLogic;
class BattleScene;
class CharacterNode;

class MenuItemSkill : public MenuItemRadio, public EventAutoManager {
 public:
  static constexpr float kRefreshSeconds = 0.2f;
  // A drag drops on the map only this far from the item's centre.
  static constexpr float kDropDistance = 100.0f;

  virtual void refresh() = 0;

  // Toggles, unticks the other radios of its menu, then taps.
  void activate() override;

  engine::Sprite* getProgressBackground() const { return progressBg_; }
  engine::ProgressTimer* getProgress() const { return progress_; }
  CharacterNode* getSecondsLabel() const { return secondsLabel_; }
  // The drag preview, a child while a drag runs.
  engine::Node* getPreview() const { return preview_; }

  // The battle scene of a logic (null without one), the map point under the
  // middle of its shown map, and a request sent on its battle link.
  static BattleScene* sceneOf(const BattleLogic* logic);
  static bool visibleMapCentre(BattleScene& scene, engine::Vec2& mapPoint);
  static void sendToBattle(const BattleLogic* logic, const std::vector<uint8_t>& request);

 protected:
  MenuItemSkill() = default;
  ~MenuItemSkill() override = default;

  // The progress parts and the refresh every 0.2 s.
  void initSkill();
  engine::Vec2 middle() const;
  void setGrey(bool grey);
  void setWaiting(bool waiting);
  // `left` ms of a `full` ms wait: under 1 the pictures are normal and the
  // progress parts hidden; else the seconds left (rounded down), the overlay
  // at 100 − left × 100 / full when the full wait is known, grey pictures.
  void showWait(int32_t left, int32_t full);
  // A drag's move: its first makes the preview (hidden, named, filled by
  // `fill`); every move puts it under the finger, shown beyond the drop distance.
  void movePreview(const engine::Touch* touch, const char* name, const std::function<void(engine::Node&)>& fill);
  // The end of a touch: the preview goes; true when a drag had made one.
  bool dropPreview();
  // Whether the touch lies beyond the drop distance from the item's centre.
  bool isBeyondDrop(const engine::Touch* touch) const;
  // Where a touch lies in the map container of the scene (false without one).
  static bool mapPointOf(BattleScene* scene, const engine::Touch* touch, engine::Vec2& mapPoint);

 private:
  engine::Sprite* progressBg_ = nullptr;
  engine::ProgressTimer* progress_ = nullptr;
  CharacterNode* secondsLabel_ = nullptr;
  engine::Node* preview_ = nullptr;
};
