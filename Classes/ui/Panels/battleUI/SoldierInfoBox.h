#pragma once
// The small box of the HUD that describes a unit type while a finger holds
// its soldier card: name, attack against ground and air, HP and population
// (with the player's brought upgrades), the bonuses of researched
// technologies beside attack and HP, the armour type, a splash mark when a
// weapon hits an area, and the recommendation text. Read from
// "ccbi/panel/BattleUI/soldierInfoBox.ccbi"; the HUD makes one and hides it.
#include <array>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class BattlePlayer;
namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class SoldierInfoBox : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "soldierInfoBox";
  static constexpr const char* kLayout = "ccbi/panel/BattleUI/soldierInfoBox.ccbi";
  static constexpr int kTypeLabelTag = 1;
  static constexpr int kLines = 4;

  // The box read from its layout at window size; null when the layout fails.
  static SoldierInfoBox* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setPlayer(BattlePlayer* player) { player_ = player; }
  // Shows the box; its contents stay as they were for an unknown type.
  void showInfo(int unitType);
  void hideInfo() { setVisible(false); }

  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::Label* getInfoLabel(int line) const { return infoLabels_[static_cast<size_t>(line - 1)]; }
  engine::Label* getAddLabel(int line) const { return addLabels_[static_cast<size_t>(line - 1)]; }
  engine::Sprite* getSplashMark() const { return type2_; }
  engine::Label* getTipLabel() const { return tipLabel_; }
  engine::Node* getBoxNode() const { return boxNode_; }

 private:
  void layoutBox();

  BattlePlayer* player_ = nullptr;  // the HUD's, not retained
  engine::Node* boxNode_ = nullptr;
  engine::Node* topNode_ = nullptr;
  engine::NineSliceSprite* infoBoxBg_ = nullptr;
  engine::Sprite* infoArrow_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Sprite* type1_ = nullptr;
  engine::Sprite* type2_ = nullptr;
  std::array<engine::Label*, kLines> infoLabels_{};
  std::array<engine::Label*, kLines> addLabels_{};
  std::array<engine::Sprite*, kLines> infoIcons_{};
  engine::Label* tipLabel_ = nullptr;
};

class SoldierInfoBoxLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
