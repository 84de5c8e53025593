#pragma once
// The battle loading screen, shown from the battle scene's entry until the
// battle starts. This holds what the scene uses of it: the battle it follows
// and the reconnect progress of a battle rejoined late; the screen's rows of
// players and its own progress are built on it.
#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class LoadingUI : public engine::Layer, public BattleLoadingScreen {
 public:
  static LoadingUI* showUI();
  bool init() override;

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override { battleLogic_ = logic; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  void showReloadNode(bool show) override;
  void updateReloadProcess(int percent) override;

  // The reconnect progress, a child shown while the battle catches up.
  engine::Node* getReloadNode() const { return reloadNode_; }
  int getReloadPercent() const { return reloadPercent_; }

 protected:
  LoadingUI() = default;
  ~LoadingUI() override = default;

 private:
  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the screen
  engine::Node* reloadNode_ = nullptr;
  engine::Label* reloadLabel_ = nullptr;
  int reloadPercent_ = 0;
};
