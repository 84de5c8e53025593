#pragma once
// The list of a battle's players, opened over the battle from a teammate's
// item in the HUD's top-left bar and read from "ccbi/PlayerBattleInfo.ccbi":
// the local player's team in the left column, the local player first, every
// other player in the right column. A snapshot taken when it opens; the
// close button pops it.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class BattleLogic;
class BattlePlayer;
class BattlePlayerInfoCell;
class ControlButtonBase;

class BattlePlayerInfoUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattlePlayerInfoUI";
  static constexpr const char* kLayout = "ccbi/PlayerBattleInfo.ccbi";
  static constexpr int kViewId = 15;
  static constexpr int kHolderTag = 1;
  static constexpr float kRowGap = 30.0f;
  static constexpr float kColumnGap = 10.0f;

  static BattlePlayerInfoUI* create();
  // The screen, not yet shown; null when the layout cannot be read.
  static BattlePlayerInfoUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  virtual BattleLogic* getBattleLogic() const { return battleLogic_; }
  virtual void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }

  // Builds a row for every player of the battle (none for id 0).
  void initUI();
  void updateCell(BattlePlayer* player, BattlePlayerInfoCell* cell);
  // The close button.
  void onControlButtonClicked(engine::Object* sender, int controlEvent);

  engine::ScrollView* getScrollView() const { return scrollView_; }
  ControlButtonBase* getCloseButton() const { return m_pBtnClose; }

 private:
  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the screen
  engine::ScrollView* scrollView_ = nullptr;
  ControlButtonBase* m_pBtnClose = nullptr;
  engine::Sprite* m_titleImg = nullptr;
};

class BattlePlayerInfoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattlePlayerInfoUI::create(); }
};
