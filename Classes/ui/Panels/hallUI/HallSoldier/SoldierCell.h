#pragma once
// One card of the unit collection: the unit's picture, name, producing
// building, prerequisite, armour and splash lines and its description, greyed
// when the player does not own the unit, with a red dot when it can be
// assembled and, for a campaign unit not yet won, where it is won.
#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/UnitTypeIds.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class EfRichText;

class SoldierCell : public CollectionViewItem,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierCell";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierCell.ccbi";
  // The card the hall tutorial finds by name.
  static constexpr int kTutorialUnitType = unittype::kFlakTank;
  static constexpr const char* kTutorialName = "guide_soldierUI_multi_vehicle_btn";

  struct SoldierCellData {
    int unitType = 0;
    bool owned = false;
    int drawingId = 0;  // the drawing that listed the card; 0 for owned and campaign cards
    bool fromCampaign = false;  // a campaign unit not owned: the card says where it is won
    bool canAssemble = false;
    bool operator==(const SoldierCellData& other) const {
      return unitType == other.unitType && owned == other.owned && drawingId == other.drawingId &&
             fromCampaign == other.fromCampaign && canAssemble == other.canAssemble;
    }
  };

  static SoldierCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(SoldierCellData data);
  const SoldierCellData& getCellData() const { return data_; }
  void setGreyState(bool grey);
  void setContentText(bool grey);
  void setRedDot(bool shown);
  EfRichText* getContentText() const { return contentText_; }

 private:
  SoldierCellData data_;
  engine::NineSliceSprite* bg_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Sprite* redDot_ = nullptr;
  engine::Sprite* typeImg_ = nullptr;
  engine::Node* contentNode_ = nullptr;
  engine::Label* tip_ = nullptr;
  engine::Label* attributes_[3]{};
  EfRichText* contentText_ = nullptr;
};

class SoldierCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
