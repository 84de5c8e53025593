#pragma once
// A check box drawn in code: a box sprite that switches between two frames and
// a text label styled by the ticked state, side by side (mode 2: label left,
// box right; otherwise box left, label right) with `Gap` points between. The
// width grows with a longer text and never shrinks. Alignment 2 keeps the
// check box on its parent's right edge, 0 and 3 leave it where it is, any
// other value centres it in its parent.
//
// A tap flips the state and the box frame and runs the touch callback; the
// label keeps its style until setSelected restyles it. Its touch listener is
// registered when it is made and removed when it leaves the stage (it does
// not come back).
#include <functional>
#include <string>

#include "engine/label/FontDefinition.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

enum CheckBoxTextHAlignment : int32_t {
  CheckBoxTextHAlignment_None = 0,
  CheckBoxTextHAlignment_Centre = 1,
  CheckBoxTextHAlignment_Right = 2,
  CheckBoxTextHAlignment_Keep = 3,
};

class CheckBox : public engine::Layer {
 public:
  using TouchCallback = std::function<void(engine::Object*)>;
  static constexpr const char* kSheet = "panel/generalPurpose.plist";

  static CheckBox* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

  // Unchanged text without `force` does nothing.
  void setString(const std::string& text, bool force);
  void setSelected(bool ticked);
  void setTouchCallBack(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void setCheckBoxLabelFontDefinition(engine::FontDefinition tickedStyle, engine::FontDefinition untickedStyle);
  // Takes the layout order from the mode, then the text and the layout again.
  void commitSettings();
  void updateLayout();
  void layoutChildren();
  bool isTouchInside(engine::Touch* touch) const;

  virtual int getGap() const { return gap_; }
  virtual void setGap(int gap) { gap_ = gap; }
  virtual int getMode() const { return mode_; }
  virtual void setMode(int mode) { mode_ = mode; }
  virtual const std::string& getString() const { return text_; }
  virtual const std::string& getNormalImg() const { return normalImg_; }
  virtual void setNormalImg(const std::string& frame) { normalImg_ = frame; }
  virtual const std::string& getSelectedImg() const { return selectedImg_; }
  virtual void setSelectedImg(const std::string& frame) { selectedImg_ = frame; }
  virtual bool getIsSelect() const { return isSelect_; }
  virtual CheckBoxTextHAlignment getCheckBoxHAlignment() const { return alignment_; }
  virtual void setCheckBoxHAlignment(CheckBoxTextHAlignment alignment) { alignment_ = alignment; }

  engine::Sprite* getBox() const { return box_; }
  engine::Label* getLabel() const { return label_; }

 private:
  void applyLabelStyle();
  void setBoxFrame();

  int gap_ = 36;
  int mode_ = 2;
  std::string text_;
  std::string normalImg_ = "generalPurpose_checkBoxOff.png";
  std::string selectedImg_ = "generalPurpose_checkBoxOn.png";
  bool isSelect_ = false;
  engine::Sprite* box_ = nullptr;
  engine::Label* label_ = nullptr;
  CheckBoxTextHAlignment alignment_ = CheckBoxTextHAlignment_None;
  engine::Node* leftNode_ = nullptr;
  engine::Node* rightNode_ = nullptr;
  TouchCallback touchCallback_;
  engine::FontDefinition tickedStyle_;
  engine::FontDefinition untickedStyle_;
};
