#pragma once
// The hit-point bar over a unit. The owner creates it on first display, keeps
// it as a child and pushes the maximum and current HP into it; the bar only
// draws. Soldiers get a continuous bar, buildings a row of cells whose colour
// shows the damage. Pictures are "<folder>/append/hp_bg.png" and
// "<folder>/append/hp<n>.png" of the unit's resource folder.
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class HPBar : public engine::Node {
 public:
  enum BarType { kSoldierBar = 1, kBuildingBar = 2 };

  // An autoreleased bar of the type; null for an unknown type.
  static HPBar* create(const BarType& type, const int& width, const std::string& folder, bool isEnemy);

  void setHpMax(int hpMax) { hpMax_ = hpMax; }
  void setHp(int hp) { hp_ = hp; }
  int getHpMax() const { return hpMax_; }
  int getHp() const { return hp_; }
  bool isEnemy() const { return isEnemy_; }
  const std::string& getFolder() const { return folder_; }

  virtual void initBar(const int& /*width*/, const std::string& /*folder*/) {}
  // Redraws from the maximum and current HP (the node's per-frame update is
  // another function).
  using engine::Node::update;
  virtual void update() {}

 protected:
  HPBar() = default;
  // Clamps the HP to the maximum and returns hp / hpMax.
  float clampedRatio();

  int hpMax_ = 0;
  int hp_ = 0;
  bool isEnemy_ = false;
  std::string folder_;
};

// A continuous bar: the foreground's width follows the HP; at 0 HP the bar
// keeps its last look.
class HPBarSoldier : public HPBar {
 public:
  void initBar(const int& width, const std::string& folder) override;
  void update() override;

  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::NineSliceSprite* getForeground() const { return foreground_; }

 private:
  engine::NineSliceSprite* background_ = nullptr;  // children of the bar
  engine::NineSliceSprite* foreground_ = nullptr;
};

// A row of cells over the background: at least one cell while any HP is left,
// green, yellow or red by the ratio (always red for an enemy).
class HPBarBuilding : public HPBar {
 public:
  void initBar(const int& width, const std::string& folder) override;
  void update() override;

  engine::Sprite* getBackground() const { return background_; }

 private:
  engine::Sprite* background_ = nullptr;  // a child of the bar
};
