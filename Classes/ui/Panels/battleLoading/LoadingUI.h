#pragma once
// The battle loading screen, read from "ccbi/LoadingUI.ccbi" and shown over
// the battle scene from its entry until the battle starts. Up to five rows a
// team, placed on a diagonal with each team's first player in the middle,
// follow every player's loading state as the battle server reports it in
// 80022 (every row is at 100 % once 30 s have passed); loading tips from the
// language pack rotate below them every 5 s; the reload part shows the
// catch-up percentage of a battle rejoined while it runs.
//
// The rows are stored before the battle scene exists (`setBaseData`), ten
// records: 0-4 team 1 and 5-9 the other team, each half packed from its start.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "battle/scene/BattleScreens.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}

class LoadingCell;

class LoadingUI : public BaseView,
                  public engine::LayoutMemberAssigner,
                  public engine::LayoutNodeLoadedListener,
                  public BattleLoadingScreen {
 public:
  static constexpr const char* kLayout = "ccbi/LoadingUI.ccbi";
  static constexpr int kSlots = 10;
  static constexpr int kTeamSlots = 5;
  static constexpr float kUpdateSeconds = 0.2f;
  static constexpr float kTipSeconds = 5.0f;
  static constexpr int64_t kAllDoneMs = 30000;
  static constexpr float kRowStepX = 66.0f;
  static constexpr float kRowStepY = 137.0f;
  // Window width at which the rows need no shift.
  static constexpr float kBaseWidth = 1704.0f;

  // One player's row, stored before the battle scene exists.
  struct LoadingUIItemNodeInfo {
    LoadingUIItemNodeInfo();
    int64_t playerId = -1;  // -1: an empty slot
    int32_t photo = -1;
    int32_t colorId = 0;
    std::string nickName;
    int32_t skillId = -1;
    int32_t progress;  // random 0..39 at construction, from the system generator
    int32_t photoFrame = 1;
    bool isRedTeam = false;  // team 1
  };
  // The rows of the next loading screen.
  static std::vector<LoadingUIItemNodeInfo> m_pItemNodeInfoVec;
  // Replaces the rows with a copy of `rows`.
  static void setBaseData(std::vector<LoadingUIItemNodeInfo>& rows);
  // Index of the player's record, -1 when none.
  static int getItemInfoSizetByPlayerId(int64_t playerId);
  // Rows built afterwards show the new skill; nothing for an unknown player.
  static void updateSkillId(int64_t playerId, int skillId);

  static LoadingUI* create();
  // Reads the screen at window size; null when the layout cannot be read.
  static LoadingUI* showUI();
  bool init() override;

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override { battleLogic_ = logic; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  void showReloadNode(bool show) override;
  void updateReloadProcess(int percent) override;

  // The battle server's loading states (80022): per entry a player id and a
  // state; 10, 30, 60 and 100 set 10, 40, 70 and 100 %, others nothing.
  void recvBattleReady(void* data, unsigned length);
  void updateProcess(float dt);

  engine::Node* getReloadNode() const { return m_reloadNode; }
  engine::Label* getReloadProgressLabel() const { return m_reloadProgressLabel; }
  engine::Label* getTipLabel() const { return m_pTipLabel; }
  engine::Node* getUpNode() const { return m_upNode; }
  engine::Node* getDownNode() const { return m_downNode; }
  LoadingCell* getCell(int slot) const { return slot >= 0 && slot < kSlots ? cells_[slot] : nullptr; }
  const std::vector<std::string>& getTips() const { return tips_; }
  bool isAllDone() const { return allDone_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 protected:
  LoadingUI() = default;
  ~LoadingUI() override;

 private:
  void getTipsStr();
  void initNode();
  void refreshUI();
  void showNextTip();

  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the screen
  std::array<LoadingCell*, kSlots> cells_{};
  engine::Node* m_upNode = nullptr;
  engine::Node* m_downNode = nullptr;
  engine::Label* m_pTipLabel = nullptr;
  engine::Node* m_reloadNode = nullptr;
  engine::Label* m_reloadProgressLabel = nullptr;
  engine::Label* m_reloadLabel = nullptr;
  std::vector<std::string> tips_;
  size_t tipIndex_ = 0;
  bool allDone_ = false;
  int64_t createdAt_ = 0;
};

class LoadingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return LoadingUI::create(); }
};
