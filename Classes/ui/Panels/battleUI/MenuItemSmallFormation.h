#pragma once
// One unit type of the selected-soldiers panel with the number of selected
// units of that type. Dragging it more than 110 points away announces
// "event_battle_soldier_remove" with the address of its unit type (the HUD
// drops that type from the selection) and hides it.
#include <cstdint>

#include "Common/component/MenuItemCheckBox.h"
#include "foundation/EventAutoManager.h"

class CharacterNode;

class MenuItemSmallFormation : public MenuItemRadio, public EventAutoManager {
 public:
  static constexpr float kDeleteDistance = 110.0f;
  static constexpr float kIconLift = 100.0f;
  static constexpr const char* kRemoveEvent = "event_battle_soldier_remove";

  static MenuItemSmallFormation* create(int unitType, int count);

  int32_t getUnitType() const { return unitType_; }
  int getNum() const { return count_; }
  void setNum(int count);
  CharacterNode* getCountLabel() const { return countLabel_; }
  engine::Sprite* getDeleteFlash() const { return deleteFlash_; }

  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 private:
  friend class MenuItemBase;
  MenuItemSmallFormation() = default;
  void initFormation(int unitType, int count);
  void releaseTouch(engine::Touch* touch);
  // Set by the first move of a drag: a plain tap's release is no drop.
  bool dragging_ = false;
  engine::Vec2 centre() const;

  engine::Sprite* background_ = nullptr;
  engine::Sprite* deleteFlash_ = nullptr;
  CharacterNode* countLabel_ = nullptr;
  int32_t unitType_ = 0;
  int count_ = 0;
};
