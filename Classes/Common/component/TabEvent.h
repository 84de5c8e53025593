#pragma once
// The events a tab view hands its pages on every switch: a plain custom
// event with a name and user data, the refresh the tab view makes itself,
// and a path of tab ids for deep links (the id at the cursor is the tab to
// open next). Copies keep their class, so a page that hears an event late (at
// the end of a slide) gets one of the kind that was sent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/CustomEvent.h"

class TabEvent : public engine::CustomEvent {
 public:
  TabEvent(std::string name, void* userData) : engine::CustomEvent(std::move(name), userData) {}
  TabEvent(const TabEvent& other) = default;
  TabEvent& operator=(const TabEvent&) = default;
  ~TabEvent() override = default;
};

class TabEventRefresh : public TabEvent {
 public:
  TabEventRefresh(std::string name, void* userData) : TabEvent(std::move(name), userData) {}
  TabEventRefresh(const TabEventRefresh& other) = default;
};

class TabEventGoTos : public TabEvent {
 public:
  TabEventGoTos(std::string name, void* userData, std::vector<int32_t> tabs)
      : TabEvent(std::move(name), userData), tabs_(std::move(tabs)) {}
  TabEventGoTos(const TabEventGoTos& other) = default;

  // The id at the cursor; -1 when the path is empty or the cursor is past its end.
  int32_t getNowTab() const { return cursor_ < tabs_.size() ? tabs_[cursor_] : -1; }
  void setNextTab() { ++cursor_; }
  const std::vector<int32_t>& getTabs() const { return tabs_; }
  uint32_t getCursor() const { return cursor_; }

 private:
  std::vector<int32_t> tabs_;
  uint32_t cursor_ = 0;
};

// What every page of a tab view is told when it is shown, and when it is
// hidden because another tab was chosen.
class TabViewCenterCellListener {
 public:
  virtual ~TabViewCenterCellListener() = default;
  virtual void onSwitchToMySelf(TabEvent* /*event*/) {}
  virtual void onSwitchToOthSelf(TabEvent* /*event*/) {}
};
