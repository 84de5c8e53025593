#pragma once
// The spectator's view of the unit selection (view 14): the count-down and,
// in two columns, every player of both sides with head, colour, nickname and
// the icons of the chosen units and technology, kept current while the
// players swap (40402, 40403). Read-only: no buttons, no chat, nothing sent.
// It pushes itself when shown. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"
#include "info/ResMatchSelectList.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PlayerHeadUI;

// One player's row: background by side, head, name, colour and the icon grid
// (units in slot order, the technology always last).
class SoldiersGroupObCell : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener,
                            public CollectionViewDataSource {
 public:
  static constexpr const char* kClassName = "SoldiersGroupObCell";
  static constexpr const char* kLayout = "ccbi/SoldiersGroupObCell.ccbi";
  static constexpr float kItemSize = 85.0f;

  static SoldiersGroupObCell* showUI();
  void setData(const ResMatchSelectList::MatchPlayer& player);
  void updateSoldier(int oldUnit, int newUnit);
  void updateSkill(int technologyId);
  // Units by gold cost, then category; the technology stays last.
  void stdSort();

  const std::vector<ItemData>& getItems() const { return items_; }
  engine::Label* getNameLabel() const { return m_nameLabel; }
  engine::Sprite* getBackground() const { return m_bgSprite; }
  CollectionView* getGrid() const { return grid_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  virtual engine::Size itemSizeForTable(CollectionView* view) override;
  virtual CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  virtual int numberOfItemsInCollectionView(CollectionView* view) override;

 private:
  void sortAndReload();

  engine::Sprite* m_bgSprite = nullptr;
  PlayerHeadUI* m_head = nullptr;
  engine::Label* m_nameLabel = nullptr;
  engine::Sprite* m_color = nullptr;
  engine::Node* m_listNode = nullptr;
  CollectionView* grid_ = nullptr;  // child of m_listNode
  std::vector<ItemData> items_;
};

class SoldiersGroupObCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class SoldiersGroupObUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldiersGroupObUI";
  static constexpr const char* kLayout = "ccbi/SoldiersGroupObUI.ccbi";
  static constexpr int kViewId = 14;
  static constexpr float kRowGap = 17.0f;

  // Loads the view and pushes it; null when its layout cannot be read.
  static SoldiersGroupObUI* showUI();

  SoldiersGroupObUI();
  ~SoldiersGroupObUI() override;

  // The hall scene's entry: every player slot in use and the seconds.
  void setData(std::vector<ResMatchSelectList::MatchPlayer> players, int seconds);
  void setPlayerBaseInfo(const std::vector<ResMatchSelectList::MatchPlayer>& players);

  void recvSelectUnit(void* message, unsigned length);
  void recvSelectTech(void* message, unsigned length);
  void WaitTime(float dt);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  const std::vector<ResMatchSelectList::MatchPlayer>& getPlayers() const { return players_; }
  int getSeconds() const { return seconds_; }
  // The row of a player id; null when none.
  SoldiersGroupObCell* rowOf(int64_t playerId) const;
  engine::Node* getLeftColumn() const { return m_leftNode; }
  engine::Node* getRightColumn() const { return m_rightNode; }

 private:
  engine::Label* m_pTime = nullptr;
  engine::Sprite* m_pNumImg = nullptr;
  engine::Node* m_leftNode = nullptr;
  engine::Node* m_rightNode = nullptr;
  std::vector<ResMatchSelectList::MatchPlayer> players_;
  // Held: a row stays the player's while the columns place none (no row
  // height or no column in the layout), and the swaps still reach it.
  std::map<std::string, engine::RefPtr<SoldiersGroupObCell>> rows_;
  int seconds_ = 0;
};

class SoldiersGroupObUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
