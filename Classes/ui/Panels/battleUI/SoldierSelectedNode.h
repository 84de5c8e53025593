#pragma once
// The HUD panel that sums up the own selected soldiers: one small formation
// item per unit type with its count, the most numerous first (at most 12, in
// columns of four filled from the bottom up). Pressing an item narrows the
// selection to that type (a double press also brings the camera there). It
// slides in from the left edge and out again, and owns the hold box, shown
// while the panel lists soldiers, which sends 70109 (hold) or 70133 (back to
// normal) for the selected soldiers and is checked while they all hold.
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/EventAutoManager.h"

namespace engine {
class MenuItem;
class NineSliceSprite;
}  // namespace engine

class BattleUI;
class MenuItemCheckBox;
class MenuItemSmallFormation;
class UIMenu;
class Unit;

class SoldierSelectedNode : public engine::Node, public EventAutoManager {
 public:
  enum State : int32_t { kClosed = 0, kOpen = 1, kClosing = 2, kOpening = 3 };
  static constexpr size_t kMostItems = 12;
  static constexpr int kRows = 4;
  static constexpr float kGap = 10.0f;
  static constexpr float kOpenX = 13.0f;
  static constexpr float kClosedX = -200.0f;
  // Points a second of the slide.
  static constexpr float kSlideSpeed = 1331.25f;
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr int kSlideTag = 3101;

  static SoldierSelectedNode* create(BattleUI* battleUI);

  // Shows the units (the HUD's own selected soldiers); an empty list closes.
  void refreshForUnits(const std::vector<Unit*>& units);
  void open();
  void close();
  void onClick(engine::MenuItem* item);
  void onH(engine::MenuItem* box);
  void updateH();

  int32_t getState() const { return state_; }
  const std::vector<Unit*>& getUnits() const { return units_; }
  UIMenu* getMenu() const { return menu_; }
  MenuItemCheckBox* getHoldItem() const { return holdItem_; }
  // The items in their order on the panel.
  std::vector<MenuItemSmallFormation*> getItems() const;

 protected:
  SoldierSelectedNode() = default;
  ~SoldierSelectedNode() override;

 private:
  bool initView(BattleUI* battleUI);
  void releaseUnits();
  void onUnitDie(const Unit* dead);
  void slide(float x, int32_t state, int32_t endState, uint8_t opacity, bool hideAtEnd);

  BattleUI* battleUI_ = nullptr;  // the owner, not retained
  int32_t state_ = kClosed;
  std::vector<Unit*> units_;  // each retained
  UIMenu* menu_ = nullptr;
  MenuItemCheckBox* holdItem_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
};
