#pragma once
// A top-ten page of the race course: ten fixed rows of a name and a score,
// asked for on every selection of its tab ("40104" for kind 1, "40106" for
// any other, {"PC":10}); rows the reply does not fill show the no-body text.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}  // namespace engine

class RaceCourseWaitingListUI : public BaseView,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener,
                                public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "RaceCourseWaitingListUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/RaceCourseWaitingListUI.ccbi";
  static constexpr const char* kFirstRequest = "40104";
  static constexpr const char* kSecondRequest = "40106";
  static constexpr int kRows = 10;

  static RaceCourseWaitingListUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  int16_t getAlternateType() const { return alternateType; }
  void setAlternateType(int16_t type) { alternateType = type; }
  const std::vector<std::string>& getEntryNames() const { return entryNames; }
  const std::vector<std::string>& getEntryScores() const { return entryScores; }

 private:
  void getDate();
  void showPlayerInfo();

  int16_t alternateType = 1;
  std::vector<std::string> entryNames;
  std::vector<std::string> entryScores;
  engine::Label* m_entryName[kRows] = {};
  engine::Label* m_scoreText[kRows] = {};
  engine::Label* m_alternateDescription = nullptr;
};

class RaceCourseWaitingListUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
