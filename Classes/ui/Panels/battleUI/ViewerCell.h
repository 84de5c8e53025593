#pragma once
// One player's card on the spectator and replay HUD, read from
// "ccbi/panel/BattleUI/viewerCell.ccbi": name and colour, gold, crystal,
// population and the living soldiers of up to twelve unit types, four to a
// row (the card grows with the rows). A tap on the card asks the HUD to
// centre that player's preferred building ("event_battle_viewer_ui", with
// the player id as text under "playerId").
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class ControlButton;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class ViewerCell : public engine::Layer,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "ViewerCell";
  static constexpr const char* kLayout = "ccbi/panel/BattleUI/viewerCell.ccbi";
  static constexpr const char* kSelectEvent = "event_battle_viewer_ui";
  static constexpr int kTypeSlots = 12;
  static constexpr int kTypesPerRow = 4;
  static constexpr float kRowHeight = 60.0f;
  static constexpr float kBackgroundBase = 145.0f;
  static constexpr float kSoldierNodeBase = 160.0f;

  // One card's figures, passed by value. Ids stay 64-bit.
  struct ViewerCellInfo {
    int64_t playerId = 0;
    std::string name;
    int32_t colorId = 0;
    int32_t gold = 0;
    int32_t crystal = 0;
    int32_t population = 0;
    int32_t populationMax = 0;
    std::array<int32_t, kTypeSlots> typeIds{};  // ascending; 0 an empty slot
    std::array<int32_t, kTypeSlots> typeCounts{};
    int32_t soldierTotal = 0;
    bool isFirstTeam = false;
  };
  // The data of the select event: "playerId" → the id as decimal text.
  using SelectData = std::map<std::string, std::string>;

  static ViewerCell* create();
  // A new card at window size; null when the layout cannot be read.
  static ViewerCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void updateCellData(ViewerCellInfo info);
  void onSelectClicke(engine::Object* sender, int controlEvent);

  int64_t getPlayerId() const { return playerId_; }
  engine::NineSliceSprite* getBackground() const { return cellBgSp_; }
  engine::Node* getSoldierNode() const { return soldierNode_; }
  engine::Node* getTypeNode(int k) const { return typeNodes_[static_cast<size_t>(k - 1)]; }
  engine::Label* getTypeCountLabel(int k) const { return typeNumLabels_[static_cast<size_t>(k - 1)]; }
  engine::Label* getNameLabel() const { return playerNameLabel_; }
  engine::Label* getGoldLabel() const { return goldLabel_; }
  engine::Label* getPopulationLabel() const { return populationLabel_; }
  engine::Label* getSoldierNumLabel() const { return soldierNumLabel_; }
  engine::ControlButton* getButton() const { return cellBtn_; }

 private:
  engine::NineSliceSprite* cellBgSp_ = nullptr;
  engine::Sprite* dotColorSp_ = nullptr;
  engine::Label* playerNameLabel_ = nullptr;
  engine::Node* soldierNode_ = nullptr;
  engine::Label* soldierNumLabel_ = nullptr;
  engine::Label* goldLabel_ = nullptr;
  engine::Label* crystalLabel_ = nullptr;
  engine::Label* populationLabel_ = nullptr;
  engine::Sprite* slash1_ = nullptr;
  engine::Sprite* slash2_ = nullptr;
  std::array<engine::Node*, kTypeSlots> typeNodes_{};
  std::array<engine::Sprite*, kTypeSlots> typeIcons_{};
  std::array<engine::Label*, kTypeSlots> typeNumLabels_{};
  engine::ControlButton* cellBtn_ = nullptr;
  int64_t playerId_ = 0;
};

class ViewerCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return ViewerCell::create(); }
};
