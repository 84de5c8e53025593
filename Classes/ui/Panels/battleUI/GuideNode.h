#pragma once
// The tutorial hint of a battle: a node over the running battle scene (tag
// 20180509) that points at what the player should touch next. List 0 points
// at the building tab and, once the building panel is open, at the card of
// the missing building; list 1 points at a unit on the map. The hint follows
// its target every frame, lets touches on the target through and ends when
// the last target or anything else is touched, or when its target cannot be
// found. One instance serves the running scene, which owns it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "foundation/Singleton.h"

namespace engine {
class Touch;
class TouchEvent;
}  // namespace engine
class BattleUI;

// One step of a hint list.
struct StepData {
  bool swallowOutside = false;
  bool stopOnOutside = true;
  engine::Rect rect;
  std::function<engine::Rect()> rectGetter;
  std::function<void()> enterAction;
  std::vector<std::function<bool()>> conditions;
};

class GuideNode : public engine::Node, public Singleton<GuideNode> {
 public:
  static constexpr int kSceneTag = 20180509;
  static constexpr int kSceneZOrder = 1;
  static constexpr size_t kParamsSize = 100;
  static constexpr float kFadeSeconds = 2.0f;

  // Starts list `index` with `length` bytes of parameters (cut to 100).
  void start(unsigned index, const void* data, unsigned length);
  void stop();
  void reset();
  void update(float dt) override;

  bool isStarted() const { return started_; }
  unsigned getListIndex() const { return listIndex_; }
  const StepData* getCurrentStep() const { return currentStep_; }
  engine::Node* getPointerNode() const { return pointerNode_; }
  unsigned getParamsLength() const { return paramsLength_; }
  int32_t paramId() const;

  bool conditionBuildingListNodeOpen() const;
  bool conditionBuildingListNodeClose() const;
  engine::Rect rectTabBuilding() const;
  engine::Rect rectItemCard() const;
  engine::Rect rectBattleUnit() const;
  void tipNodeBuildListEffect();
  void tipNodeCardItemEffect();
  void tipNodeBuildEffect();

 protected:
  friend class Singleton<GuideNode>;
  GuideNode();
  ~GuideNode() override = default;

 private:
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
  void buildLists();
  void adoptBy(engine::Node* scene);
  void addPointer(const char* frame, const engine::Vec2& position, bool fades);

  unsigned listIndex_ = 0;
  engine::Node* pointerNode_ = nullptr;  // child
  std::vector<std::vector<StepData>> hintLists_;
  uint8_t params_[kParamsSize] = {};
  unsigned paramsLength_ = 0;
  StepData* currentStep_ = nullptr;
  bool started_ = false;
};
