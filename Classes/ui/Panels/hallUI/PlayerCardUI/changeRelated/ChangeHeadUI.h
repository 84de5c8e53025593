#pragma once
// The change-head window (view 70): a fixed popup that asks the game server
// which heads and head frames the player owns ("10206", "Photo" and "Frame")
// and then offers three tabs, the heads with ids up to 100, the heads from
// 101 on and the head frames, each a `ChangeHeadChildUI` page built on its
// first selection. Until the reply the window's own node stays hidden; only
// the popup around it, with its title and close button, shows.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class BaseButton;
class ChangeHeadChildUI;
class TabView;

class ChangeHeadUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 70;
  static constexpr const char* kClassName = "ChangeHeadUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeHeadUI.ccbi";
  static constexpr const char* kTitle = "playCardUI/changeHeadUI_title.png";
  static constexpr const char* kRequest = "10206";
  static constexpr int kTabCount = 3;

  static ChangeHeadUI* showUI();
  // Appends the owned ids of a "10206" reply's "data" to the lists; false
  // when the text is not a JSON object.
  static bool readOwned(const std::string& reply, std::vector<int32_t>& heads, std::vector<int32_t>& frames);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  void selectMenuWithTabs(const std::vector<int>&, void*) override {}
  void onGetPlayerHeadInfo(const std::string& reply);

  TabView* getTabView() const { return menu_tab; }
  BaseButton* getTabButton(int tab) const;
  // The page of a tab once built (null before).
  ChangeHeadChildUI* getPage(int tab) const;
  const std::vector<int32_t>& getOwnedHeads() const { return ownedHeads_; }
  const std::vector<int32_t>& getOwnedFrames() const { return ownedFrames_; }

 private:
  engine::Node* content = nullptr;
  TabView* menu_tab = nullptr;
  BaseButton* buttons_[kTabCount] = {};
  std::vector<int32_t> ownedHeads_;
  std::vector<int32_t> ownedFrames_;
};

class ChangeHeadUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
