#pragma once
// The race course (view 86): four tabs whose pages are the group stage, the
// first top-ten list, the finals and the second top-ten list. Each page is
// made on the first selection of its tab, kept, and loads its own data on
// every selection; the screen opens on the group stage.
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class CompetitionRaceCourseUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 86;
  static constexpr const char* kClassName = "CompetitionRaceCourseUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/CompetitionRaceCourseUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/CompetitionUI/CompetitionRaceCourseUI_X.ccbi";
  enum RaceTab : int { kGroupTab = 0, kFirstListTab = 1, kFinalsTab = 2, kSecondListTab = 3 };

  CompetitionRaceCourseUI() : HallTabWindow("m_pHallPlayInfoBar") {}
  // A new screen, not pushed; null when its layout cannot be read.
  static CompetitionRaceCourseUI* showUI();

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
};

class CompetitionRaceCourseUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
