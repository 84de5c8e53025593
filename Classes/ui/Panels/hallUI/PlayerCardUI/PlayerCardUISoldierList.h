#pragma once
// The unit cards of the player card's units tab: one card (icon, name, type
// badge, and for other users price, count, "max" mark, red dot, selection and
// grey state), and the grid that lays the cards out in rows of a fixed number
// of columns inside a vertical list. The grid rebuilds its rows only when the
// number of cards changes; otherwise it refills the cards it has in place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/component/EffectsLayer.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class ListView;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// One card's content.
struct PlayerCardUISoldierCellData {
  int32_t unitId = 0;
  std::string title;     // name under the icon; empty hides it
  int32_t gold = 0;      // price, shown above 0
  int32_t unitNum = 0;   // count, shown above 0
  int32_t type = 0;      // type badge, shown above 0
  bool max = false;      // the "max" mark
};

class PlayerCardUISoldierCell : public EffectsLayer,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PlayerCardUISoldierCell";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/PlayerCardUISoldierCell.ccbi";
  // The node name under which the hall tutorial finds the card of its unit.
  static constexpr const char* kTutorialName = "guide_soldierUI_multi_vehicle_btn";
  static constexpr int32_t kTutorialUnit = 22002;

  static PlayerCardUISoldierCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(const PlayerCardUISoldierCellData& data);
  // Fits icon, count group, name bar and badge to the card's width.
  void setCellSize();
  void setTitleLabelStyle(const engine::FontDefinition& definition);
  void setNumLabelStyle(const engine::FontDefinition& definition);
  void setSelectState(bool selected);
  void setGreyState(bool grey);
  void setNormalState();
  void setRedDot(bool shown);

  const PlayerCardUISoldierCellData& getCellData() const { return data_; }
  engine::Sprite* getIcon() const { return m_pIcon; }
  engine::Sprite* getTypeImg() const { return m_pTypeImg; }
  engine::Label* getTitle() const { return m_pTitle; }

 private:
  PlayerCardUISoldierCellData data_;
  engine::FontDefinition titleFont_;
  engine::NineSliceSprite* m_pBg = nullptr;
  engine::NineSliceSprite* m_pSelect = nullptr;
  engine::Sprite* m_pIcon = nullptr;
  engine::Label* m_pTitle = nullptr;
  engine::Label* m_pGold = nullptr;
  engine::Sprite* m_pGoldIcon = nullptr;
  engine::Label* m_pUnitNum = nullptr;
  engine::NineSliceSprite* m_pUnitNumBg = nullptr;
  engine::Sprite* m_pRedDot = nullptr;
  engine::Sprite* m_pTypeImg = nullptr;
  engine::Sprite* m_pMax = nullptr;
};

class PlayerCardUISoldierCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class PlayerCardUISoldierList : public engine::Layer {
 public:
  // Receives the tapped card's index.
  using Callback = std::function<void(int32_t index)>;

  PlayerCardUISoldierList();
  static PlayerCardUISoldierList* create();

  Callback getCallback() const { return callback_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  bool getSelectState() const { return selectState_; }
  void setSelectState(bool select) { selectState_ = select; }

  void setListSize(const engine::Size& size);
  void setCellSize(const engine::Size& size) { cellSize_ = size; }
  // At least one column.
  void setColumns(int32_t columns) { columns_ = columns < 1 ? 1 : columns; }
  void setItemsSpacing(float rowSpacing, float columnSpacing);
  void setTitleLabelStyle(const engine::FontDefinition& definition) { titleFont_ = definition; }
  void setSoldierData(std::vector<PlayerCardUISoldierCellData> items);

  std::vector<PlayerCardUISoldierCellData> getListData() const { return items_; }
  PlayerCardUISoldierCellData getCellData(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  std::vector<PlayerCardUISoldierCell*> getItems() const { return cells_; }
  PlayerCardUISoldierCell* getItem(int32_t index) const;
  // Acts as a tap on that card.
  void setSelectItem(int32_t index);
  void onCellClicked(engine::Object* sender);

  int32_t getColumns() const { return columns_; }
  float getRowSpacing() const { return rowSpacing_; }
  float getColumnSpacing() const { return columnSpacing_; }
  engine::ListView* getListView() const { return listView_; }
  // How many times the rows were built anew.
  int32_t getBuildCount() const { return builds_; }

 private:
  void buildRows(size_t rows);

  engine::ListView* listView_ = nullptr;
  std::vector<PlayerCardUISoldierCellData> items_;
  std::vector<PlayerCardUISoldierCell*> cells_;
  Callback callback_;
  bool selectState_ = true;
  int32_t columns_ = 1;
  engine::Size cellSize_{212.0f, 236.0f};
  float rowSpacing_ = 3.0f;
  float columnSpacing_ = 3.0f;
  engine::FontDefinition titleFont_;
  int32_t builds_ = 0;
};
