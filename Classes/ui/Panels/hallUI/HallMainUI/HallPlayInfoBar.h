#pragma once
// The bar across the top of the hall main view: the player's head and
// frame, nickname, military rank (badge and name), growth level with its
// experience bar, gold, crystal and diamond with shortcuts to the mall, a
// mail button with its red point, a settings button and the network-quality
// icon. Touching the head opens the player's own card. Layouts embed it as
// the node class "HallPlayInfoBar".
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallMainUI/HallBarParts.h"

namespace engine {
class ControlButton;
class CustomEvent;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class PlayerHeadUI;
class UnitProgressBar;

class HallPlayInfoBar : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallPlayInfoBar";

  // Registers the loader of the node class "HallPlayInfoBar" with the popup stack.
  static void installLoader();
  // The experience that fills the level after `growUpLevel` in the level
  // table: the last level stays full; a table without a row for the target
  // gives the last row's amount, an empty table 1 (the bar never divides by 0).
  static int16_t expLimitFor(int growUpLevel);

  bool init() override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void refresh(engine::CustomEvent* event);
  void netRttRefresh(engine::CustomEvent* event);
  int16_t getExpLimit() const;
  void toTouchButton(engine::Object* sender, int controlEvent);
  void gotoPlayerCardUI(engine::Object* sender, int controlEvent);
  void gotoMailUI();

  UnitProgressBar* getExpBar() const { return expBar_; }
  engine::Sprite* getNetSprite() const { return parts_.netSp; }

 private:
  HallBarParts parts_;
  engine::Node* headInfoNode_ = nullptr;
  PlayerHeadUI* head_ = nullptr;
  engine::ControlButton* headHitArea_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Sprite* medalSp_ = nullptr;
  engine::Label* medalLabel_ = nullptr;
  engine::Label* lvLabel_ = nullptr;
  engine::Node* expBarNode_ = nullptr;
  engine::NineSliceSprite* barBg_ = nullptr;
  UnitProgressBar* expBar_ = nullptr;
};

class HallPlayInfoBarLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
