#pragma once
// A bar of tab buttons and one page per tab. Each tab is a BaseButton whose
// node tag is the tab's id, with a page factory; a page is built the first
// time its tab is shown, added to the centre node the screen supplies, and
// afterwards only shown and hidden. Tabs are kept in ascending id, so the
// first tab is the smallest id whatever order they were pushed in. In layouts
// 0 and 1 the buttons sit in a TabViewList (a row or a column); in layout 2
// they stay where the screen put them and select their tab themselves.
//
// Pages hear TabViewCenterCellListener's hooks; an animated switch slides
// the new page in from the right in 0.25 s and the old one out to the left,
// and tells the new page 0.5 s later with a copy of the event, kept here
// until then. A tab view that goes away stops its pages' slides first, so no
// completion reaches it afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Common/component/BaseButton.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class TabViewList;

class TabView : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  enum TileLayout : int32_t { TileLayout_Horizontal = 0, TileLayout_Vertical = 1, TileLayout_InPlace = 2 };

  static constexpr float kSlideSeconds = 0.25f;
  // A page slid in is told after its slide and this wait.
  static constexpr float kSlideSettleSeconds = 0.25f;

  using PageFactory = std::function<engine::Node*()>;
  using SwitchCallback = std::function<void(int32_t oldId, int32_t newId)>;

  TabView() = default;
  static TabView* create();
  ~TabView() override;

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The tab view binds no member.
  bool onAssignCCBMemberVariable(engine::Object* /*target*/, const char* /*memberName*/,
                                 engine::Node* /*node*/) override {
    return false;
  }
  // Passes a path of tab ids on to the current page, when it is a screen.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  // Adds a tab; a tab of a known id keeps its earlier button and factory.
  void pushCell(BaseButton* button, PageFactory factory, bool animated = false);
  // Replaces the tab of the button's id (or adds it); the current tab is rebuilt at once.
  void rePushCell(BaseButton* button, PageFactory factory, bool animated = false);
  void removeAllCell();

  // Selects as the player would; an id without a tab falls back to the first tab.
  void selectTab(int32_t id, TabEvent* event = nullptr, bool playSound = false);
  void switchTo(int32_t id, TabEvent* event, bool animated);
  void refreshCurTab(TabEvent* event = nullptr) { selectTab(currentId_, event, false); }
  int16_t getCurrTabSeleteId() const { return static_cast<int16_t>(currentId_); }

  void setCenterNode(engine::Node* node);
  engine::Node* getCenterNode() const { return centerNode_.get(); }
  void setButtonSize(const engine::Size& size, BaseButton::LayoutCallback callback);
  void setButtonLayout(TileLayout layout, const engine::Vec2& offset);
  void setSwitchCallBack(SwitchCallback callback) { switchCallback_ = std::move(callback); }
  void setErrorCallBack(int32_t id, std::function<void()> callback) { errorCallbacks_[id] = std::move(callback); }
  void calculateToShow();

  TabEvent* addDelayTimeCacheInfo(TabEvent* event);
  void removeDelayTimeCacheInfo(TabEvent* event);

  TabViewList* getList() const { return list_; }
  engine::Size getButtonSize() const { return buttonSize_; }
  TileLayout getButtonLayout() const { return layout_; }
  BaseButton* getButton(int32_t id) const;
  // The built page of a tab (null while it is not built).
  engine::Node* getPage(int32_t id) const;
  size_t getPendingEventCount() const { return pendingEvents_.size(); }

 private:
  engine::RefPtr<engine::Node> centerNode_;
  TabViewList* list_ = nullptr;
  engine::Size buttonSize_{259.0f, 100.0f};
  BaseButton::LayoutCallback buttonLayoutCallback_;
  TileLayout layout_ = TileLayout_Vertical;
  engine::Vec2 offset_;
  int32_t currentId_ = -1;
  std::map<int32_t, engine::RefPtr<BaseButton>> buttons_;
  std::map<int32_t, engine::RefPtr<engine::Node>> pages_;
  std::map<int32_t, PageFactory> factories_;
  std::map<int32_t, std::function<void()>> errorCallbacks_;
  SwitchCallback switchCallback_;
  std::vector<std::unique_ptr<TabEvent>> pendingEvents_;
};

class TabViewLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return TabView::create(); }
};
