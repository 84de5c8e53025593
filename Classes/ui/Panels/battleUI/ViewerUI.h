#pragma once
// The HUD of a spectator or a replay: no build or order controls. It shows a
// statistics card for every player (team 1 first, then by id; the first
// team's cards red), a drop list that switches the viewed player (all, the
// first player of team 1, the first of team 2), the battle time, a quit
// button with its confirm box and a button that slides the cards away and
// back at 1000 points a second (reversible halfway). A replay adds its
// progress bar with the elapsed and total time, speed steps of 1x, 2x and 4x
// and a pause button; speed and pause go through the battle logic's replay
// controls, which the replay's state hash does not see. A card tap centres
// the map on that player's preferred building.
//
// Player ids stay 64-bit on this road: the cards, the tap event's text and
// the scene's SwitchPlayer. The replay's progress divides by the end time the
// replay was given; an end time of 0 or less keeps the bar at 0 and shows a
// total of 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/viewCorrelation/LayerBase.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/RefPtr.h"

namespace engine {
class CustomEvent;
class Label;
class Slider;
}  // namespace engine

class BattlePlayer;
class BattleScene;
class FilterDropList;
class MenuItemBase;
class ViewerCell;

class ViewerUI : public LayerBase, public BattleViewerHud {
 public:
  static constexpr int kRootZOrder = 30;
  static constexpr float kSlideSpeed = 1000.0f;
  static constexpr float kClosedY = -400.0f;
  static constexpr int kTitleTag = 1;

  static ViewerUI* create(BattleLogic* logic);
  using LayerBase::init;
  bool init(BattleLogic* logic);
  void onEnter() override;
  void onExit() override;

  engine::Node* getScreenNode() override { return this; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  // Replaces the minimap shown before; the new one hangs by its top-right
  // corner 4 points inside the minimap frame's top right.
  void addMiniMap(BattleMiniMap* miniMap) override;
  BattleMiniMap* getMiniMap() const { return miniMap_; }

  void updateData();
  void updateTime();
  void updateSpeed(int step);
  void onSpeedSub(engine::Object* sender);
  void onSpeedAdd(engine::Object* sender);
  void onPause(engine::Object* sender);
  void onBottomShowHide(engine::Object* sender);
  void onQuit(engine::Object* sender);
  void onSwitchNeutral(engine::Object* sender);
  void onEventHandle(engine::CustomEvent* event);
  // The drop list's choice: 0 all, otherwise the first player of that team.
  void onTeamSelected(int index);

  // --- What it shows ---
  const std::vector<std::pair<BattlePlayer*, ViewerCell*>>& getCards() const { return cards_; }
  engine::Node* getCardPanel() const { return cardPanel_; }
  engine::Node* getMiniMapFrame() const { return miniMapFrame_; }
  engine::Slider* getProgressSlider() const { return progressSlider_; }
  engine::Label* getTimeLabel() const { return timeLabel_; }
  engine::Label* getSpeedLabel() const { return speedLabel_; }
  MenuItemBase* getShowHideButton() const { return showHideButton_; }
  MenuItemBase* getSpeedSubButton() const { return speedSub_; }
  MenuItemBase* getSpeedAddButton() const { return speedAdd_; }
  MenuItemBase* getPauseButton() const { return pause_; }
  MenuItemBase* getQuitButton() const { return quit_; }
  FilterDropList* getTeamDropList() const { return teamDropList_.get(); }
  int getSpeedStep() const { return speedStep_; }

 protected:
  ViewerUI() = default;
  ~ViewerUI() override;

 private:
  BattleScene* scene() const;
  void buildCards(float width);
  void buildButtons(float width, float height);

  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the HUD
  BattleMiniMap* miniMap_ = nullptr;    // a child while shown
  engine::Node* root_ = nullptr;
  engine::Node* miniMapFrame_ = nullptr;
  engine::Node* cardPanel_ = nullptr;
  engine::Slider* progressSlider_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Label* speedLabel_ = nullptr;
  MenuItemBase* showHideButton_ = nullptr;
  MenuItemBase* quit_ = nullptr;
  MenuItemBase* speedSub_ = nullptr;
  MenuItemBase* speedAdd_ = nullptr;
  MenuItemBase* pause_ = nullptr;
  engine::RefPtr<FilterDropList> teamDropList_;
  std::vector<std::pair<BattlePlayer*, ViewerCell*>> cards_;
  int speedStep_ = 1;
};
