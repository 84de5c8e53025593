#pragma once
// A building with a production queue (barrack, vehicle factory, air command,
// refinery): its queue is bound at birth, makes one step after the
// building's own think tick, is shown in a strip over the building for the
// local player, and is lost with the building.
#include "battle/unit/Building.h"
#include "engine/base/RefPtr.h"
#include "battle/unit/MakeReaearchQueueUI.h"
#include "battle/unit/SoldierMake.h"


class ProducerBuilding : public Building, public SoldierMake {
 public:
  // --- LogicUnit ---
  void onBorn() override;
  void battleUpdate(int index) override;
  void hashLogicState(StateHasher& hasher) const override;
  LogicProducer* asProducer() override { return this; }

  // --- Unit ---
  // The queue goes first: population back, no refund.
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;

  // The queue strip of the local player's building; null otherwise.
  MakeReaearchQueueUI* getQueueStrip() const { return queueStrip_.get(); }

 protected:
  // `stripOffset`: where the strip sits relative to the building.
  explicit ProducerBuilding(const engine::Vec2& stripOffset) : stripOffset_(stripOffset) {}

  // The flags of a factory at work (barrack, vehicle factory): each present
  // flag loops its frames and stops itself once the queue is empty; a flag
  // without frames goes. Nothing while the battle catches up or has no scene.
  virtual void makingAnimation();
  // The flags by the queue: at work while it holds entries, else flags 0 and 1
  // still on their first frame (flag 2 untouched).
  void updateMakingFlags();

 private:
  engine::Vec2 stripOffset_;
  engine::RefPtr<MakeReaearchQueueUI> queueStrip_;  // on the replication node of layer 2
};
