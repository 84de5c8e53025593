#pragma once
// One of the three saved formations of the HUD's bottom bar: it keeps a list
// of the player's soldiers (each retained), shows the picture of their most
// common type and their count, looks checked while the selection is exactly
// the formation, and empties itself when the player drags it more than 110
// points away. Its user object is its add item, which it hides while empty;
// its node tag is its formation number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/component/MenuItemCheckBox.h"

class CharacterNode;
class Unit;

class MenuItemFormation : public MenuItemRadio {
 public:
  static constexpr float kDeleteDistance = 110.0f;
  static constexpr float kIconLift = 100.0f;
  static constexpr float kSlideBackSeconds = 0.2f;
  static constexpr const char* kDeleteFrames = "battleUI/formation/delItem/%d.png";
  // Stores the formation's text (the HUD's saved formations); the item tells
  // it an empty text when it is dragged away.
  using SaveFormation = std::function<void(int index, const std::string& text)>;

  static MenuItemFormation* create(int id);

  int getID() const { return formationId_; }
  const std::vector<Unit*>& getUnits() const { return units_; }
  int32_t getShownType() const { return shownType_; }
  void setSaveFormation(SaveFormation save) { save_ = std::move(save); }

  // Only a live soldier not yet listed is added.
  bool addUnit(Unit* unit);
  // Adds each in order, then refreshes; answers how many were added.
  int addUnits(const std::vector<Unit*>& units);
  // Hides every unit's formation badge and releases it.
  void clearUnits();
  // Drops dead units and shows the rest; `selectedCount` is the number of
  // selected units, or -1 to leave the checked state alone.
  void refresh(int selectedCount);
  void setChecked(bool checked) override;
  void updateUIStatus(bool checked);

  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  engine::Sprite* getSoldierIcon() const { return soldierIcon_; }
  engine::Sprite* getAddIcon() const { return addIcon_; }
  engine::Sprite* getDeleteFlash() const { return deleteFlash_; }
  CharacterNode* getCountLabel() const { return countLabel_; }

 protected:
  MenuItemFormation() = default;
  ~MenuItemFormation() override;

 private:
  bool initMenuItem(int id);
  void releaseTouch(engine::Touch* touch);
  // Set by the first move of a drag: a plain tap's release is no drop.
  bool dragging_ = false;
  engine::Vec2 centre() const;

  int32_t formationId_ = 0;
  std::vector<Unit*> units_;  // each retained
  int32_t shownType_ = 0;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* checkedBackground_ = nullptr;
  engine::Sprite* addIcon_ = nullptr;
  engine::Sprite* soldierIcon_ = nullptr;
  CharacterNode* countLabel_ = nullptr;
  engine::Sprite* deleteFlash_ = nullptr;
  SaveFormation save_;
};
