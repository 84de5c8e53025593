#pragma once
// The events window (view 52), opened by the third shortcut of the battle
// tab: a column of tabs, one per event the game server runs, each with its
// name and notification dot, and the page of the selected event in the
// centre. The list ("11201", under the waiting cover) is asked for when the
// window opens, whenever a page or reward row announces a change
// ("event_hall_event") and when the app returns to the front; each reply
// rebuilds every tab and page. A rebuild keeps the selected tab by its id
// (falling back to the first tab); on the first reply the last tab with a dot
// opens, else the first. When no event has a dot, the hall's events dot
// (point type 4) is closed; the window never opens it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class ListNullTip;
namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class HallEventUI : public HallTabWindow {
 public:
  using HEventInfo = hallevent::EventInfo;

  static constexpr int kViewId = 52;
  static constexpr const char* kClassName = "HallEventUI";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallEvent/HallEventUI_X.ccbi";
  static constexpr const char* kListRequest = "11201";
  static constexpr const char* kEventsChanged = hallevent::kEventsChanged;
  static constexpr int32_t kEventsRedPoint = 4;

  HallEventUI();
  // Makes the view and returns it unpushed.
  static HallEventUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The events window opens at no given tab: a deep link does nothing.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  // Sends "11201"; the event is ignored and may be absent.
  void refreshUI(engine::CustomEvent* event = nullptr);
  // "event_hall_event": reloads the list, except for a page's refused details
  // of an event whose refusal has already reloaded it since the last other
  // change (the reload rebuilds the page, which asks again: a server that
  // keeps refusing would be asked without end under the waiting cover).
  void onEventsChanged(engine::CustomEvent* event);
  // The list rebuild of a "11201" reply.
  void rebuildList(const std::string& reply);

  ListNullTip* getListNullTip() const { return listNullTip_; }

 protected:
  std::vector<Tab> tabs() const override { return {}; }
  Look look() const override;
  bool buildsTabsOnLoad() const override { return false; }
  BaseButton* makeTabButton(const Tab& tab, const Look& dress) override;

 private:
  ListNullTip* listNullTip_ = nullptr;
  // The events whose refused details have reloaded the list.
  std::set<int32_t> refusalReloads_;
  // The names and dots of the tabs being rebuilt, by tab id.
  std::vector<hallevent::ListedEvent> listed_;
};

class HallEventUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// A list row of one event: the same name, dot and time range as a tab, in a
// row of its own layout.
class HallEventCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallEventCell";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventCell.ccbi";

  static HallEventCell* showUI();
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const HallEventUI::HEventInfo& info, bool selected);

  engine::Sprite* getBackground() const { return bgSp_; }
  engine::Sprite* getRedPoint() const { return redPointSp_; }
  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::Label* getTimeLabel() const { return timeLabel_; }

 private:
  engine::Sprite* bgSp_ = nullptr;
  engine::Sprite* redPointSp_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
};

class HallEventCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
