#pragma once
// The unit details (view 7): one unit type's pictures, prices, prerequisite,
// armour and splash lines; an attribute page (attacks, range, hit points,
// attack speed, move speed, production time, population, with the bonuses of
// the skin in use) beside a radar of the shown weapon's effect against the
// five armour types; a positioning page (role and three specialties). Its
// buttons open the assembly or the refit, the story, the technology tree and
// the training camp for this unit. It sends no request.
#include <array>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/UnitTypeIds.h"
#include "info/HaveSoldierInfo.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine
class CFGBullet;
class ControlButtonBase;
class EfRichText;

class SoldierInfoUI : public BaseView,
                      public engine::LayoutMemberAssigner,
                      public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierInfoUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierInfoUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/SoldierUI/SoldierInfoUI_X.ccbi";
  static constexpr int kViewId = 7;
  static constexpr int kArmourTypes = 5;
  static constexpr int kValues = 8;
  static constexpr int kRadarTag = 99;
  static constexpr float kRadarRadius = 85.0f;
  static constexpr int kTutorialUnitType = unittype::kFlakTank;
  static constexpr const char* kTutorialButtonName = "guide_soldierInfoUI_assemble_1_btn";

  static SoldierInfoUI* showUI();
  // The radar's vertex for armour type k + 1 at effect `value`, around the
  // chart's centre: 85 × value along 90° + 72° × k.
  static engine::Vec2 radarVertex(int k, float value);
  // The firing range as shown: "2-5", or the maximum alone when the minimum is below 1.
  static std::string rangeText(int minRange, int maxRange);
  // The bonus of the skin in use in rich-text style 9 (" +1.5"), empty for none.
  static std::string bonusMarkup(float bonus);

  SoldierInfoUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setUnitType(int unitType, bool showAction, bool owned);
  void updateUI(engine::CustomEvent* event);
  void onButtonClicked(engine::Object* sender);
  void onReturnClicked(engine::Object* sender);
  void onTabClicked(engine::Object* sender);
  void onConversionClicked(engine::Object* sender);
  void showAttributeNode();
  void showPositioningNode();
  void setSoldierPositioning(const CFGBullet* bullet);
  // The bonus of attribute type `kind` (1 attack, 2 hit points, 3 move speed)
  // of the unit's skin in use, in units (a stored 150 is 1.5); 0 for none.
  static float getAttrAdd(const HaveSoldierInfo::HaveSoldierItem& item, int kind);

  int getUnitType() const { return unitType_; }
  bool getIsAssemble() const { return isAssemble_; }
  int getWeaponIndex() const { return weaponIndex_; }
  // The radar's points in drawing order (armour types 2, 1, 5, 4, 3), empty without a radar.
  const std::vector<engine::Vec2>& getRadarPoints() const { return radarPoints_; }

 private:
  int unitType_ = 0;
  bool isAssemble_ = true;
  int weaponIndex_ = 0;
  std::vector<engine::Vec2> radarPoints_;

  engine::Sprite* soldierImg_ = nullptr;
  engine::Sprite* name_ = nullptr;
  ControlButtonBase* btnReturn_ = nullptr;
  ControlButtonBase* techTreeBtn_ = nullptr;
  ControlButtonBase* storyBtn_ = nullptr;
  ControlButtonBase* vedioBtn_ = nullptr;
  ControlButtonBase* button_ = nullptr;
  engine::Label* instructions_ = nullptr;
  ControlButtonBase* attributeBtn_ = nullptr;
  ControlButtonBase* positioningBtn_ = nullptr;
  engine::Node* attributeNode_ = nullptr;
  engine::Node* positioningNode_ = nullptr;
  ControlButtonBase* conversionBtn_ = nullptr;
  engine::Label* attribute_ = nullptr;
  std::array<engine::Label*, kArmourTypes> armourNames_{};
  std::array<engine::Label*, kArmourTypes> armourEffects_{};
  engine::Sprite* radarImg_ = nullptr;
  std::array<engine::Label*, kValues> captions_{};
  std::array<EfRichText*, kValues> values_{};
  engine::Label* locateLabel_ = nullptr;
  engine::Label* specialtyLabel_ = nullptr;
  std::array<engine::Label*, 3> specialties_{};
  engine::Label* production_ = nullptr;
  engine::Label* gold_ = nullptr;
  engine::Label* diamond_ = nullptr;
  std::array<engine::Label*, 3> lines_{};
};

class SoldierInfoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
