#include "Common/component/MenuItemCheckBox.h"

#include "engine/sprite/Sprite.h"

namespace {

void showSprites(MenuItemBase* item, bool selectedShown) {
  if (item->getNormal() != nullptr) item->getNormal()->setVisible(!selectedShown);
  if (item->getSelected() != nullptr) item->getSelected()->setVisible(selectedShown);
}

}  // namespace

MenuItemCheckBox* MenuItemCheckBox::create(engine::Sprite* normal, engine::Sprite* selected, Callback callback) {
  return createItem<MenuItemCheckBox>(normal, selected, std::move(callback));
}

void MenuItemCheckBox::setChecked(bool checked) {
  selected_ = checked;
  showSprites(this, checked);
}

void MenuItemCheckBox::activate() {
  engine::RefPtr<MenuItemCheckBox> keep(this);
  setChecked(!isChecked());
  tap();
}

// A press keeps the checked state and its sprites.
void MenuItemCheckBox::selected() { shrink(); }

void MenuItemCheckBox::unselected() { bounce(); }

MenuItemRadio* MenuItemRadio::create(engine::Sprite* normal, engine::Sprite* selected, Callback callback) {
  return createItem<MenuItemRadio>(normal, selected, std::move(callback));
}

void MenuItemRadio::activate() {
  engine::RefPtr<MenuItemRadio> keep(this);
  setChecked(true);
  if (engine::Node* parent = getParent()) {
    for (engine::Node* sibling : parent->getChildren()) {
      auto* radio = dynamic_cast<MenuItemRadio*>(sibling);
      if (radio != nullptr && radio != this) radio->setChecked(false);
    }
  }
  tap();
}

void MenuItemRadio::selected() {
  showSprites(this, true);
  shrink();
}

// A press that does not end in a tap leaves a checked radio showing its
// normal sprite until it is checked again.
void MenuItemRadio::unselected() {
  showSprites(this, false);
  bounce();
}
