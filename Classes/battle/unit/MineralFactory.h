#pragma once
// The refinery: the main building; refines ore and trains harvesters in its
// production queue. A player without a living refinery is exposed on the
// minimap until the construction of a new one starts; a finished refinery
// sends its harvesters to the nearest ore within 20 tiles (gold before crystal).
#include <cstdint>

#include "battle/unit/ProducerBuilding.h"

class MineralFactory : public ProducerBuilding {
 public:
  // Squared tile reach of the refinery's ore: 20 tiles.
  static constexpr float kOreReach = 400.0f;

  static MineralFactory* create();

  // Only while under construction; the start of construction ends the
  // owner's minimap exposure.
  void buildingAddHp(Unit* harvester, int amount) override;
  using Building::buildingAddHp;
  // The nearest ore in reach becomes the rally unit, then the building's completion.
  void buildFinish() override;
  // The producer's loss (queue dropped), then the owner is exposed when no
  // other living refinery of theirs stands.
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void beAttacked(int damage, Unit* attacker, BattlePlayer* attackerPlayer) override;

  // The nearest living gold field within 20 tiles, else the nearest crystal
  // one; the earlier on equal distance; null when none is in reach.
  Unit* findRallyMineral() const;
  // Harvesters wanted and working for the fields within 20 tiles: a field
  // and a third more (rounded up) of each kind; the workers are the owner's
  // attacking harvesters without a building in making whose field is listed.
  void getHarvesterNum(int& goldWanted, int& goldHarvesters, int& crystalWanted, int& crystalHarvesters) const;

  // The battle screen's opening, pictures and sound only: the body and its
  // colour and flag sprites hide behind the start pictures, which play once
  // and give the body back.
  static constexpr const char* kStartSheet = "battle/unitLayer/building/battleStart.plist";
  static constexpr const char* kStartSound = "sound/battle/common/mineralFactoryStart.mp3";
  static constexpr float kStartFrameSeconds = 0.08f;
  void gameStartAnimationPrepare();
  void gameStartAnimation();
  engine::Sprite* getStartSprite() const { return startSprite_; }

 protected:
  MineralFactory();

 private:
  void showBody(bool shown);
  engine::Sprite* startSprite_ = nullptr;       // a child while the start plays
  engine::Sprite* startColorSprite_ = nullptr;  // a child while the start plays
  // The announcer's line for this refinery, when the local player should hear one.
  void announce(BattlePlayer* enemy, const char* ownPath, const char* alliedPath, const char* otherPath,
                int minIntervalMs) const;
};
