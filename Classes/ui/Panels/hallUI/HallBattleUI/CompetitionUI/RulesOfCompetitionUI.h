#pragma once
// The competition's rules (view 88): a framed panel with the four stage
// names, the process and description lines and five rule paragraphs in a
// vertical scroll area. The paragraphs are laid out from the bottom up, the
// background is fitted to them and the panel opens showing its top.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class NineSliceSprite;
class ScrollView;
}  // namespace engine

class RulesOfCompetitionUI : public BaseView,
                             public engine::LayoutMemberAssigner,
                             public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 88;
  static constexpr const char* kClassName = "RulesOfCompetitionUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/RulesOfCompetitionUI.ccbi";
  static constexpr const char* kTitleFrame = "CompetitionUI/CompetitionRaceCourseUI/RulesOfCompetitionUI_title.png";
  static constexpr int kParagraphs = 5;
  static constexpr int kStages = 4;

  // A new panel, not pushed; null when its layout cannot be read.
  static RulesOfCompetitionUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // The rule paragraphs, paragraph 0 (the top) first.
  const std::vector<engine::Label*>& getParagraphs() const { return paragraphs_; }
  engine::NineSliceSprite* getRulesBg() const { return m_rulesBg; }
  engine::ScrollView* getScrollView() const { return scrollView_; }

  // The background height of paragraphs of these heights, `gap` apart, `y0` above and below.
  static float backgroundHeight(const std::vector<float>& heights, float y0, float gap);

 private:
  engine::Label* m_raceName[kStages] = {};
  engine::Label* m_raceProcessLabel = nullptr;
  engine::Label* m_raceDescriptionLabel = nullptr;
  engine::Node* m_rulesContentNode = nullptr;
  engine::Node* m_rulesNode = nullptr;
  engine::NineSliceSprite* m_rulesBg = nullptr;
  engine::Node* m_initPosNode = nullptr;
  engine::Node* m_listNode = nullptr;
  std::vector<engine::Label*> paragraphs_;
  engine::ScrollView* scrollView_ = nullptr;
};

class RulesOfCompetitionUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
