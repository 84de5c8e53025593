#pragma once
// The research queue of a laboratory (and of the missile and prism buildings):
// its second base beside `Building`. An order is checked and paid when its
// research command runs; the front entry counts its research time down by the
// logic's think ticks and, when done, becomes a technology of the owner.
#include <cstdint>
#include <deque>

#include "battle/logic/LogicUnit.h"
#include "battle/logic/ResearchData.h"

class BattlePlayer;
class Building;
class StateHasher;

class TechnologyResearch : public LogicResearcher {
 public:
  static constexpr int32_t kQueueSize = 8;
  static constexpr const char* kTechnologyDoneEvent = "event_battle_technology_done";
  // Refusal codes of `canAddResearch`.
  enum Refusal : int32_t {
    kAllowed = 0,
    kNotBound = 1,
    kNoRequiredUnit = 2,
    kQueueFull = 3,
    kNotResearchedHere = 4,
    kNoGold = 5,
    kNoCrystal = 6,
    kNotReady = 7,
    kNoRequiredTechnology = 8,
    kQueuedElsewhere = 9,
    kKnown = 10,
  };

  TechnologyResearch() = default;
  TechnologyResearch(const TechnologyResearch&) = delete;
  TechnologyResearch& operator=(const TechnologyResearch&) = delete;

  void initTechnologyResearch(Building* building, BattlePlayer* player);

  virtual int32_t getQueueSize() const { return kQueueSize; }
  int32_t canAddResearch(int32_t technologyId) const;
  int32_t addResearch(int32_t technologyId) override;
  void removeResearch(int32_t technologyId) override;
  // Refunds every queued entry and empties the queue.
  virtual void removeAllResearch();
  // One think tick of the countdown.
  void research();
  static void showTips(BattlePlayer* player, int32_t code, int32_t buildingType, int32_t requirementId);

  const std::deque<ResearchData>& getQueue() const override { return queue_; }
  int32_t getResearchNum() const { return static_cast<int32_t>(queue_.size()); }
  int32_t getFutureResearchNum() const { return futureResearchNum_; }
  void addFutureResearchNum(int32_t delta);
  Building* getResearchBuilding() const { return building_; }
  BattlePlayer* getResearchPlayer() const { return player_; }

  // The queue for the per-tick hash (the future count is the local screen's).
  void hashResearch(StateHasher& hasher) const;

 private:
  bool queuedInSameTypeLab(int32_t technologyId) const;

  Building* building_ = nullptr;
  BattlePlayer* player_ = nullptr;
  std::deque<ResearchData> queue_;
  int32_t futureResearchNum_ = 0;
};
