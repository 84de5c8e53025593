#pragma once
// The HUD of a player in battle. This holds what the battle scene uses of it:
// the side it shows, the money and population it reads from that side, its
// start animation, the end of a catch-up and the voice switch; the panels,
// cards and items are built on it.
#include <cstdint>

#include "battle/scene/BattleScreens.h"
#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
}

class BattleUI : public engine::Layer, public BattleHud {
 public:
  static BattleUI* create(BattlePlayer* player);
  bool init(BattlePlayer* player);

  engine::Node* getScreenNode() override { return this; }
  void onMoneyUpdate() override;
  void onPopulationUpdate() override;
  void gameStartAni() override { startAnimationPlayed_ = true; }
  void onRecoverDone() override { recovered_ = true; }
  void openGVoiceFunc() override { voiceOpen_ = true; }
  void setPlayer(BattlePlayer* player) override { player_ = player; }
  // Replaces the minimap shown before; the new one hangs by its top-right
  // corner 6 points inside the HUD's top right.
  void addMiniMap(BattleMiniMap* miniMap) override;
  BattleMiniMap* getMiniMap() const { return miniMap_; }

  // What a touch on the map asks: the selection box, the armed items and the
  // open panels, as plain state that the HUD's items and panels set.
  void showUnitSelectBox(const engine::Vec2& first, const engine::Vec2& second) override;
  void hideUnitSelectBox() override { selectBoxShown_ = false; }
  bool isUnitSelectBoxShown() const { return selectBoxShown_; }
  // The shown frame in screen points.
  const engine::Rect& getUnitSelectBox() const { return selectBox_; }
  bool isRadarOn() const override { return radarOn_; }
  void setRadarOn(bool on) override { radarOn_ = on; }
  bool isMissileOn() const override { return missileOn_; }
  void setMissileOn(bool on) override { missileOn_ = on; }
  // Kept by unit id: a destroyed centre answers null.
  LogicUnit* getMissileBuilding() const override;
  void setMissileBuildingId(int32_t unitId) { missileBuildingId_ = unitId; }
  bool isLoadOn() const override { return loadOn_; }
  void setLoadOn(bool on) { loadOn_ = on; }
  bool isRallyChecked() const override { return rallyChecked_; }
  void setRallyChecked(bool checked) { rallyChecked_ = checked; }
  void cancelRallyChecked() override { rallyChecked_ = false; }
  void closeBuildingPanel() override { buildingPanelOpen_ = false; }
  void closeCardPanels() override { cardPanelsOpen_ = false; }
  bool isBuildingPanelOpen() const { return buildingPanelOpen_; }
  void setBuildingPanelOpen(bool open) { buildingPanelOpen_ = open; }
  bool areCardPanelsOpen() const { return cardPanelsOpen_; }
  void setCardPanelsOpen(bool open) { cardPanelsOpen_ = open; }

  // Go actions of the battle tips (the button's user object is the tip):
  // the tip hides; for a missing technology the map scrolls over 0.3 s to the
  // player's nearest live laboratory that researches it.
  void tipsNoBuilding(engine::MenuItem* goButton);
  void tipsNoTechnology(engine::MenuItem* goButton);
  static constexpr float kScrollSeconds = 0.3f;

  BattlePlayer* getPlayer() const { return player_; }
  int getShownGold() const { return gold_; }
  int getShownCrystal() const { return crystal_; }
  int getShownPopulation() const { return population_; }
  int getShownPopulationMax() const { return populationMax_; }
  bool isStartAnimationPlayed() const { return startAnimationPlayed_; }
  bool isRecovered() const { return recovered_; }
  bool isVoiceOpen() const { return voiceOpen_; }

 protected:
  BattleUI() = default;
  ~BattleUI() override = default;

 private:
  BattlePlayer* player_ = nullptr;  // the logic's, outlives the HUD
  BattleMiniMap* miniMap_ = nullptr;  // a child while shown
  int gold_ = 0;
  int crystal_ = 0;
  int population_ = 0;
  int populationMax_ = 0;
  bool startAnimationPlayed_ = false;
  bool recovered_ = false;
  bool voiceOpen_ = false;
  bool selectBoxShown_ = false;
  engine::Rect selectBox_;
  bool radarOn_ = false;
  bool missileOn_ = false;
  int32_t missileBuildingId_ = 0;
  bool loadOn_ = false;
  bool rallyChecked_ = false;
  bool buildingPanelOpen_ = false;
  bool cardPanelsOpen_ = false;
};
