#pragma once
// Brightens sprites over a run: their highlight "intensity" goes from `from`
// to `to` (0: drawn as they are; 1: flat blend colour), through a blend-colour
// shader program installed on every sprite with a texture within `depth`
// levels of children below the target (0: the target alone). When the action
// stops, or is destroyed while it runs, each such sprite gets the engine's
// standard program back. Buildings and minerals pulse with it.
#include <string>

#include "engine/actions/IntervalAction.h"

namespace engine {
class Node;
}

// The fragment shaders of the two blend-colour programs.
extern const char* const ccBrighten_frag;
extern const char* const ccBrightenEtc1_frag;

class BrightFromTo : public engine::IntervalAction {
 public:
  static const std::string SHADER_NAME_SPRITE_BLEND_COLOR;
  static const std::string SHADER_NAME_SPRITE_BLEND_COLOR_ETC1;

  // Null when the duration is refused.
  static BrightFromTo* create(float duration, float from, float to, int depth);
  bool initWithDuration(float duration, float from, float to, int depth);
  ~BrightFromTo() override;

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;

  // Installs the blend-colour program with `value` on the node and its
  // children within `depth`.
  static void startBrightenNode(engine::Node* node, float value, int depth);
  // Sets "intensity" on those that have a program state.
  static void brightenNode(engine::Node* node, float value, int depth);
  // Gives them the standard sprite program back.
  static void recoverNode(engine::Node* node, int depth);

 private:
  float delta_ = 0.0f;
  float from_ = 0.0f;
  int depth_ = 0;
};
