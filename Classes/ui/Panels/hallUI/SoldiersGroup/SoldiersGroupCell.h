#pragma once
// The card of one unit type or one technology on the unit selection: in the
// overview grid of the own group, in the exchange grid and in the candidate
// list. A unit card shows its picture, population, gold and crystal costs; a
// technology card its picture and name. Four looks: normal, selected (frame),
// unselected (mask) and grey (desaturated, untouchable). The screen sets the
// click callback. Other layouts may embed it as "SoldiersGroupCell".
// Main thread only.
#include "Common/component/EffectsLayer.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
struct FontDefinition;
}  // namespace engine
class CFGUnit;

class SoldiersGroupCell : public EffectsLayer,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldiersGroupCell";
  static constexpr const char* kLayout = "ccbi/SoldiersGroupCell.ccbi";
  static constexpr const char* kIconSheet = "panel/soldierIcon.plist";
  static constexpr int kTechnology = 0;
  static constexpr int kUnit = 1;

  // What a card shows: kind (0 technology, 1 unit), id, and the unit's row
  // (null for a technology).
  struct SoldiersGroupInfo {
    int kind = kTechnology;
    int id = 0;
    const CFGUnit* unit = nullptr;
  };

  // Registers the card's loader with the layout reader.
  static void installLoader();
  // A new card at the given parent size; null when its layout cannot be read.
  static SoldiersGroupCell* showUI(const engine::Size& size);

  // Shows the entry; an id below 1 leaves the card as it was.
  void setCellData(SoldiersGroupInfo info);
  // Selected (frame shown, mask hidden) or unselected (frame hidden, mask shown).
  void setSelectState(bool selected);
  // Grey: desaturated and untouchable; either way the wobble stops.
  void setGrayState(bool grey);
  void setNormalState();
  void setCoinLabelFontDefinition(engine::FontDefinition definition);

  int getKind() const { return kind_; }
  int getId() const { return id_; }
  bool isGrey() const { return grey_; }

  virtual bool onAssignCCBMenuItemSelector(engine::Object* target, const char* selectorName);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  engine::Sprite* m_pImg = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pThroughput = nullptr;
  engine::Sprite* m_pThrIcon = nullptr;
  engine::Label* m_pGold = nullptr;
  engine::Sprite* m_pGoldIcon = nullptr;
  engine::Label* m_pCrystal = nullptr;
  engine::Sprite* m_pCrystalIcon = nullptr;
  engine::Node* m_offsetNode = nullptr;
  engine::NineSliceSprite* m_pBg = nullptr;
  engine::NineSliceSprite* m_pSelect = nullptr;
  engine::NineSliceSprite* m_pMask = nullptr;
  engine::Node* m_infoNode = nullptr;

  int kind_ = kTechnology;
  int id_ = 0;
  bool grey_ = false;
};

class SoldiersGroupCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
