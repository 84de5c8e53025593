/*
 * Plays the hall's tutorial steps, each described by a config row whose param3 names its kind.
 * Running a step shows the dialog, the new unit or the arrow; the per-frame update then watches
 * for the step's end and moves on, except for arrow steps that advance from the arrow's click. The
 * three elements are built once, shared by all steps and attached to the running scene instead of
 * the guide. Ending a step hides the arrow or unit display it used, and finishing the guide takes
 * the mask away.
 */
#include "guide/HallGuide.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/CFGGuide.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/StrUtils.h"
#include "guide/ArrowTipUI.h"
#include "guide/DialogUI.h"
#include "guide/GetSoldierUI.h"
#include "guide/GuideElementBase.h"
#include "guide/GuideManage.h"
#include "info/HaveSoldierInfo.h"
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"

namespace {

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string arrowTip(int number) { return text("GuideArrowTip_" + std::to_string(number)); }

// Gives 0 when there is no popup manager or no open view.
long topViewId() {
  if (!PopUpViewManager::exists()) return 0;
  const BaseView* top = PopUpViewManager::instance(true)->getTopView();
  return top ? top->getViewID() : 0;
}

}  // namespace

HallGuide::~HallGuide() {
  // The elements are children of the scene, so they would stay on screen after the guide is gone.
  // One without a parent has nothing to be removed from.
  for (engine::Node* element : {static_cast<engine::Node*>(dialog_.get()), static_cast<engine::Node*>(arrow_.get()),
                                static_cast<engine::Node*>(soldierShow_.get())}) {
    if (element && element->getParent()) element->removeFromParent();
  }
}

bool HallGuide::init() {
  if (!GuideBase::init()) return false;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  dialog_ = DialogUI::showUI();
  if (dialog_) GuideElementBase::attachTo(dialog_.get(), scene, kDialogZOrder);
  arrow_ = ArrowTipUI::showUI();
  if (arrow_) {
    // Parked off screen and hidden until a step places it.
    arrow_->setPosition(engine::Vec2(-500.0f, -500.0f));
    arrow_->setVisible(false);
    GuideElementBase::attachTo(arrow_.get(), scene, kArrowZOrder);
  }
  soldierShow_ = GetSoldierUI::create();
  if (soldierShow_) {
    soldierShow_->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
    soldierShow_->setVisible(false);
    GuideElementBase::attachTo(soldierShow_.get(), scene, kShowZOrder);
  }
  // The steps use these elements without null checks, so a guide lacking one of them must not run.
  return dialog_ && arrow_ && soldierShow_;
}

// Searches by name below the root at the moment of the call. Null means the node is not there now,
// which the updates also use to tell which panels are open.
engine::Node* HallGuide::anchor(const std::string& name) const {
  return root_ ? seekNodeByName(root_.get(), name) : nullptr;
}

void HallGuide::run(RunType type) {
  GuideBase::run(type);
  const CFGGuide* row = getConfig();
  if (!row) return;
  // Set both ways on every step, since the previous step may have left the mask on.
  if (row->param4 != 0) {
    GuideManage::instance(true)->showMaskLayer();
  } else {
    GuideManage::instance(true)->hideMaskLayer();
  }
  switch (row->param3) {
    case Kind_Dialog:
      // Any other run type does not replay the dialog.
      if (type == RunType_Normal) runDialog();
      break;
    case Kind_NewUnit:
      soldierShow_->setVisible(true);
      soldierShow_->setUnitType(row->param8);
      soldierShow_->playAnimation();
      break;
    case Kind_Arrow:
      if (type == RunType_Normal || type == RunType_RecoverEnd) {
        runArrow(type);
      } else if (row->param12 == Click_Next) {
        // With other run types, a step that only waits for a click on the arrow is passed over.
        nextStep();
      }
      break;
    default:
      break;
  }
}

void HallGuide::runDialog() {
  const CFGGuide* row = getConfig();
  // A text of "3,4" queues the lines GuideDialog_3 and GuideDialog_4 in that order.
  for (const std::string& key : StrUtils::split(row->text10, ",")) {
    // A key the language pack lacks gives no text: it is skipped, so the box
    // never prints an empty text (which has no line to divide its time by).
    const std::string line = text("GuideDialog_" + key);
    if (!line.empty()) dialog_->dialogList.push_back(line);
  }
  dialog_->playEnterAnim(row->param9 != 0);
  dialog_->nextTxt();
}

