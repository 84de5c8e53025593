/*
 * Shows a unit's recommendation and story in a popup. Styles and the caption are set once the
 * layout is loaded, but the unit's own texts wait for onDidCreateAtForeground, because showUI can
 * set the unit type only after the view has been made.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierStoryUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::styleLabel;

namespace {
const engine::Color3B kCaptionColour{165, 188, 228};
const engine::Color3B kStoryColour{131, 151, 185};
}  // namespace

// Returns null when the loaded view is of another class. The caller pushes the view.
SoldierStoryUI* SoldierStoryUI::showUI(UnitType unitType) {
  const BaseViewOption option =
      BaseViewOption::Fixed(kViewId, "soldierStoryUI/SoldierStoryUI_title.png", engine::Size(1171.0f, 634.0f), true, true);
  auto* view = dynamic_cast<SoldierStoryUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SoldierStoryUILoader(), option));
  if (view) view->setUnitType(unitType);
  return view;
}

bool SoldierStoryUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_soldierDecTitle", engine::Label, decTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_soldierDec", engine::Label, dec_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_soldierStory", engine::Label, story_);
  return false;
}

void SoldierStoryUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(decTitle_, 30, kCaptionColour);
  if (decTitle_) decTitle_->setString(soldiermaterials::language("SoldiersStoryUI_soldierDec"));
  styleLabel(dec_, 28, kCaptionColour);
  styleLabel(story_, 28, kStoryColour);
}

// The texts are read for the unitType_ held at this moment, so a setUnitType call after it does
// not change what is shown by itself.
void SoldierStoryUI::onDidCreateAtForeground() {
  BaseView::onDidCreateAtForeground();
  LanguageManager* texts = LanguageManager::instance(true);
  if (dec_) dec_->setString(texts->getSoldiersRecommendBySoldiersType(unitType_));
  if (story_) story_->setString(texts->getSoldiersStoryBySoldiersType(unitType_));
}

engine::Node* SoldierStoryUILoader::createNode() const { return engine::createAutoreleased<SoldierStoryUI>(); }
