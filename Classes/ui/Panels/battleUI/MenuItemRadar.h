#pragma once
// The radar item of the HUD's shortcuts. Its wait is the player's next
// allowed radar time against the battle time, out of the radar's cool-down,
// shown as the skill items show it. A tap toggles it (the next map tap drops
// a radar there); once ready it can also be dragged onto the map: released
// (or cancelled) more than 100 points from the item, it sends 70138 with the
// centre of the tile under the finger. Without the radar's unit row it shows
// no progress or preview and sends nothing.
#include "ui/Panels/battleUI/MenuItemSkill.h"

class BattlePlayer;
struct CFGUnit;

class MenuItemRadar : public MenuItemSkill {
 public:
  static MenuItemRadar* create(BattlePlayer* player);

  void refresh() override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  BattlePlayer* getPlayer() const { return player_; }

 protected:
  friend class MenuItemBase;
  MenuItemRadar() = default;
  ~MenuItemRadar() override = default;

 private:
  void initRadar(BattlePlayer* player);
  // The wait left in ms (0 or less: ready); false without a player or row.
  bool waitLeft(int32_t& left) const;
  void releaseTouch(engine::Touch* touch);

  BattlePlayer* player_ = nullptr;
  // The radar row's values, copied: the hall scene that follows a battle
  // reloads the tables while this item's last frame may still run.
  bool hasRadarRow_ = false;
  int radarBuildTime_ = 0;
  short radarViewRange_ = 0;
};
