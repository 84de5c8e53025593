#pragma once
// The battle history: the battle-record tab of the player card. A filter by
// room class (all, robots, matches, custom rooms, competitions, ranked) and
// the player's records paged from the game server ("10301" {"PID", "SID",
// "E": the end time of the last record shown, "T": the filter}); the own card
// asks with "PID" and "SID" 0. An empty page ends the list until the filter
// changes. A row's detail asks "10303" {"I": record id, "ID": the shown
// player} and opens the result screen with playback allowed.
//
// Record ids and the page cursor travel as whole 64-bit JSON integers. One
// page is asked for at a time: the end of the list shown again while the
// next page is on its way asks for nothing more, and a reply of the list
// before a filter change is dropped. A detail pressed again while one is on
// its way asks for nothing. The tab acts only on the announcements of its own
// list and rows: another history on the stage (under a card opened above)
// neither pages nor opens a result for them.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordCell.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/RequestInFlight.h"

namespace engine {
class CustomEvent;
class Label;
}  // namespace engine

class BattleRecordList;
class DropListButton;
class ListNullTip;

class BattleRecordUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "BattleRecordUI";
  static constexpr const char* kLayout = "ccbi/panel/BattleRecordUI/BattleRecordUI.ccbi";
  static constexpr const char* kListRequest = "10301";
  static constexpr const char* kDetailRequest = "10303";
  static constexpr float kRowHeight = 160.0f;

  static BattleRecordUI* create();
  // The tab for the player on the server at `size`, unpushed; null when the
  // layout cannot be read.
  static BattleRecordUI* showUI(long long playerId, int serverId, const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onEnter() override;
  void onExit() override;
  // Selects the filter's first entry, which loads the first page.
  void onSwitchToMySelf(TabEvent* event) override;

  // Sends the list request for the page cursor and filter as they stand.
  void getData();
  void onEventHandle(engine::CustomEvent* event);
  // The body of the list request as it would go now.
  std::string listBody() const;

  // A "10301" reply's records in order, appended to `records`; false when
  // "data" is not an object. Record ids and end times are read whole; more
  // than eight units keep the first eight.
  static bool readPage(const std::string& reply, std::vector<BattleRecordCell::BattleRecordCellInfo>& records);

  BattleRecordList* getList() const { return list_; }
  DropListButton* getFilter() const { return filter_; }
  ListNullTip* getNullTip() const { return m_listNullLabel; }
  uint16_t getRoomClassFilter() const { return roomClass_; }
  bool getEndOfList() const { return endOfList_; }

 private:
  void selectFilter(int32_t index);
  void onListReply(uint32_t generation, const std::string& reply);
  void openDetail(int32_t roomClass, int64_t recordId);

  long long playerId_ = 0;
  int serverId_ = 0;
  uint16_t roomClass_ = 0;
  long long cursor_ = 0;
  bool endOfList_ = false;
  int32_t battleType_ = 0;
  // The list being shown: a filter change starts a new one.
  uint32_t generation_ = 0;
  RequestInFlight pageRequest_;
  GameRequestGate detailGate_;
  engine::Node* m_listNode = nullptr;
  engine::Node* m_pFilterNode = nullptr;
  ListNullTip* m_listNullLabel = nullptr;
  engine::Label* m_titleLabel = nullptr;
  DropListButton* filter_ = nullptr;
  BattleRecordList* list_ = nullptr;
};

class BattleRecordUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattleRecordUI::create(); }
};
