#pragma once
// Items with a checked state for the battle screens. A check box toggles on
// each tap before its callback runs (the engine item's selected flag is the
// checked state); pressing it only shrinks and bounces, the sprites show the
// checked state. A radio is checked by a tap and unchecks every other radio
// among its parent's children; while pressed it shows its selected sprite.
#include "Common/component/MenuItemBase.h"

class MenuItemCheckBox : public MenuItemBase {
 public:
  static MenuItemCheckBox* create(engine::Sprite* normal, engine::Sprite* selected, Callback callback);

  // The normal sprite shows when unchecked, the selected one when checked.
  virtual void setChecked(bool checked);
  bool isChecked() const { return isSelected(); }

  void activate() override;
  void selected() override;
  void unselected() override;

 protected:
  // The tap of the plain item: callback, tap time, sound and flash.
  void tap() { MenuItemBase::activate(); }
};

class MenuItemRadio : public MenuItemCheckBox {
 public:
  static MenuItemRadio* create(engine::Sprite* normal, engine::Sprite* selected, Callback callback);

  void activate() override;
  void selected() override;
  void unselected() override;
};
