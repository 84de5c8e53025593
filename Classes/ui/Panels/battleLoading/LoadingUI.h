#pragma once
// The battle loading screen, shown from the battle scene's entry until the
// battle starts. This holds what the scene uses of it: the battle it follows
// and the reconnect progress of a battle rejoined late; the screen's rows of
// players and its own progress are built on it.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class LoadingUI : public engine::Layer, public BattleLoadingScreen {
 public:
  // One player's row, stored before the battle scene exists.
  struct LoadingUIItemNodeInfo {
    LoadingUIItemNodeInfo();
    int64_t playerId = -1;  // -1: an empty slot
    int32_t photo = -1;
    int32_t colorId = 0;
    std::string nickName;
    int32_t skillId = -1;
    int32_t progress;  // random 0..39 at construction
    int32_t photoFrame = 1;
    bool isRedTeam = false;  // team 1
  };
  // The rows of the next loading screen: ten, 0-4 team 1 and 5-9 the other team.
  static std::vector<LoadingUIItemNodeInfo> m_pItemNodeInfoVec;
  // Replaces the rows with a copy of `rows`.
  static void setBaseData(std::vector<LoadingUIItemNodeInfo>& rows);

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
