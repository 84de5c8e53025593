#pragma once
// One row of the battle history: result, room type, score, time, the MVP
// mark, up to five units with their levels and the missile used, and a detail
// button that announces "event_battle_record_ui" {"type": "1", "roomClass",
// "recordId", "list"} for the history tab to open the result screen.
#include <array>
#include <cstdint>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;

class BattleRecordCell : public engine::Layer,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleRecordCell";
  static constexpr const char* kLayout = "ccbi/panel/BattleRecordUI/BattleRecordCell.ccbi";
  static constexpr const char* kEvent = "event_battle_record_ui";
  // The member of the event that names the list whose row or end announced
  // it: of several histories on the stage (a card opened above another keeps
  // the lower one's tab there, hidden) only that list's own acts on it.
  static constexpr const char* kListKey = "list";
  static constexpr int kUnitSlots = 8;
  static constexpr int kShownUnits = 5;

  struct BattleRecordCellInfo {
    int64_t recordId = 0;
    int16_t result = 0;  // 1 win, 2 loss, otherwise a draw
    int16_t roomType = 0;
    int16_t mvp = 0;     // 0: not the MVP
    int32_t score = 0;
    int64_t endTime = 0;  // seconds
    std::array<int32_t, kUnitSlots> unitIds{};
    std::array<int32_t, kUnitSlots> unitLevels{};
    int16_t missileType = 0;  // 0 or less: none
  };

  static BattleRecordCell* create();
  // A row read from its layout at `size`; null when the layout cannot be read.
  static BattleRecordCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void updateCellData(const BattleRecordCellInfo& record);
  void onClickDetailed(engine::Object* sender, int controlEvent);
  virtual int getIndex() const { return index_; }
  virtual void setIndex(int index) { index_ = index; }
  // The list whose record the row shows (`BattleRecordList::getListId`).
  void setListId(uint32_t listId) { listId_ = listId; }
  int32_t getRoomClass() const { return roomClass_; }
  const BattleRecordCellInfo& getRecord() const { return record_; }
  ControlButtonBase* getDetailButton() const { return m_pDetailedBtn; }

  // The time text of a record ending at `endTime`, as the row shows it.
  static std::string timeText(int64_t endTime);

 private:
  BattleRecordCellInfo record_;
  int index_ = 0;
  uint32_t listId_ = 0;
  int32_t roomClass_ = 20;
  std::array<engine::Sprite*, 6> icons_{};
  std::array<engine::Sprite*, 6> levels_{};
  engine::Sprite* m_pMvpIco = nullptr;
  engine::Sprite* m_pResultsIco = nullptr;
  engine::Label* m_pScoreLabel = nullptr;
  engine::Label* m_pTypeLabel = nullptr;
  engine::Label* m_pTimeLabel = nullptr;
  ControlButtonBase* m_pDetailedBtn = nullptr;
};

class BattleRecordCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattleRecordCell::create(); }
};
