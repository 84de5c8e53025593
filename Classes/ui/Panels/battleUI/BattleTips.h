#pragma once
// The stack of short battle tips over the running scene: a new tip appears
// at a fixed height in the middle of the window, older ones move up, each
// fades away after three seconds, at most four are shown. One stack serves
// the running scene (tag 20180508); the first tip in a new scene moves it
// there. The scene owns the stack; the instance is cleared when it goes.
#include <deque>
#include <string>

#include "engine/scene/Node.h"
#include "foundation/Singleton.h"
#include "ui/Panels/battleUI/TipsNode.h"

class BattleTips : public engine::Node, public Singleton<BattleTips> {
 public:
  static constexpr int kStackTag = 20180508;
  static constexpr int kStackZOrder = 2;
  static constexpr float kTipHeight = 270.0f;
  static constexpr float kTipStep = 50.0f;
  static constexpr size_t kMostTips = 4;
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kFadeSeconds = 1.8f;

  // Shows one tip (dropped without a running scene); an empty action adds no button.
  void addTips(const std::string& text, int kind, TipsNode::GoAction goAction, const void* data, unsigned length);
  // Oldest first.
  const std::deque<TipsNode*>& getTips() const { return tips_; }

 protected:
  friend class Singleton<BattleTips>;
  BattleTips();
  ~BattleTips() override = default;

 private:
  void adoptBy(engine::Node* scene);

  std::deque<TipsNode*> tips_;  // children of this stack
};
