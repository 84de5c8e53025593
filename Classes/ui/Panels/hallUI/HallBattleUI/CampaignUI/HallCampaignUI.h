#pragma once
// The campaign hub (view 79), opened by the first button of the single-player
// battle menu: five chapter buttons, each with its picture, name and title,
// whether it is open, the share of its stages cleared and a mark once all
// are. Progress comes from the game server ("11702", once after loading and
// again on every "event_campaignMap" of a closing chapter map) over the stage
// table. Chapter 1 starts stage 1010 at once; the other chapters open their
// map when the player has reached them.
#include <array>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/EventAutoManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"

class HallTopBar;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HallCampaignUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public EventAutoManager {
 public:
  static constexpr const char* kClassName = "HallCampaignUI";
  static constexpr const char* kLayout = "ccbi/panel/HallCampaignUI/HallCampaignUI.ccbi";
  static constexpr int kViewId = 79;
  static constexpr int kChapters = 5;
  // The stage chapter 1's button starts.
  static constexpr int kFirstStage = 1010;

  // Loads the hub and returns it unpushed.
  static HallCampaignUI* showUI();

  bool init() override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void getData();
  void updateUI();
  void onClickBtn(engine::Object* sender, int controlEvent);
  void onEventHandle(engine::CustomEvent* event);

  const std::vector<CampaignNode::CampaignNodeInfo>& getStageList() const { return stageList_; }
  int getOpenChapter() const { return openChapter_; }

 private:
  std::vector<CampaignNode::CampaignNodeInfo> stageList_;
  std::array<engine::Sprite*, kChapters> chapterPictures_{};
  std::array<engine::Node*, kChapters> progressNodes_{};
  std::array<engine::Label*, kChapters> progressLabels_{};
  std::array<engine::Node*, kChapters> doneMarks_{};
  int openChapter_ = 0;
  HallTopBar* topBar_ = nullptr;
  engine::Node* mapNode_ = nullptr;
};

class HallCampaignUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
