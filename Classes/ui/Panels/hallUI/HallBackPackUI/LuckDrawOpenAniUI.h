#pragma once
// The full-screen overlay that reveals the rewards of an opened box: the box
// opens frame by frame under its light, then one reward rises out of it and
// is shown large before it lands alone in the reward grid, or several rewards
// bounce into their slots one after another and burst open together. A touch
// on the background closes the overlay once the final state is on screen.
//
// The slots of the layout hold ten rewards; a longer list is revealed in
// rounds of at most ten, a background touch after each round starting the
// next. An empty list shows nothing: the overlay is never put on the stack.
//
// Every timeline runs as node actions of the overlay's own nodes, so they
// stop when the overlay leaves the stage with clean-up.
#include <cstdint>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Sprite;
}  // namespace engine

class EffectsLayer;

class LuckDrawOpenAniUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  // One reward to reveal.
  struct LuckDrawItemData {
    int32_t itemId = 0;
    int32_t count = 0;
  };

  static constexpr const char* kClassName = "LuckDrawOpenAniUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/LuckDrawOpenAniUI.ccbi";
  static constexpr int kViewId = 46;
  static constexpr const char* kSheet = "panel/luckDrawAniUI.plist";
  static constexpr const char* kNumberedSheet = "panel/luckDrawAniUI%d.plist";
  static constexpr int kNumberedSheets = 2;
  static constexpr const char* kOneSound = "openBox_one";
  static constexpr const char* kTenSound = "openBox_ten";
  static constexpr const char* kMaskFrame = "BattleLuckDrawUI/BattleLuckDraw_itemMask.png";
  static constexpr int kSlotCount = 10;
  static constexpr int kSlotIconTag = 1;
  static constexpr int kRevealIconTag = 2;
  static constexpr int kMaskTag = 666;
  static constexpr float kRevealIconSize = 200.0f;
  static constexpr float kBounceIconSize = 120.0f;
  static constexpr float kGridIconSize = 160.0f;

  // A new overlay (view 46), not yet on the stack; null when its layout cannot be read.
  static LuckDrawOpenAniUI* showUI();

  ~LuckDrawOpenAniUI() override;

  // Takes the rewards in display order, puts the overlay on the stack and plays.
  void openBoxByData(std::vector<LuckDrawItemData> rewards);
  // Click callback of the background and skip layers.
  void onOpenBoxClicked(engine::Object* sender);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // One reward.
  void playOpenBoxAni();
  void playBoxLightAni();
  void showNextItemAni();
  void showItemEffect();
  void hideItemAni();
  // Several rewards.
  void playMultipleOpenBoxAni();
  void playBoxExposureAni();
  void showSingleItem();
  void itemsRuptureEffects();
  // Both.
  void playCloseBoxAni();
  void showAllItems();
  // A holder node with the reward's icon cell (no name) of `size` × `size`.
  static engine::Node* createItemByIdAndNum(int32_t itemId, int32_t count, float size);

  bool isBusy() const { return busy_; }
  bool isCloseAllowed() const { return closeAllowed_; }
  uint32_t getRevealIndex() const { return revealIndex_; }
  const std::vector<LuckDrawItemData>& getRewards() const { return rewards_; }
  engine::Sprite* getBoxSprite() const { return boxSprite_; }
  EffectsLayer* getBgLayer() const { return bgBtn_; }
  EffectsLayer* getSkipLayer() const { return skipBtn_; }
  engine::Node* getItemListNode() const { return itemListNode_; }
  engine::Node* getSingleReveal() const { return singleReveal_; }
  engine::Sprite* getLightSprite() const { return lightSprite_; }

 private:
  // The rewards of the round on screen: from roundStart_, at most ten.
  uint32_t roundCount() const;
  void startRound();
  engine::Node* slot(int k) const;
  const LuckDrawItemData& roundEntry(uint32_t k) const { return rewards_[roundStart_ + k - 1]; }

  engine::Sprite* boxSprite_ = nullptr;
  EffectsLayer* bgBtn_ = nullptr;
  engine::Node* itemListNode_ = nullptr;
  EffectsLayer* skipBtn_ = nullptr;
  engine::Sprite* lightSprite_ = nullptr;
  engine::Node* singleReveal_ = nullptr;
  std::vector<LuckDrawItemData> rewards_;
  bool busy_ = false;
  bool closeAllowed_ = false;
  uint32_t revealIndex_ = 0;
  int32_t bounceCounter_ = 0;
  uint32_t roundStart_ = 0;
  engine::Vec2 listOrigin_;
};

class LuckDrawOpenAniUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
