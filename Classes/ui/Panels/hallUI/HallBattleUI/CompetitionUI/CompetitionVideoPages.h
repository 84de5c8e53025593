#pragma once
// The two pages of the competition video screen: the live battles ("40107",
// pages of 10 from 0) and the recorded ones ("40108": first the stage data,
// then pages filtered by stage and zone or round, or one preset battle). A
// page shorter than 10 is the last; showing a page again starts over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoList.h"

class DropListButton;
class ListNullTip;

// What the two pages share: the list in "m_tableViewFrame", the empty tip
// "m_listNullTip", the battles loaded so far and the paging.
class CompetitionVideoPage : public BaseView,
                             public engine::LayoutMemberAssigner,
                             public engine::LayoutNodeLoadedListener,
                             public TabViewCenterCellListener {
 public:
  static constexpr int kPageSize = 10;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  CompetitionVideoList* getList() const { return list_; }
  ListNullTip* getNullTip() const { return nullTip_; }
  const std::vector<CompetitionVideoData>& getBattles() const { return battles; }
  int32_t getPage() const { return page; }
  bool getNoMorePage() const { return noMorePage; }

 protected:
  // The empty tip's language key.
  virtual const char* emptyTipKey() const = 0;
  // Asks for the next page (the list's more-data call).
  virtual void askMore() = 0;
  void startOver();
  // Appends the page of the reply; false when it has no "data" object.
  bool takePage(const std::string& reply, int32_t videoType);
  // Hands the battles to the list; the empty tip shows exactly when there are none.
  void refreshList();
  void hideNullTip();
  // Sends one of the page's requests (cover mode 3) and counts it until it
  // ends, whatever ends it (reply, refusal, time-out).
  void ask(const char* func, const std::string& body, std::function<void(const std::string&)> onReply);

  std::vector<CompetitionVideoData> battles;
  int32_t page = 0;
  bool noMorePage = false;

 private:
  // The list pulled past its end: a drag scrolls it many times before the
  // page it asked for has come back, so a pull while a request of the page
  // is on its way asks for nothing.
  void pulled();

  // The page's requests on their way; an end that comes after the page has
  // gone touches nothing.
  std::shared_ptr<int> asking_ = std::make_shared<int>(0);
  engine::Node* tableViewFrame_ = nullptr;
  ListNullTip* nullTip_ = nullptr;
  CompetitionVideoList* list_ = nullptr;
};

class CompetitionVideoLiveUI : public CompetitionVideoPage {
 public:
  static constexpr const char* kClassName = "CompetitionVideoLiveUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/Video/CompetitionVideoLiveUI.ccbi";
  static constexpr const char* kListRequest = "40107";

  static CompetitionVideoLiveUI* showUI(const engine::Size& size);
  void onSwitchToMySelf(TabEvent* event) override;
  void getData();
  void refreshUI() { refreshList(); }

 protected:
  const char* emptyTipKey() const override { return "CompetitionVideo_live_null"; }
  void askMore() override { getData(); }
};

class CompetitionVideoOffLiveUI : public CompetitionVideoPage {
 public:
  static constexpr const char* kClassName = "CompetitionVideoOffLiveUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/Video/CompetitionVideoOffLiveUI.ccbi";
  static constexpr const char* kListRequest = "40108";
  enum CompetitionType : int32_t { Eliminate = 3, Final = 4, Custom = 99 };

  static CompetitionVideoOffLiveUI* showUI(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  void setSelectData(int32_t type, int32_t value, int32_t matchId);
  void getMatchData();
  void getListData();
  void refreshDropBtn(bool notify);
  void dropListSelect1(const std::vector<int32_t>& ids);
  void dropListSelect2(const std::vector<int32_t>& ids);
  // The body of a list request as the page would send it now.
  std::string listBody() const;

  int32_t getCompetitionType() const { return competitionType; }
  int32_t getZoneId() const { return zoneId; }
  int32_t getRoundId() const { return roundId; }
  int32_t getMatchId() const { return matchId; }
  DropListButton* getZoneList() const { return zoneList; }
  DropListButton* getTypeList() const { return typeList; }

 protected:
  const char* emptyTipKey() const override { return "CompetitionVideo_offlive_null"; }
  void askMore() override { getListData(); }

 private:
  void forgetBattles();

  int32_t competitionType = Eliminate;
  int32_t maxZoneId = 0;
  int32_t maxRoundId = 0;
  int32_t zoneId = 0;
  int32_t roundId = 0;
  int32_t matchId = -1;
  engine::Node* downBox1_ = nullptr;
  engine::Node* downBox2_ = nullptr;
  DropListButton* zoneList = nullptr;
  DropListButton* typeList = nullptr;
};

class CompetitionVideoLiveUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class CompetitionVideoOffLiveUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
