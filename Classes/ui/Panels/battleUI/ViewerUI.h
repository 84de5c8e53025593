#pragma once
// The HUD of an observer or a replay. This holds what the battle scene uses of
// it: the battle it follows; the player list, the speed and pause buttons and
// the replay progress are built on it.
#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

class ViewerUI : public engine::Layer, public BattleViewerHud {
 public:
  static ViewerUI* create(BattleLogic* logic);
  bool init(BattleLogic* logic);

  engine::Node* getScreenNode() override { return this; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  // Replaces the minimap shown before; the new one hangs by its top-right
  // corner 4 points inside the HUD's top right.
  void addMiniMap(BattleMiniMap* miniMap) override;
  BattleMiniMap* getMiniMap() const { return miniMap_; }

 protected:
  ViewerUI() = default;
  ~ViewerUI() override = default;

 private:
  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the HUD
  BattleMiniMap* miniMap_ = nullptr;    // a child while shown
};
