#pragma once
// The campaign's result panel over the battle scene: the win or lose
// armature with its sound, the battle's duration, the stage's rewards and the
// next button. A stage's first win queues one unit-obtained screen per unit
// among its rewards; the next button shows them one by one and then goes on
// to the next stage of chapter 1, or back to the hall. During the new-player
// sequence it advances the tutorial's novice step and reports the start-up
// steps. A plain layer of the scene (z-order 2), never on the view stack.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class CFGPve;
class CampaignObtainSoldierUI;

class CampaignResultUI : public engine::Layer,
                         public CampaignResultScreen,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "CampaignResultUI";
  static constexpr const char* kLayout = "ccbi/panel/HallCampaignUI/CampaignResultUI.ccbi";
  static constexpr const char* kSheet = "panel/CampaignUI.plist";
  static constexpr const char* kTimeKey = "HallCampaignResult_Tip_1";
  static constexpr const char* kTipKey = "HallCampaignResult_Tip_2";
  static constexpr const char* kWinSound = "campaignWin";
  static constexpr const char* kLoseSound = "campaignFail";
  static constexpr int kAniTag = 100;
  static constexpr float kRewardWidth = 150.0f;
  // The report's head: the winning team at byte 20, the seconds at 22.
  static constexpr unsigned kReportHeadSize = 26;
  // The start-up steps of the novice steps 1 to 5 at a win.
  static constexpr int kNoviceSteps[5] = {265, 277, 282, 289, 300};

  // The two figures of an end-of-battle report; both 0 when it is shorter than its head.
  struct ReportHead {
    int16_t winTeam = 0;
    int32_t seconds = 0;
  };
  static ReportHead readReport(const void* report, unsigned size);

  // The panel the size of the window, or null when its layout fails to load.
  static CampaignResultUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override { logic_ = logic; }
  BattleLogic* getBattleLogic() const { return logic_; }
  // Fills the panel from the end-of-battle message 80026 (after setBattleLogic).
  // A report shorter than its head counts as no winner and no time.
  void setData(const void* report, unsigned size) override;
  // The same from its two figures (the tutorial builds its own report).
  void setResult(int16_t winTeam, int32_t seconds);
  void showAni() override;
  // Run once by the next button instead of its own road.
  void setClickFunc(std::function<void()> func) { clickFunc_ = std::move(func); }
  void onNextBtnClick(engine::Object* sender, int controlEvent);

  bool isWin() const { return win_; }
  engine::Node* getAniNode() const { return aniNode_; }
  engine::Label* getTimeLabel() const { return timeLabel_; }
  engine::Node* getRewardNode() const { return rewardNode_; }
  engine::Node* getGetSoldierNode() const { return getSoldierNode_; }
  engine::ControlButton* getNextButton() const { return nextBtn_; }

  // The x of reward cell `index` of `count`, centred on 0 (odd counts: the
  // first at 0, then right and left by turns; even: −75, 75, −225, 225 …).
  static float rewardX(int index, int count);

 private:
  // The stage row of the battle's map id (null: none, or no logic).
  const CFGPve* stageRow() const;
  void initAni(bool win);
  void advanceNovice();
  engine::Node* createReward(int type, int id);
  CampaignObtainSoldierUI* createGetSoldierUI(int unitType);
  void backToHall();

  BattleLogic* logic_ = nullptr;  // the scene's
  std::function<void()> clickFunc_;
  bool win_ = false;
  engine::Node* aniNode_ = nullptr;
  engine::Node* timeNode_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Node* rewardNode_ = nullptr;
  engine::Node* tipNode_ = nullptr;
  engine::Label* tipLabel_ = nullptr;
  engine::Node* getSoldierNode_ = nullptr;
  engine::ControlButton* nextBtn_ = nullptr;
};

class CampaignResultUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
