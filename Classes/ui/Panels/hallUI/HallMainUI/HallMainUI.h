#pragma once
// The root view of the hall (view 4, the bottom of the popup stack): the
// player-information bar at the top, the battle tab in the centre, four
// bottom buttons opening the unit, backpack, social and mall screens, and a
// chat button beside the two-line chat strip. It also routes requests to open
// a screen on given tabs (`selectMenuWithTabs`), as the bars' currency
// shortcuts and other screens send the player back to the hall.
#include <array>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class BaseButton;
class HallBattleUI;
class HallMiniChatList;
class HallPlayInfoBar;

class HallMainUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 4;
  static constexpr const char* kClassName = "HallMainUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMainUI/HallMainUI.ccbi";
  static constexpr const char* kSoldierButtonName = "guide_hall_soldierUI_btn";
  static constexpr const char* kHiddenButtonName = "hallHiddenButton";
  static constexpr int kBottomCount = 4;
  static constexpr int kHiddenPresses = 15;

  HallMainUI();

  // Reads the layout as view 4 and returns it unpushed.
  static HallMainUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  void onDidEnterForeground() override;

  // The chat button: the chat window, which pushes itself.
  void onBtnClicke(engine::Object* sender, int controlEvent);
  // The hidden developer button.
  void test(engine::Object* sender, int controlEvent);

  HallBattleUI* getBattleTab() const { return battleTab_; }
  BaseButton* getBottomButton(int index) const { return bottomButtons_[static_cast<size_t>(index)]; }
  BaseView* getBottomScreen(int index) const { return bottomScreens_[static_cast<size_t>(index)]; }
  HallMiniChatList* getChatStrip() const { return chatStrip_; }
  HallPlayInfoBar* getPlayInfoBar() const { return playInfoNode_; }
  int getHiddenPresses() const { return hiddenPresses_; }

 private:
  void openBottomScreen(int index);

  engine::Node* centerNode_ = nullptr;
  engine::Node* bottomNode_ = nullptr;
  HallPlayInfoBar* playInfoNode_ = nullptr;
  engine::Sprite* moveLight_ = nullptr;
  engine::ControlButton* chatBtn_ = nullptr;
  engine::Node* chatNode_ = nullptr;
  std::array<BaseButton*, kBottomCount> bottomButtons_{};
  // Not owned: the view each bottom button opened last.
  std::array<BaseView*, kBottomCount> bottomScreens_{};
  HallMiniChatList* chatStrip_ = nullptr;
  HallBattleUI* battleTab_ = nullptr;
  int hiddenPresses_ = 0;
};

class HallMainUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
