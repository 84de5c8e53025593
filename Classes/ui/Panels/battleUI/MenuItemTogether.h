#pragma once
// The rally (together) item beside the minimap. Its wait is the player's next
// allowed rally time against the battle time, out of 10 s. A touch that began
// on it and ends (or is cancelled) inside its box while the wait is over
// sends 70127 kind 3 with the player's id and team and the tile under the
// middle of the shown map; the release is also a tap, which toggles its look.
// Nothing is sent while it waits or when the finger leaves the item.
#include "ui/Panels/battleUI/MenuItemSkill.h"

class BattlePlayer;

class MenuItemTogether : public MenuItemSkill {
 public:
  // The whole wait after a rally: the logic moves the next allowed rally
  // time this much on when the rally's echo arrives.
  static constexpr int32_t kRallyWaitMs = 10000;

  static MenuItemTogether* create(BattlePlayer* player);

  void refresh() override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  BattlePlayer* getPlayer() const { return player_; }

 protected:
  friend class MenuItemBase;
  MenuItemTogether() = default;
  ~MenuItemTogether() override = default;

 private:
  void initTogether(BattlePlayer* player);
  int32_t waitLeft() const;
  void releaseTouch(engine::Touch* touch);

  BattlePlayer* player_ = nullptr;
};
