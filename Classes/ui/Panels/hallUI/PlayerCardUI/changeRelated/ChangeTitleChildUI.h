#pragma once
// One page of the title window: up to ten titles of one category in fixed
// slots (tags 1 to 10 under "m_titleNode"), one of them selected, and one
// button that puts the selected title on or takes the worn one off ("10210"
// {"PD", "ID"}). In the custom tab the slots show the player's own titles up
// to the first empty slot; selecting that slot opens the custom title input,
// whose created title ("event_Update_PlayerTitle") fills the slot. One
// "10210" is on its way at a time: the button does nothing until it has ended.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class ChangeTitleCell;
class ControlButtonBase;
class ListNullTip;

class ChangeTitleChildUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "ChangeTitleChildUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeTitleChildUI.ccbi";
  static constexpr const char* kRequest = "10210";
  static constexpr const char* kTouchEvent = "event_touch_titleCell";
  static constexpr const char* kCreatedEvent = "event_Update_PlayerTitle";
  static constexpr int kSlotCount = 10;

  // One title: a custom one (id -99 to 99, known to the server by PD; PD 0 an
  // empty slot) or a system one (PD -1, its text from the language pack).
  struct TitleData {
    int32_t id = 0;
    std::string name;
    int32_t PD = 0;
    bool custom = false;
  };
  static bool isCustomId(int32_t id) { return id >= -99 && id <= 99; }
  static bool isRankTitle(int32_t id) { return id >= 1000 && id <= 1999; }

  ChangeTitleChildUI();
  static ChangeTitleChildUI* showUI(const engine::Size& size);
  // The body of "10210" for a record: take off the worn one, else put it on.
  static std::string requestBody(const TitleData& title);
  // Whether the record is the title the player wears.
  static bool isCurrUsingTitle(const TitleData& title);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent*) override {}

  void setTitleData(std::vector<TitleData*>& titles, short listType);
  void toTouchButton(engine::Object* sender, int event);

  int16_t getSelected() const { return selected_; }
  ChangeTitleCell* getCell(int index) const;
  ControlButtonBase* getChangeButton() const { return m_changeBtn; }
  ListNullTip* getNullTip() const { return m_listNullTip; }
  const std::vector<TitleData*>& getTitles() const { return titles_; }

 private:
  void showTitleCell();
  void selectDefaultTitl();
  void showTitleInfo(ChangeTitleCell* cell);
  void toTouchTitle(ChangeTitleCell* cell);
  void onTitleChanged(TitleData* title, bool wasWorn);
  void refresh(const TitleData& created);
  void setButtonTitle(const char* key);

  std::vector<TitleData*> titles_;
  std::vector<ChangeTitleCell*> cells_;
  int16_t selected_ = -1;
  int16_t listType_ = 0;
  GameRequestGate changeGate_;
  engine::Node* m_titleNode = nullptr;
  ControlButtonBase* m_changeBtn = nullptr;
  ListNullTip* m_listNullTip = nullptr;
};

class ChangeTitleChildUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// A title slot: the title text on its background, the selection frame and
// the touch area, whose release announces the cell ("event_touch_titleCell").
class ChangeTitleCell : public CollectionViewItem,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "ChangeTitleCell";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeTitleCell.ccbi";
  static constexpr const char* kCustomBackground = "changeRelated/customizeTitleBg.png";

  static ChangeTitleCell* showUI(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setCellData(const ChangeTitleChildUI::TitleData* title);
  void setSeleected(bool selected);

  engine::Label* getTitleLabel() const { return m_title; }
  engine::Node* getSelectedFrame() const { return m_selectedFrame; }
  engine::NineSliceSprite* getBackground() const { return m_titleBg; }
  engine::Node* getButton() const;

 private:
  engine::NineSliceSprite* m_titleBg = nullptr;
  engine::Node* m_selectedFrame = nullptr;
  engine::Label* m_title = nullptr;
  engine::Node* m_button = nullptr;
};

class ChangeTitleCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
