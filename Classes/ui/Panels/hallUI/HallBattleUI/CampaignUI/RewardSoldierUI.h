#pragma once
// The unit-reward layer of a chapter map, built in code and hidden while
// idle: it presents, one after another, the unit types of a claimed reward
// box. Each presentation plays the "huode" armature; at its "soldier" frame
// event the unit fades in and the layer becomes closable, and a tap then
// shows the next unit or, after the last, hides the layer.
#include <vector>

#include "engine/scene/Layer.h"

class DragonBonesSprite;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class RewardSoldierUI : public engine::Layer {
 public:
  static constexpr const char* kSkeleton = "panel/CampaignSoldierGetAni/huode_ske.json";
  static constexpr const char* kTexture = "panel/CampaignSoldierGetAni/huode_tex.json";
  static constexpr const char* kAnimation = "huode";

  static RewardSoldierUI* create();
  bool init() override;

  // Shows the first unit of the list and keeps the rest; an empty list shows nothing.
  void showSoldierAni(const std::vector<int>& unitTypes);
  void showSoldierAni(int unitType);
  void onReturnClicked(engine::Object* sender, int controlEvent);

  bool canClose() const { return canClose_; }
  const std::vector<int>& queued() const { return queue_; }
  int shownUnit() const { return shownUnit_; }
  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::ControlButton* getButton() const { return button_; }
  DragonBonesSprite* getArmature() const { return armature_; }

 private:
  void onSoldierFrame();

  DragonBonesSprite* armature_ = nullptr;
  engine::Sprite* unitSprite_ = nullptr;
  engine::Sprite* nameBg_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Label* hintLabel_ = nullptr;
  engine::ControlButton* button_ = nullptr;
  std::vector<int> queue_;
  int shownUnit_ = 0;
  bool canClose_ = false;
  // The looping armature sends "soldier" every loop; the first one of a unit counts.
  bool soldierShown_ = false;
};
