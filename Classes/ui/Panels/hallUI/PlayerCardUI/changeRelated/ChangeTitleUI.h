#pragma once
// The title window (view 26, as the card window): a fixed popup that asks
// the game server for the player's titles ("10209" {"T": 0}), adds the empty
// custom slots up to the "PlayerTitleSelf" row's "MaxNum" and offers three
// tabs, the rank titles (category 10), the system titles of category 2 and
// the custom titles (category 0), each a `ChangeTitleChildUI` page over the
// window's records. Until the reply the window's own node stays hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"

class BaseButton;
class TabView;

class ChangeTitleUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 26;
  static constexpr const char* kClassName = "ChangeTitleUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeTitleUI.ccbi";
  static constexpr const char* kTitle = "playCardUI/changeTitleUI_title.png";
  static constexpr const char* kRequest = "10209";
  static constexpr const char* kConfigRow = "PlayerTitleSelf";
  static constexpr int kTabCount = 3;

  static ChangeTitleUI* showUI();
  // The records of a "10209" reply for a player of these military points,
  // then the empty custom slots up to `maxCustom`.
  static std::vector<ChangeTitleChildUI::TitleData> readTitles(const std::string& reply, int maxCustom,
                                                               int militaryPoints);
  // The "PlayerTitleSelf" row's "MaxNum" (0 without one).
  static int readMaxCustom();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  void selectMenuWithTabs(const std::vector<int>&, void*) override {}
  void onGetPlayerTitleInfo(const std::string& reply);
  void getTitleDataByType(int category, std::vector<ChangeTitleChildUI::TitleData*>& out);

  TabView* getTabView() const { return menu_tab; }
  BaseButton* getTabButton(int tab) const;
  ChangeTitleChildUI* getPage(int tab) const;
  const std::vector<ChangeTitleChildUI::TitleData>& getRecords() const { return records_; }

 private:
  engine::Node* content = nullptr;
  TabView* menu_tab = nullptr;
  std::vector<BaseButton*> buttons_;
  uint16_t maxCustom_ = 0;
  std::vector<ChangeTitleChildUI::TitleData> records_;
};

class ChangeTitleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
