/*
 * Keeps one element per node, holding that node's running actions in slots, and steps them from
 * update. Removal happens in two stages: removeSlot blanks the slot and stops the action, then
 * compact erases blank slots and empty elements and drops the references. While update runs,
 * compact is put off until its end, so the indices and element pointers of its loops stay valid.
 * The manager holds one reference per action and one per node with an element.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  const auto found = byTarget_.find(target);
  return found == byTarget_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  assert(action && target);
  if (!action || !target) return;
  Element* element = find(target);
  // The paused argument counts only when the node gets a new element; a node that already has one
  // keeps its current pause state.
  if (!element) {
    element = new Element{target, {}, paused};
    target->retain();
    elements_.push_back(element);
    byTarget_[target] = element;
  }
  for (const Slot& slot : element->slots) {
    assert(slot.action != action && "the action is already running");
    if (slot.action == action) return;
  }
  action->retain();
  // Actions added during a step wait for the next one.
  element->slots.push_back({action, updating_ ? stepNumber_ : stepNumber_ - 1});
  action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, size_t index) {
  Action* action = element.slots[index].action;
  if (!action) return;
  // Blanking comes before stop(), so a removal called from inside stop() finds the slot empty and
  // does not stop or queue the action twice.
  element.slots[index].action = nullptr;
  // Stopping tells a sequence or repeat that is inside its own update (a call
  // that stops every action of its node) to go no further.
  action->stop();
  // A removed action may be the one running right now: free it after the step.
  retiring_.push_back(action);
  needsCompaction_ = true;
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // The element is looked up through the action's own target, so an action that was never started,
  // or whose stop() has cleared the target, is ignored.
  Element* element = find(action->getTarget());
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    if (element->slots[i].action == action) {
      removeSlot(*element, i);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    const Action* action = element->slots[i].action;
    if (action && action->getTag() == tag) {
      removeSlot(*element, i);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    const Action* action = element->slots[i].action;
    if (action && action->getTag() == tag) removeSlot(*element, i);
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) removeSlot(*element, i);
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  for (size_t e = 0; e < elements_.size(); ++e) {
    for (size_t i = 0; i < elements_[e]->slots.size(); ++i) removeSlot(*elements_[e], i);
  }
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (!element) return nullptr;
  for (const Slot& slot : element->slots) {
    if (slot.action && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  if (!element) return 0;
  return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                           [](const Slot& slot) { return slot.action != nullptr; }));
}

// Pausing acts on the whole element, so it has no effect on a node without actions, and it is
// forgotten once compact deletes the element.
void ActionManager::pauseTarget(const Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
  ++stepNumber_;
  updating_ = true;
  // The count is fixed here, so nodes that get their first action during this step are appended
  // beyond it and wait.
  const size_t elementCount = elements_.size();
  for (size_t e = 0; e < elementCount; ++e) {
    Element* element = elements_[e];
    if (element->paused) continue;
    for (size_t i = 0; i < element->slots.size(); ++i) {
      Action* action = element->slots[i].action;
      // If stepNumber_ is 7, an action added during this step is stamped 7 and skipped; the next
      // update raises the number to 8 and steps it.
      if (!action || element->slots[i].addedInStep == stepNumber_) continue;
      action->step(dt);
      // The step may have removed the action (or every action of the node).
      if (element->slots[i].action == action && action->isDone()) removeSlot(*element, i);
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::vector<Node*> releasedTargets;
  for (Element* element : elements_) {
    auto& slots = element->slots;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.action == nullptr; }),
                slots.end());
  }
  // A stable partition keeps the remaining nodes in the order in which they are stepped.
  auto emptyEnd = std::stable_partition(elements_.begin(), elements_.end(),
                                        [](const Element* element) { return !element->slots.empty(); });
  for (auto it = emptyEnd; it != elements_.end(); ++it) {
    // The map entry goes before the element is deleted, so find() cannot return a dangling pointer
    // when a destructor calls back below.
    byTarget_.erase((*it)->target);
    releasedTargets.push_back((*it)->target);
    delete *it;
  }
  elements_.erase(emptyEnd, elements_.end());
  // Releasing may free actions and nodes, whose destructors call back here.
  std::vector<Action*> retiring;
  // Swapping into a local list lets a nested compact fill and empty retiring_ without disturbing
  // the loop over this one.
  retiring.swap(retiring_);
  for (Action* action : retiring) action->release();
  for (Node* target : releasedTargets) target->release();
}

}  // namespace engine
