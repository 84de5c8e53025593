#pragma once
// The missile item of the HUD's bottom bar, armed by the player's missile
// centre. Its waiting time shows as a grey picture with a radial progress
// overlay and the whole seconds left, refreshed every 0.2 s. A tap toggles it
// (the next map tap fires there); once charged it can also be dragged onto
// the map, a drop more than 100 points from the item firing at the tile under
// the finger.
#include <cstdint>

#include "Common/component/MenuItemCheckBox.h"
#include "engine/base/RefPtr.h"
#include "foundation/EventAutoManager.h"

namespace engine {
class ProgressTimer;
}

class Building;
class CharacterNode;

class MenuItemMissile : public MenuItemRadio, public EventAutoManager {
 public:
  static constexpr float kRefreshSeconds = 0.2f;
  static constexpr float kDropDistance = 100.0f;

  static MenuItemMissile* create(int missileType);

  // Retains the centre; null detaches.
  void setBuilding(Building* centre);
  Building* getBuilding() const { return centre_.get(); }
  int getID() const { return missileType_; }
  void refresh();

  // Toggles, unticks the other radios of its menu, then taps.
  void activate() override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  engine::Sprite* getProgressBackground() const { return progressBg_; }
  engine::ProgressTimer* getProgress() const { return progress_; }
  CharacterNode* getSecondsLabel() const { return secondsLabel_; }
  engine::Node* getPreview() const { return preview_; }

 protected:
  friend class MenuItemBase;
  MenuItemMissile() = default;
  ~MenuItemMissile() override = default;

 private:
  void initMissile(int missileType);
  bool charged() const;
  engine::Vec2 middle() const;
  void releaseDrag(engine::Touch* touch);
  void setWaiting(bool waiting);

  int missileType_ = 0;
  engine::RefPtr<Building> centre_;
  engine::Sprite* progressBg_ = nullptr;
  engine::ProgressTimer* progress_ = nullptr;
  CharacterNode* secondsLabel_ = nullptr;
  engine::Node* preview_ = nullptr;  // a child while a drag runs
};
