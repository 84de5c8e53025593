#pragma once
// The transport plane: carries soldiers (the soldier's load and unload) and
// shows its owner one slot per place of its load beside the hit-point bar.
#include "battle/unit/Aircraft.h"

class TransportPlane : public Aircraft {
 public:
  static constexpr const char* kSlotFull = "TransportPlane/append/loadFull.png";
  static constexpr const char* kSlotEmpty = "TransportPlane/append/loadEmpty.png";

  static TransportPlane* create();

  void showHP() override;
  void hideHP(bool fade) override;
  void updateLoadBar() override;
  // Leaving Load, the plane forgets the soldiers still waiting to board.
  void setFightStatus(int32_t status) override;
  // Two explosions over the plane, which reddens and fades out.
  void dieAndRemoveSelf() override;
  void hashLogicState(StateHasher& hasher) const override;

  // The robots' air-drop order keeps its stage here (battle state).
  int16_t getAirDropStage() const { return airDropStage_; }
  void setAirDropStage(int16_t stage) { airDropStage_ = stage; }
  const std::vector<engine::Sprite*>& getLoadSlots() const { return loadSlots_; }

 protected:
  TransportPlane();

 private:
  int16_t airDropStage_ = 0;
  std::vector<engine::Sprite*> loadSlots_;  // children of the plane
};
