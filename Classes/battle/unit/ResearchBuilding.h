#pragma once
// A building with a research queue (the three laboratories): its queue is
// bound at birth, counts down after the building's own think tick and is
// shown in a strip over the building for the local player. A lost lab keeps
// its queue as it was (nothing counts down any more, nothing comes back).
#include "battle/unit/Building.h"
#include "engine/base/RefPtr.h"
#include "battle/unit/MakeReaearchQueueUI.h"
#include "battle/unit/TechnologyResearch.h"


class ResearchBuilding : public Building, public TechnologyResearch {
 public:
  // --- LogicUnit ---
  void onBorn() override;
  void battleUpdate(int index) override;
  void hashLogicState(StateHasher& hasher) const override;
  LogicResearcher* asResearcher() override { return this; }

  MakeReaearchQueueUI* getQueueStrip() const { return queueStrip_.get(); }

 protected:
  explicit ResearchBuilding(const engine::Vec2& stripOffset) : stripOffset_(stripOffset) {}

 private:
  engine::Vec2 stripOffset_;
  engine::RefPtr<MakeReaearchQueueUI> queueStrip_;  // on the replication node of layer 2
};
