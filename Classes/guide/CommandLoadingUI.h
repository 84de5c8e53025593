#pragma once
// The first screen of a commanded campaign stage: black, with a picture that
// slides 400 points as the progress runs from 0 to 100 % (2 % each 0.01 s),
// and a line of text. It holds at 100 % until the battle's logic time has
// started, then hides itself (the campaign scene's `commandLoadEnd`). It
// only reads the battle logic.
#include <cstdint>

#include "battle/scene/BattleScreens.h"
#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class CommandLoadingUI : public engine::Layer, public CommandLoadingScreen {
 public:
  static constexpr float kUpdateSeconds = 0.01f;
  static constexpr int32_t kPercentStep = 2;
  static constexpr float kSlide = 4.0f;  // points per percent
  static constexpr const char* kFrame = "guideCommandLoding.png";

  static CommandLoadingUI* create();
  bool init() override;

  virtual BattleLogic* getBattleLogic() const { return battleLogic; }
  void setBattleLogic(BattleLogic* logic) override { battleLogic = logic; }
  engine::Node* getScreenNode() override { return this; }

  // Starts the progress again from 0.
  void loading();
  // One progress step.
  void updateProcess();
  int32_t getLoadPercent() const { return loadPercent; }
  engine::Sprite* getMoveSprite() const { return moveSprite; }

 protected:
  ~CommandLoadingUI() override = default;

 private:
  BattleLogic* battleLogic = nullptr;  // not owned: the scene's, which removes this screen with itself
  engine::Sprite* moveSprite = nullptr;  // child
  int32_t loadPercent = 0;
  engine::Size screenSize;
};
