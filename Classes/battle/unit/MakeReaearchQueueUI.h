#pragma once
// The small strip beside a producing or researching building of the local
// player: the icon of the unit or technology in progress, a progress ring,
// the whole seconds left and the number of queued items. It only reads the
// queues and changes no battle state.
#include <deque>
#include <utility>
#include <vector>

#include "battle/logic/ResearchData.h"
#include "battle/logic/SoldierMakeData.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class CharacterNode;
class Unit;
namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class MakeReaearchQueueUI : public engine::Node {
 public:
  static constexpr int kReplicationLayer = 2;

  static MakeReaearchQueueUI* create();
  // The strip of `building`'s owner when that is the battle's local player:
  // made, put on the building's replication node of layer 2 at `offset` and
  // hidden. Null for other owners, without a scene, or when it cannot be built.
  static MakeReaearchQueueUI* attachTo(Unit& building, const engine::Vec2& offset);

  bool init() override;
  // Refreshes from one queue (the other is null); an empty queue hides the strip.
  void updateQueue(const std::deque<SoldierMakeData>* production, const std::deque<ResearchData>* research);

  engine::Sprite* getIcon() const { return icon_; }
  engine::ProgressTimer* getRing() const { return ring_; }
  CharacterNode* getTimeLabel() const { return timeLabel_; }
  CharacterNode* getCountLabel() const { return countLabel_; }

 protected:
  MakeReaearchQueueUI() = default;

 private:
  engine::Sprite* icon_ = nullptr;         // child
  engine::ProgressTimer* ring_ = nullptr;  // child
  CharacterNode* timeLabel_ = nullptr;     // child
  CharacterNode* countLabel_ = nullptr;    // child
  // One pair per queued entry, exactly one side set; refilled without shrinking.
  std::vector<std::pair<const SoldierMakeData*, const ResearchData*>> items_;
};
