#pragma once
// The map of one campaign chapter (view 80; chapters 2 to 5, one layout each,
// "CampaignChapterUI_<chapter - 1>"): its stages as `CampaignNode` points
// joined by arrows, drawn from the stage table and the game server's
// progress ("11702"). A claimed reward box ("event_campaignChapter") plays
// its units on the reward layer and reads the progress again. The back
// button pops the map and announces "event_campaignMap" for the hub.
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/EventAutoManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"

class RewardSoldierUI;
namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class CampaignChapterUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public EventAutoManager {
 public:
  static constexpr const char* kClassName = "CampaignChapterUI";
  static constexpr const char* kLayoutPattern = "ccbi/panel/HallCampaignUI/CampaignChapterUI_%d.ccbi";
  static constexpr int kViewId = 80;
  static constexpr int kMaxPoints = 12;

  // Loads the map of the chapter, asks for its progress and returns it unpushed.
  static CampaignChapterUI* showUI(int chapter);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onEnter() override;
  void onExit() override;

  void getData();
  void updateUI();
  void onEventHandle(engine::CustomEvent* event);
  void onBackBtn(engine::Object* sender, int controlEvent);

  int getChapter() const { return chapter_; }
  const std::vector<CampaignNode::CampaignNodeInfo>& getStageList() const { return stageList_; }
  const std::vector<CampaignNode*>& getPointNodes() const { return pointNodes_; }
  const std::vector<engine::Sprite*>& getArrowNodes() const { return arrowNodes_; }
  RewardSoldierUI* getRewardPopup() const { return rewardPopup_; }

 private:
  int chapter_ = 0;
  std::vector<CampaignNode::CampaignNodeInfo> stageList_;
  std::vector<CampaignNode*> pointNodes_;
  std::vector<engine::Sprite*> arrowNodes_;
  RewardSoldierUI* rewardPopup_ = nullptr;
  engine::ControlButton* backBtn_ = nullptr;
  engine::Node* arrowNode_ = nullptr;
  engine::Node* pointNode_ = nullptr;
  engine::EventListenerCustom* chapterListener_ = nullptr;
};

class CampaignChapterUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
