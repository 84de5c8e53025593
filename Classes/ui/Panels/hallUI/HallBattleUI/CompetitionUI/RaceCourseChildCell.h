#pragma once
// One battle row of the group stage or the finals: the two sides' names, the
// score drawn in picture digits with the winner's mark beside it (the advance
// mark, or the win mark in the last finals round), or while unplayed the
// versus mark and the time; a recorded battle carries the playback link into
// the recorded list of the competition video screen. A recycled row shows
// only what its new record holds.
#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class EfRichText;
class NumberLabel;

class RaceCourseChildCell : public CollectionViewItem,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  using RaceCourseInfo = competition::RaceCourseInfo;
  static constexpr const char* kClassName = "RaceCourseChildCell";
  static constexpr const char* kGroupLayout = "ccbi/panel/CompetitionUI/RaceCourseChildCell.ccbi";
  static constexpr const char* kFinalsLayout = "ccbi/panel/CompetitionUI/FinalsRaceCourseChildCell.ccbi";
  static constexpr int kFinalsKind = 2;
  static constexpr float kWidth = 658.0f;
  static constexpr float kGroupHeight = 176.0f;
  static constexpr float kFinalsHeight = 196.0f;
  // How far right (side B) or left (side A) of the centre the winner's mark sits.
  static constexpr float kMarkOffset = 80.0f;
  static constexpr const char* kWinMark = "CompetitionUI/CompetitionRaceCourseUI/winLogo.png";
  static constexpr const char* kAdvanceMark = "CompetitionUI/CompetitionRaceCourseUI/upgradeLogo.png";

  // Kind 2: the finals row; any other: the group row.
  static RaceCourseChildCell* showUI(int kind);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setCellData(const RaceCourseInfo& info);

  engine::Sprite* getWinLogo() const { return m_winLogo; }
  engine::Sprite* getVsLogo() const { return m_vsLogo; }
  EfRichText* getPlaybackLink() const { return m_playbackLink; }
  NumberLabel* getScoreLabel() const { return scoreLabel; }
  engine::Label* getBattleTime() const { return m_battleTime; }
  const std::string& getWinFrame() const { return winFrame_; }

 private:
  engine::Label* m_playerNick[6] = {};
  engine::Sprite* m_vsLogo = nullptr;
  engine::Sprite* m_vsBg = nullptr;
  engine::Sprite* m_winLogo = nullptr;
  engine::Node* m_scoreNode = nullptr;
  engine::Label* m_battleTime = nullptr;
  EfRichText* m_playbackLink = nullptr;
  NumberLabel* scoreLabel = nullptr;
  std::string winFrame_;
};

class RaceCourseChildCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
