#pragma once
// One stage point of a campaign chapter map: a custom node class that chapter
// layouts place by the class name "CampaignNode" (tags 1 to 12 under the map's
// "m_pointNode"). The node reads its own layout when it is made. It shows the
// stage's state (cleared, to play next, locked) and its name, and beside it
// the stage's reward box. Pressing a cleared or current point starts the
// stage's battle; pressing a waiting box claims it ("11703", under the waiting
// cover) and announces "event_campaignChapter" with the stage id (an int).
// The box is claimed once at a time: the cover gives way after the connect
// time-out while the claim may still run, so a press while it is on its way
// sends nothing; any end of the claim lets the next press send.
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

namespace engine {
class Label;
class Sprite;
class ControlButton;
}  // namespace engine

class CampaignNode : public BaseView, public engine::LayoutMemberAssigner {
 public:
  using CampaignNodeInfo = CampaignStageInfo;
  static constexpr const char* kClassName = "CampaignNode";
  static constexpr const char* kLayout = "ccbi/panel/HallCampaignUI/CampaignNode.ccbi";
  static constexpr const char* kSheet = "panel/CampaignUI.plist";

  // Registers the class with the layout reader of the popup stack; once, at start-up.
  static void installLoader();

  bool init() override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

  void setData(const CampaignNodeInfo& info);
  const CampaignNodeInfo& getData() const { return info_; }
  void onClickBtn(engine::Object* sender, int controlEvent);
  void onAttachmentsBtn(engine::Object* sender, int controlEvent);
  // The bobbing arrow over the current point: made once, shown while current.
  void createMovie();
  engine::Sprite* getArrow() const { return arrow_; }
  // The frame the point's background shows.
  const std::string& getPointFrame() const { return pointFrame_; }

 private:
  void setUp();

  CampaignNodeInfo info_;
  GameRequestGate boxGate_;
  engine::ControlButton* pointBtn_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Node* attachmentsNode_ = nullptr;
  engine::ControlButton* attachmentsBtn_ = nullptr;
  engine::Sprite* attachmentsIco_ = nullptr;
  engine::Sprite* lockSp_ = nullptr;
  engine::Sprite* attachmentsAni_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  std::string pointFrame_;
};

class CampaignNodeLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
