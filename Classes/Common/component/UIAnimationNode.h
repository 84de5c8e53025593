#pragma once
// A node read from a layout whose timelines are played by name (the battle
// result screens' winner, loser and draw heads). The layout's timeline player
// is taken from the root's user object; the node listens for the ends of its
// timelines while it is on the stage.
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class LayoutTimeline;
class Sprite;
}  // namespace engine

class UIAnimationNode : public engine::Layer,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "UIAnimationNode";

  static UIAnimationNode* create();
  // Reads the layout and sets the logo frame (when not null) on "m_logo"; null when the layout cannot be read.
  static UIAnimationNode* createAni(const char* file, const char* logo);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onExit() override;

  void initAnimationMrg(const char* logo);
  // Runs the named timeline; nothing before the layout is read.
  void play(const std::string& name);

  engine::LayoutTimeline* getAnimationManager() const { return animationManager_.get(); }
  engine::Sprite* getLogo() const { return m_logo; }

 private:
  engine::Node* root_ = nullptr;  // this node once its layout is read
  engine::RefPtr<engine::LayoutTimeline> animationManager_;
  engine::Sprite* m_logo = nullptr;
};

class UIAnimationNodeLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return UIAnimationNode::create(); }
};
