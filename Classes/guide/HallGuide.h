#pragma once
// The tutorial of the hall: a dialog box with the player's role figure, an
// arrow that points at named buttons of the hall screens, and the new-unit
// show. Kinds of its steps (column 3): 4 arrow, 6 dialog, 14 new unit,
// 15 the unit-assembly lesson; other kinds only set the mask. The anchors are
// the node names the hall screens give their buttons, sought under the root
// node (the hall scene). The hall's own entry makes none (see
// GuideManage::addHallGuide): one runs when a caller lists it through
// GuideManage::addGuide.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "guide/GuideBase.h"

class ArrowTipUI;
class DialogUI;
class GetSoldierUI;
namespace engine {
class Node;
}

class HallGuide : public GuideBase {
 public:
  static constexpr int kHallGuideScene = 1;
  static constexpr int kDialogZOrder = 90;
  static constexpr int kArrowZOrder = 91;
  static constexpr int kShowZOrder = 92;
  static constexpr int kArrowTag = 3;
  static constexpr int kAnchorButtonTag = 1;
  static constexpr int kDimmingTip = 8;
  static constexpr int kLessonUnit = 22002;
  static constexpr long kHallMainViewId = 4;
  static constexpr long kSoldierInfoViewId = 7;
  static constexpr long kSoldierAssembleViewId = 8;
  static constexpr long kTechnologyViewId = 51;
  static constexpr float kTopBand = 130.0f;

  enum Kind : int {
    Kind_Arrow = 4,
    Kind_Dialog = 6,
    Kind_NewUnit = 14,
    Kind_Assemble = 15,
  };
  enum Click : int {
    Click_None = 1,
    Click_Next = 3,
    Click_PressAnchor = 5,
  };

  HallGuide() { setGuideScene(kHallGuideScene); }

  bool init() override;
  bool checkCondition() override { return GuideBase::checkCondition(); }
  void run(RunType type) override;
  void update(float dt, int arg) override;
  void end() override;
  void finish() override;

  void setRootNode(engine::Node* root) { root_ = root; }
  engine::Node* getRootNode() const { return root_.get(); }
  DialogUI* getDialog() const { return dialog_.get(); }
  ArrowTipUI* getArrow() const { return arrow_.get(); }
  GetSoldierUI* getSoldierShow() const { return soldierShow_.get(); }
  const engine::Vec2& getArrowPosition() const { return arrowPosition_; }

 protected:
  ~HallGuide() override;
  // Presses the button of an anchor, its child with tag 1 (null when it has
  // none). The hall's feature buttons (`MarkButton`) take
  // `MarkButton::toControlButtonEvent(nullptr, touch up inside)`; no other
  // node takes a press.
  virtual void pressAnchorButton(engine::Node* button);

 private:
  void runArrow(RunType type);
  void runDialog();
  void updateArrow();
  void updateAssemble();
  engine::Node* anchor(const std::string& name) const;

  engine::RefPtr<engine::Node> root_;
  engine::Vec2 arrowPosition_;
  engine::RefPtr<DialogUI> dialog_;
  engine::RefPtr<ArrowTipUI> arrow_;
  engine::RefPtr<GetSoldierUI> soldierShow_;
};
