#pragma once
// Steps every running action once per frame (as the scheduler's first
// per-frame update, so actions follow the time scale). A node with running
// actions is retained until its last action ends or is removed. Actions may
// add or remove actions (their own included) and remove their node while they
// run; actions added during a step first move in the next step.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Object {
 public:
  ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  // The first running action with the tag; null when none.
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(float dt);

 protected:
  ~ActionManager() override;

 private:
  struct Slot {
    Action* action;  // retained; null once removed
    uint64_t addedInStep;
  };
  struct Element {
    Node* target;  // retained while the element exists
    std::vector<Slot> slots;
    bool paused = false;
  };

  Element* find(const Node* target) const;
  void removeSlot(Element& element, size_t index);
  void compact();

  std::vector<Element*> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;  // lookup only, never iterated
  std::vector<Action*> retiring_;
  uint64_t stepNumber_ = 0;
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
