/*
 * Plays an armature with a narration and passes control on through a callback at the end of each
 * loop. The listener is registered in init, before a callback exists, and looks the callback up
 * when it fires, so the callback can be set later or replaced.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStartUI.h"

#include "Common/component/DragonBonesSprite.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "network/SoundManager.h"

CampaignStartUI* CampaignStartUI::showUI() {
  auto* view = engine::createAutoreleased<CampaignStartUI>();
  if (view) view->applyOption(BaseViewOption::FullScreen(kViewId));
  return view;
}

bool CampaignStartUI::init() {
  if (!BaseView::init()) return false;
  armature_ = DragonBonesSprite::create(kSkeleton, kTexture, "MovieClip", "dapiantou", "piantou");
  if (armature_) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    armature_->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    armature_->setScale(1.0f);
    addChild(armature_);
    if (engine::ArmatureDisplay* display = armature_->getArmatureDisplay()) {
      // The prologue loops, so each end of a loop is its completion.
      display->addEventListener(engine::ArmatureDisplay::kLoopComplete, [this](const engine::ArmatureEvent&) {
        if (completeFunc_) completeFunc_();
      });
    }
  }
  SoundManager::instance(true)->playSystemSound("titleAnimationNarration", static_cast<SoundType>(6), 0, false);
  return true;
}

void CampaignStartUI::setCompleteFunc(std::function<void()> callback) {
  completeFunc_ = std::move(callback);
  // Without the armature no completion comes: the flow goes on at once, once.
  if (!armature_ && completeFunc_ && !ranWithoutArmature_) {
    // The flag is raised before the call, so a callback that sets another complete function from
    // inside itself does not start a second immediate run.
    ranWithoutArmature_ = true;
    completeFunc_();
  }
}
