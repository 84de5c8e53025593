#pragma once
// One player's row of the in-battle player list, read from
// "ccbi/PlayerBattleInfoCell.ccbi": head picture and frame, a patch in the
// player's colour, the name, the occupation, the economy (gold obtained so
// far, shown only for the local player's team), kills, losses, the first
// nine unit types the player brought and the missile icon.
#include <array>
#include <cstdint>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlayerHeadUI;

class BattlePlayerInfoCell : public engine::Layer,
                             public engine::LayoutMemberAssigner,
                             public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattlePlayerInfoCell";
  static constexpr const char* kLayout = "ccbi/PlayerBattleInfoCell.ccbi";
  static constexpr int kUnitSlots = 10;
  // Unit icons shown; the tenth unit type is kept but not shown.
  static constexpr int kShownUnits = 9;

  // What a row shows.
  struct BattlePlayerInfoCellInfo {
    int64_t playerId = 0;
    std::string name;
    int16_t headId = 0;
    int32_t headFrameId = 0;
    int32_t occupy = 0;
    std::array<int32_t, kUnitSlots> unitTypes{};  // in selection order, 0: none
    std::array<int32_t, kUnitSlots> unitFlags{};  // 1 for each filled unit type
    int16_t missileType = 0;
    int32_t kills = 0;
    int32_t losses = 0;
    int16_t team = 0;
    int32_t colorId = 0;
    int64_t economy = 0;
  };

  static BattlePlayerInfoCell* create();
  // A row read at window size; null when the layout cannot be read.
  static BattlePlayerInfoCell* showUI();

  void updateCellData(BattlePlayerInfoCellInfo info);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Icons 1 to 9 are unit types, 10 the missile.
  engine::Sprite* getIcon(int n) const { return n >= 1 && n <= kUnitSlots ? icons_[static_cast<size_t>(n - 1)] : nullptr; }
  PlayerHeadUI* getHead() const { return m_pHead; }
  engine::Sprite* getHeadColorBg() const { return m_pHeadColorBg; }
  engine::Sprite* getCellBg() const { return m_pCellBg; }
  engine::Label* getNameLabel() const { return m_pNameLabel; }
  engine::Label* getOccupyLabel() const { return m_pOccupyLabel; }
  engine::Label* getEconomyLabel() const { return m_pEconomyLabel; }
  engine::Label* getKillLabel() const { return m_pKillLabel; }
  engine::Label* getDieLabel() const { return m_pDieLabel; }
  const BattlePlayerInfoCellInfo& getInfo() const { return info_; }

 private:
  std::array<engine::Sprite*, kUnitSlots> icons_{};
  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_pHeadColorBg = nullptr;
  engine::Label* m_pOccupyLabel = nullptr;
  engine::Sprite* m_pCellBg = nullptr;
  engine::Label* m_pNameLabel = nullptr;
  engine::Label* m_pEconomyLabel = nullptr;
  engine::Label* m_pKillLabel = nullptr;
  engine::Label* m_pDieLabel = nullptr;
  BattlePlayerInfoCellInfo info_;
};

class BattlePlayerInfoCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattlePlayerInfoCell::create(); }
};
