#pragma once
// The commander loading overlay of a commanded campaign stage: it covers the
// map until the battle logic has begun its battle, then hides itself (its
// loading is done; the campaign scene asks `commandLoadEnd`).
#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

class CommandLoadingUI : public engine::Layer, public CommandLoadingScreen {
 public:
  static constexpr float kCheckSeconds = 0.1f;

  static CommandLoadingUI* create();
  bool init() override;

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override { logic_ = logic; }

 protected:
  ~CommandLoadingUI() override = default;

 private:
  void check(float dt);

  BattleLogic* logic_ = nullptr;  // not owned: the scene's, which removes this overlay with itself
};
