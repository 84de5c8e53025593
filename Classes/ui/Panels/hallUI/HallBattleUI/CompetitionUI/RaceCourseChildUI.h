#pragma once
// The two pages of the race course that step through numbered lists of
// battle rows: the group stage by zone ("40103", {"ZId"}, with the zone's
// twelve entrants and filler rows up to three) and the finals by round
// ("40105", {"RId"}, with an empty tip instead of fillers). Both have
// previous and next buttons, disabled at 1 and at the last, and a drop list
// built once from the first reply and moved by the later ones; every
// selection of the tab asks again for what was shown last (the server's
// current one the first time, sent as 0).
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseChildCell.h"

namespace engine {
class Label;
}  // namespace engine
class ControlButtonBase;
class DropListButton;
class ListNullTip;

class RaceCourseBrowser : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public TabViewCenterCellListener,
                          public CollectionViewDataSource,
                          public CollectionViewDelegate {
 public:
  using RaceCourseInfo = RaceCourseChildCell::RaceCourseInfo;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView*, CollectionViewItem*) override {}
  void collectionItemHighlight(CollectionView*, CollectionViewItem*) override {}
  void collectionItemUnhighlight(CollectionView*, CollectionViewItem*) override {}
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}

  // Asks for zone or round `id` (-1 sent as 0).
  void getDate(int id);
  void toTouchButton(engine::Object* sender);

  int32_t getMaxId() const { return maxId; }
  int32_t getNowId() const { return nowId; }
  int32_t getShownId() const { return shownId; }
  const std::vector<RaceCourseInfo>& getInfoList() const { return infoList; }
  CollectionView* getRaceList() const { return raceList; }
  DropListButton* getDropList() const { return dropList; }
  ControlButtonBase* getPreviousButton() const { return m_previousBtn; }
  ControlButtonBase* getNextButton() const { return m_nextBtn; }

 protected:
  // What tells the two pages apart.
  struct Kind {
    const char* request;    // "40103" or "40105"
    const char* idMember;   // "ZId" or "RId"
    int16_t raceType;       // the %d of the description and drop-entry keys
    int cellKind;           // the row layout
    float rowHeight;
    bool finals;
  };
  explicit RaceCourseBrowser(Kind kind) : kind_(kind) {}

  // After the rows are read: the page's own part of a reply.
  virtual void tookPage(const competition::RacePage& page) = 0;
  virtual void initUI(bool shown);
  virtual void setEntryListName() {}

  void initDropList(bool first);

  engine::Label* m_raceDescription = nullptr;
  std::vector<RaceCourseInfo> infoList;

 private:
  void onReply(const std::string& reply);

  Kind kind_;
  ControlButtonBase* m_previousBtn = nullptr;
  ControlButtonBase* m_nextBtn = nullptr;
  engine::Node* m_listNode1 = nullptr;
  engine::Node* m_pDropNode = nullptr;
  CollectionView* raceList = nullptr;
  DropListButton* dropList = nullptr;
  int32_t maxId = 0;
  int32_t nowId = 0;
  int32_t shownId = -1;
};

// The group stage (tab 0 of the race course).
class RaceCourseChildUI : public RaceCourseBrowser {
 public:
  static constexpr const char* kClassName = "RaceCourseChildUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/RaceCourseChildUI.ccbi";
  static constexpr const char* kRequest = "40103";
  static constexpr int kEntrants = 12;
  static constexpr size_t kLeastRows = 3;

  static RaceCourseChildUI* showUI(const engine::Size& size);
  RaceCourseChildUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  int16_t getRaceType() const { return raceType; }
  void setRaceType(int16_t type) { raceType = type; }
  const std::vector<std::string>& getEntryNames() const { return entryNames; }

 protected:
  void tookPage(const competition::RacePage& page) override;
  void initUI(bool shown) override;
  void setEntryListName() override;

 private:
  int16_t raceType = 1;
  std::vector<std::string> entryNames;
  engine::Label* m_entryName[kEntrants] = {};
  engine::Label* m_entryListLabel = nullptr;
  engine::Label* m_matchInfoLabel = nullptr;
  engine::Node* m_descriptionNode = nullptr;
};

// The finals (tab 2 of the race course).
class FinalsRaceCourseChildUI : public RaceCourseBrowser {
 public:
  static constexpr const char* kClassName = "FinalsRaceCourseChildUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/FinalsRaceCourseChildUI.ccbi";
  static constexpr const char* kRequest = "40105";

  static FinalsRaceCourseChildUI* showUI(const engine::Size& size);
  FinalsRaceCourseChildUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  ListNullTip* getNullTip() const { return m_listNullTip; }

 protected:
  void tookPage(const competition::RacePage& page) override;

 private:
  ListNullTip* m_listNullTip = nullptr;
};

class RaceCourseChildUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class FinalsRaceCourseChildUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
