#pragma once
// The show of a newly obtained unit: a burst of light, a looping halo behind
// the unit's picture, a title dropping in and a name plate rising; once the
// show has ended a tap anywhere closes it and calls the return callback.
#include <cstdint>
#include <functional>

#include "guide/GuideElementBase.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class GetSoldierUI : public GuideElementBase {
 public:
  static constexpr int kTitleTag = 100;
  static constexpr int kPlateTag = 101;
  static constexpr float kFrameDelay = 0.05f;

  static GetSoldierUI* create() { return engine::createAutoreleased<GetSoldierUI>(); }

  bool init() override;
  void setUnitType(int32_t type);
  void setReturnCallBack(std::function<void()> callback) { returnCallback_ = std::move(callback); }
  // Closes a running show first, then starts again.
  void playAnimation();
  void technologyLightEffect();
  void cycleLightEffect();
  void getSoldierEffect();
  // The show has ended: the return button takes taps.
  void endAnimation();
  // Closes the show and calls the return callback.
  void stopAnimation();
  void onReturnClicked(engine::Object* sender, int event);
  virtual bool getIsEnd() const { return ended_; }
  virtual void setIsEnd(bool ended) { ended_ = ended; }

  engine::ControlButton* getReturnButton() const { return returnButton_; }
  engine::Sprite* getUnitIcon() const { return icon_; }
  engine::Sprite* getLight() const { return light_; }
  int32_t getUnitType() const { return unitType_; }

 protected:
  ~GetSoldierUI() override = default;

 private:
  engine::Sprite* background_ = nullptr;          // child
  engine::Sprite* icon_ = nullptr;                // child
  engine::Sprite* light_ = nullptr;               // child
  engine::ControlButton* returnButton_ = nullptr;  // child
  int32_t unitType_ = 0;
  std::function<void()> returnCallback_;
  bool ended_ = true;
};
