#pragma once
// The column of player rows on the unit selection: one `PlayerCell` per
// player of the own side (at least three rows, empty ones filled in) with
// head, colour, nickname, the icons of the unit group and technology, and the
// confirm mark. The list keeps its own copy of the players' records, set by
// the first `assignmentList`, and redraws every row from that copy on each
// change the selection screen forwards. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"
#include "info/MatchMessages.h"
#include "info/ResMatchSelectList.h"

namespace engine {
class Label;
class ListView;
class Sprite;
}  // namespace engine
class CFGUnit;
class PlayerHeadUI;

class PlayerCell : public engine::Layer,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PlayerCell";
  static constexpr const char* kLayout = "ccbi/PlayerCell.ccbi";
  static constexpr int kSlots = 10;

  // A new row at the window size; null when its layout cannot be read.
  static PlayerCell* showUI();
  void setCellData(const ResMatchSelectList::MatchPlayer& row);
  void setConfirm(bool confirmed);
  static bool stdSort(const CFGUnit*& a, const CFGUnit*& b);

  // Icon slot 1..10 (null outside).
  engine::Sprite* getSlot(int slot) const { return slot >= 1 && slot <= kSlots ? m_pSoldiers[slot - 1] : nullptr; }
  engine::Label* getName() const { return m_pName; }
  engine::Sprite* getBackground() const { return m_pCellBg; }
  engine::Sprite* getConfirmMark() const { return m_pPrepareImg; }
  engine::Sprite* getColorMark() const { return m_playerColor; }

  virtual bool onAssignCCBMenuItemSelector(engine::Object* target, const char* selectorName);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  engine::Sprite* m_pSoldiers[kSlots] = {};
  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_playerColor = nullptr;
  engine::Sprite* m_pPrepareImg = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Sprite* m_pCellBg = nullptr;
};

class PlayerCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class PlayerList : public engine::Layer {
 public:
  static constexpr int kLeastRows = 3;

  static PlayerList* create();
  bool init() override;

  // The first call stores the players (filled up to three rows) and makes
  // the rows; later calls redraw the stored rows and ignore the argument.
  void assignmentList(std::vector<ResMatchSelectList::MatchPlayer> players);
  void setConfirm(int64_t playerId, bool confirmed);
  void updateList(const MatchMessages::UnitSwapped* swapped);
  void updateList(const MatchMessages::TechChosen* chosen);

  const std::vector<ResMatchSelectList::MatchPlayer>& getRows() const { return rows_; }
  // The row of list item i; null outside the list.
  PlayerCell* getCell(size_t index) const;
  size_t getCellCount() const;

 private:
  ResMatchSelectList::MatchPlayer* findRow(int64_t playerId);

  std::vector<ResMatchSelectList::MatchPlayer> rows_;
  engine::ListView* list_ = nullptr;  // child
};
