/*
 * Builds the loading screen from its layout and turns the base class's step counter into picture
 * positions. The layout binding fills the two picture pointers, and the bar code checks them for
 * null, so the steps still run when a picture is absent.
 */
#include "guide/TrainingCampLoadingUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

TrainingCampLoadingUI* TrainingCampLoadingUI::showUI() {
  return dynamic_cast<TrainingCampLoadingUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TrainingCampLoadingUI", kLayout, new TrainingCampLoadingUILoader(),
      engine::Director::getInstance()->getWinSize()));
}

bool TrainingCampLoadingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLine", engine::NineSliceSprite, m_progressLine);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressMove", engine::Sprite, m_progressMove);
  return false;
}

float TrainingCampLoadingUI::barTravel() const {
  const engine::Node* parent = m_progressMove != nullptr ? m_progressMove->getParent() : nullptr;
  // Without a parent the step width becomes 0: the bar stands still, but the screen still hides on
  // time.
  return parent != nullptr ? parent->getContentSize().width : 0.0f;
}

void TrainingCampLoadingUI::placeBar() {
  // With a parent 600 wide and 120 steps, a step is 5 points, so step 60 gives 300.
  const float moved = static_cast<float>(loadStep) * loadStepWidth;
  if (m_progressMove != nullptr) m_progressMove->setPositionX(moved);
  if (m_progressLine != nullptr) {
    m_progressLine->setPreferredSize(engine::Size(moved, m_progressLine->getPreferredSize().height));
  }
}
