#pragma once
// The missile item of the HUD's bottom bar, armed by the player's missile
// centre. Its waiting time shows as a grey picture with a radial progress
// overlay and the whole seconds left, refreshed every 0.2 s. A tap toggles it
// (the next map tap fires there); once charged it can also be dragged onto
// the map, a drop more than 100 points from the item firing at the tile under
// the finger.
#include <cstdint>

#include "engine/base/RefPtr.h"
#include "ui/Panels/battleUI/MenuItemSkill.h"

class Building;

class MenuItemMissile : public MenuItemSkill {
 public:
  static MenuItemMissile* create(int missileType);

  // Retains the centre; null detaches.
  void setBuilding(Building* centre);
  Building* getBuilding() const { return centre_.get(); }
  int getID() const { return missileType_; }
  void refresh() override;

  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 protected:
  friend class MenuItemBase;
  MenuItemMissile() = default;
  ~MenuItemMissile() override = default;

 private:
  void initMissile(int missileType);
  bool charged() const;
  void releaseDrag(engine::Touch* touch);

  int missileType_ = 0;
  engine::RefPtr<Building> centre_;
};