void HallGuide::runArrow(RunType) {
  const CFGGuide* row = getConfig();
  // With an anchor name this is an offset in the anchor's space, without one the arrow's position
  // itself.
  arrowPosition_ = engine::Vec2(static_cast<float>(row->param6), static_cast<float>(row->param7));
  arrow_->setVisible(true);
  arrow_->setTag(kArrowTag);
  if (row->param9 != 0) {
    arrow_->setTip(arrowTip(row->param9));
    if (row->param9 == kDimmingTip) arrow_->setMask(true);
  } else {
    // The arrow is shared, so the tip of an earlier step has to be cleared.
    arrow_->setTip("");
  }
  const int click = row->param12;
  if (!row->text10.empty()) {
    engine::Node* target = anchor(row->text10);
    // An offset of (0,0) means no offset: the arrow then goes to the node by gotoNodePos. An
    // offset of (30,0) is converted from the anchor's space to world coordinates.
    if (target && (row->param6 != 0 || row->param7 != 0)) {
      arrow_->setPosition(target->convertToWorldSpace(arrowPosition_));
    } else if (target) {
      arrow_->gotoNodePos(target);
    }
    if (click == Click_Next) {
      arrow_->setClickFunc([this] { nextStep(); });
    } else if (click == Click_PressAnchor && target) {
      // The callback keeps the anchor alive until it is replaced, and looks up the button only
      // when clicked.
      const engine::RefPtr<engine::Node> kept(target);
      arrow_->setClickFunc([this, kept] { pressAnchorButton(kept->getChildByTag(kAnchorButtonTag)); });
    } else if (click == Click_None) {
      arrow_->setClickFunc(nullptr);
    }
  } else {
    arrow_->setPosition(arrowPosition_);
    if (click == Click_None) {
      arrow_->setClickFunc(nullptr);
    } else if (click == Click_Next) {
      arrow_->setClickFunc([this] { nextStep(); });
    }
  }
  arrow_->commitSetting();
}

// Acts as if the button had been released inside. The cast turns null or another kind of node into
// no action.
void HallGuide::pressAnchorButton(engine::Node* button) {
  if (auto* mark = dynamic_cast<MarkButton*>(button)) mark->toControlButtonEvent(nullptr, MarkButton::kReleaseInside);
}

void HallGuide::update(float dt, int arg) {
  GuideBase::update(dt, arg);
  const CFGGuide* row = getConfig();
  if (!row) return;
  switch (row->param3) {
    case Kind_Arrow:
      // Only the arrow that presses an anchor is watched here; one with a plain click moves on
      // through its callback.
      if (row->param12 == Click_PressAnchor) updateArrow();
      break;
    case Kind_Dialog:
      if (dialog_->isExit()) nextStep();
      break;
    case Kind_NewUnit:
      if (soldierShow_->getIsEnd()) nextStep();
      break;
    case Kind_Assemble:
      updateAssemble();
      break;
    default:
      break;
  }
}

void HallGuide::updateArrow() {
  if (topViewId() == kHallMainViewId) {
    arrow_->setVisible(true);
  } else {
    dialog_->dialogClear();
    dialog_->nextTxt();
    arrow_->setVisible(false);
  }
  // Has to follow the test above, which may just have shown the arrow.
  if (anchor("guide_hall_prepare_ui")) arrow_->setVisible(false);
  // The step ends when the confirm node appears, not on the click itself.
  if (anchor("guide_hall_confirm")) nextStep();
}

// Leads the player through several views within one step: each frame the top view picks the button
// to point at, so going back to an earlier view moves the arrow back too.
void HallGuide::updateAssemble() {
  struct Pointer {
    long viewId;
    const char* anchorName;
    int tip;  // 0: no text
  };
  static const Pointer kPointers[] = {
      {kHallMainViewId, "guide_hall_soldierUI_btn", 24},
      {kTechnologyViewId, "guide_soldierUI_multi_vehicle_btn", 0},
      {kSoldierInfoViewId, "guide_soldierInfoUI_assemble_1_btn", 25},
      {kSoldierAssembleViewId, "guide_soldierAssembleUI_assemble_1_btn", 26},
  };
  const long top = topViewId();
  const Pointer* pointer = nullptr;
  for (const Pointer& candidate : kPointers) {
    if (candidate.viewId == top) pointer = &candidate;
  }
  engine::Node* target = pointer ? anchor(pointer->anchorName) : nullptr;
  // Covers both a view outside the table and a button that is not there yet.
  if (!target) {
    arrow_->setVisible(false);
  } else {
    arrow_->setVisible(true);
    arrow_->setTip(pointer->tip != 0 ? arrowTip(pointer->tip) : std::string());
    arrow_->gotoNodePos(target);
    arrow_->setClickFunc(nullptr);
    const float window = engine::Director::getInstance()->getWinSize().height;
    // Reads the position gotoNodePos has just set, and hides the arrow when it falls in the band
    // at the window's top.
    if (top == kTechnologyViewId && arrow_->getPositionY() > window - kTopBand) arrow_->setVisible(false);
    if (top == kHallMainViewId) arrow_->commitSetting();
  }
  // Checked whatever view is on top: owning the lesson's unit ends the step.
  if (HaveSoldierInfo::instance(true)->getSoldierItem(kLessonUnit).unitType > 0) nextStep();
}

void HallGuide::end() {
  // The row is read before the base class ends the step, as it tells which element to hide.
  const CFGGuide* row = getConfig();
  const int kind = row ? row->param3 : 0;
  if ((kind == Kind_Arrow || kind == Kind_Assemble) && arrow_) arrow_->setVisible(false);
  if (kind == Kind_NewUnit && soldierShow_) soldierShow_->setVisible(false);
  GuideBase::end();
}

void HallGuide::finish() {
  // Each step sets the mask when it runs; after the last one no further step would hide it.
  GuideManage::instance(true)->hideMaskLayer();
  GuideBase::finish();
}
