#pragma once
// The campaign's opening animation (view 78), built in code: the prologue
// armature over the whole window with its narration. Each completion of the
// armature calls the complete function when one is set; the login flow sets
// it after pushing the view and then starts the tutorial battle. When the
// armature cannot be built there is nothing to wait for: the complete
// function runs once as soon as it is set.
#include <functional>

#include "Common/viewCorrelation/BaseView.h"

class DragonBonesSprite;

class CampaignStartUI : public BaseView {
 public:
  static constexpr int kViewId = 78;
  static constexpr const char* kSkeleton = "panel/CampaignStartAni/dapiantou_ske.json";
  static constexpr const char* kTexture = "panel/CampaignStartAni/dapiantou_tex_%d.json";

  // Makes the view and returns it unpushed.
  static CampaignStartUI* showUI();
  bool init() override;

  void setCompleteFunc(std::function<void()> callback);
  DragonBonesSprite* getArmature() const { return armature_; }

 private:
  std::function<void()> completeFunc_;
  DragonBonesSprite* armature_ = nullptr;
  bool ranWithoutArmature_ = false;
};
