#pragma once
// The battle tab, the permanent centre panel of the hall main view: three
// feature buttons (single-player battles, multiplayer battles, the
// competition), five shortcuts (growth tasks, leaderboards, events,
// technology, competition videos), the player's role figure, the hall
// background animation and the competition's opening-time label. Deep links
// press one of its buttons and hand the rest of the path to the screen that
// opens.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class BaseButton;

class HallBattleUI : public BaseView,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener,
                     public MarkButtonDelegate {
 public:
  static constexpr const char* kClassName = "HallBattleUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleUI/HallBattleUI.ccbi";
  static constexpr const char* kWideLayout = "ccbi/panel/HallBattleUI/HallBattleUI_X.ccbi";
  static constexpr const char* kSheet = "panel/hallBattleUI.plist";
  static constexpr const char* kLeisureNodeName = "guide_hall_leisure_btn";
  static constexpr int kRoleTag = 100;
  static constexpr int kHallAnimationTag = 100;
  static constexpr int kCompetitionOpen = 1011;
  static constexpr int kShortcutCount = 5;
  static constexpr int kFeatureCount = 3;

  HallBattleUI() = default;
  ~HallBattleUI() override = default;

  // Reads the layout (the wide one on wide windows) at the window's size; no view id.
  static HallBattleUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onButtonTouchEvent(engine::Node* button, int controlEvent) override;
  void onEnter() override;
  void onExit() override;
  void onDidEnterForeground() override {}
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  // Acts on the pressed feature tag; the path is not otherwise used.
  void toOpenBattleUI(const std::vector<int>& path, void* data);
  void onShortcutButtonTouchEvent(engine::Node* node);
  void showRoleAnimation(engine::CustomEvent* event);
  void createHallAnimation();
  void createButtonAnimation();

  // The competition's opening times: read from "PhaseWarOpen", and the label
  // and open flag set by the second of the day (the routine is not started).
  void getOpenTimeCfg();
  void countTime(float dt);
  void showBattleOpenTime();

  MarkButton* getFeatureButton(int index) const;
  BaseButton* getShortcutButton(int index) const { return shortcutBtns_[static_cast<size_t>(index)]; }
  int16_t getOpenFlag(int index) const { return openFlags_[static_cast<size_t>(index)]; }
  engine::Node* getShortcutView(int index) const { return shortcutViews_[static_cast<size_t>(index)]; }
  engine::Node* getRoleNode() const { return roleNode_; }
  engine::Label* getOpenTimeLabel() const { return openTimeLabel_; }
  const std::vector<std::pair<int32_t, int32_t>>& getOpenSeconds() const { return openSeconds_; }

 private:
  std::array<engine::Node*, kFeatureCount> featureNodes_{};
  std::array<BaseButton*, kShortcutCount> shortcutBtns_{};
  std::array<engine::Sprite*, kFeatureCount> lockLogos_{};
  engine::Label* openTimeLabel_ = nullptr;
  engine::Node* menuNode_ = nullptr;
  engine::Sprite* bgEffect_ = nullptr;
  engine::Node* roleNode_ = nullptr;
  engine::Node* bgEffectNode_ = nullptr;
  engine::Sprite* effectSprite_ = nullptr;

  int16_t pressedTag_ = 0;
  std::array<int16_t, kFeatureCount> openFlags_{};
  // Not owned: only to forward a deep link to the view a shortcut just opened.
  std::array<engine::Node*, kShortcutCount> shortcutViews_{};
  int32_t roleHead_ = 0;
  bool listening_ = false;
  std::vector<std::pair<std::string, std::string>> openTexts_;
  std::vector<std::pair<int32_t, int32_t>> openSeconds_;
};

class HallBattleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
