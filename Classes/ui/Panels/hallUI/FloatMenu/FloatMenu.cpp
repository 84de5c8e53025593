/*
 * Keeps a list of entries and turns it into buttons only when the menu is shown. pushMenu and
 * removeAllMenus change items_ and set dirty_; showMenu then has updateMenuUI rebuild the buttons
 * and the height before it works out the position from that height. The background, arrow and
 * touch listener are made on the first onEnter, so code that may run earlier checks them for null.
 * Visibility and the listener's enabled state change together in showMenu and hideMenu.
 */
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"

#include "Common/LabelStyle.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kBackgroundFrame = "friendMenuBg.png";
constexpr const char* kButtonFrame = "friendMenuItemUp.png";
constexpr const char* kButtonDownFrame = "friendMenuDown.png";
constexpr const char* kArrowFrame = "friendMenuArrow.png";
constexpr int kLabelCreateSize = 30;
constexpr int kLabelStyleSize = 28;
const engine::Color3B kLabelColour{197, 204, 222};
// Buttons lie above the background and the arrow.
constexpr int kFirstButtonZ = 5;

// The sheet's frame, or an empty nine-slice while the sheet lacks it.
engine::NineSliceSprite* nineSliceOf(const char* frame) {
  engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrameName(frame);
  return sprite ? sprite : engine::NineSliceSprite::create();
}

// One entry gives 77 + 8 = 85, three give 239.
float menuHeightFor(size_t entries) {
  return FloatMenu::kRowHeight * static_cast<float>(entries) + FloatMenu::kPadding;
}

}  // namespace

// The parent and callback are set before addChild, so they are in place should attaching bring the
// menu on stage at once. With a null parent the menu comes back unattached.
FloatMenu* FloatMenu::createMenu(engine::Node* parent, MenuCallBack callback) {
  auto* menu = engine::createAutoreleased<FloatMenu>();
  if (!menu) return nullptr;
  // Found by this name, as a screen's layout members are (the hall tour's taps).
  menu->setName("FloatMenu");
  menu->setParentNode(parent);
  menu->setMenuCallBack(std::move(callback));
  if (parent) parent->addChild(menu);
  return menu;
}

FloatMenu::~FloatMenu() {
  // The listener's closure holds `this`, so it has to leave the dispatcher before the menu is
  // gone. listener_ is null if the menu never entered the stage.
  if (listener_) engine::TouchDispatcher::getInstance().removeListener(listener_.get());
}

void FloatMenu::onEnter() {
  engine::Node::onEnter();
  // The parts are made once; entering the stage again keeps them.
  if (!built_) initUI();
}

// The sheet is loaded first because the frames below are looked up by name. The closing hideMenu
// means that a menu shown before its first onEnter is hidden again here.
void FloatMenu::initUI() {
  built_ = true;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // If updateMenuUI has already run, it found no background to resize; the content size it left is
  // picked up here.
  background_ = createBg(getContentSize());
  addChild(background_);
  arrow_ = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
  if (!arrow_) arrow_ = engine::Sprite::create();
  // Anchored at the middle of its right edge, so arrowPos_ is the height of the arrow's centre
  // above the menu's bottom.
  arrow_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  arrow_->setPositionX(kArrowX);
  addChild(arrow_);

  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(false);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent*) {
    // In the menu's own space the bounds are 0 to width and 0 to height wherever it stands. Points
    // on the edge count as inside.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    const bool inside = local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
    if (!inside) hideMenu();
    return true;
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  hideMenu();
}

engine::NineSliceSprite* FloatMenu::createBg(const engine::Size& size) {
  engine::NineSliceSprite* background = nineSliceOf(kBackgroundFrame);
  background->setPreferredSize(size);
  background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  return background;
}

// Ids are not checked for duplicates; two entries with the same id look alike to the callback.
void FloatMenu::pushMenu(int id, const std::string& text) {
  items_.push_back({id, text});
  dirty_ = true;
}

// The buttons go at once, not at the next showing, while the content size stays until updateMenuUI
// runs.
void FloatMenu::removeAllMenus() {
  removeAllMenuBtns();
  items_.clear();
  dirty_ = true;
}

// buttons_ holds plain pointers to child nodes, so it is emptied together with their removal and
// keeps none that has left the menu.
void FloatMenu::removeAllMenuBtns() {
  for (engine::ControlButton* button : buttons_) button->removeFromParent();
  buttons_.clear();
}

void FloatMenu::updateMenuUI() {
  removeAllMenuBtns();
  const engine::Size size(kMenuWidth, menuHeightFor(items_.size()));
  setContentSize(size);
  if (background_) background_->setPreferredSize(size);
  for (size_t i = 0; i < items_.size(); ++i) {
    engine::ControlButton* button = createBtn(items_[i].text, items_[i].id);
    // A button that could not be made leaves its row empty; the others keep their places, since
    // the position depends on i alone.
    if (!button) continue;
    // Buttons hang from their top left corner. With two entries the height is 162, the tops are at
    // 162 and 85, and the second row ends at 8, so the padding lies below the last row.
    button->setPosition(engine::Vec2(kButtonX, size.height - kRowHeight * static_cast<float>(i)));
    button->setLocalZOrder(static_cast<int>(i) + kFirstButtonZ);
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onMenuBtnClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  dirty_ = false;
}

engine::ControlButton* FloatMenu::createBtn(const std::string& text, int id) {
  engine::NineSliceSprite* normal = nineSliceOf(kButtonFrame);
  engine::Label* label = engine::Label::createWithSystemFont(text, kFont, kLabelCreateSize);
  if (!label) return nullptr;
  engine::FontDefinition style = createStrokeByArgs(kLabelStyleSize, kLabelColour, false, {0, 0, 0}, false);
  style.alignment = engine::TextHAlignment::Center;
  style.verticalAlignment = engine::TextVAlignment::Center;
  setLabelStyle(label, style, false, {0, 0, 0}, 0);
  engine::ControlButton* button = engine::ControlButton::create(label, normal);
  if (!button) return nullptr;
  button->setBackgroundSpriteForState(nineSliceOf(kButtonDownFrame), engine::Control::kStateHighlighted);
  button->setPreferredSize(engine::Size(kMenuWidth - 2.0f * kButtonX, kRowHeight));
  button->setZoomOnTouchDown(false);
  button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // The tag carries the entry's id to onMenuBtnClick.
  button->setTag(id);
  buttons_.push_back(button);
  addChild(button);
  return button;
}

void FloatMenu::showMenu(engine::Node* node, const engine::Vec2& point) {
  // Returning here leaves a menu that is already open as it was.
  if (!node || items_.empty()) return;
  if (dirty_) updateMenuUI();
  const float height = getContentSize().height;
  const float parentHeight = parentNode_ ? parentNode_->getContentSize().height : 0.0f;
  // Cut to a whole number: a height of 85 gives 42.
  const int half = static_cast<int>(height * 0.5f);
  arrowPos_ = half;

  // The node's origin goes through world space into the parent's space, and `point` is added
  // there, so y compares directly with 0 and parentHeight.
  engine::Vec2 target = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
  if (parentNode_) target = parentNode_->convertToNodeSpace(target);
  float x = target.x + point.x;
  float y = target.y + point.y;

  // With half 42 and y 20, the menu rises by 22 to y 42 and the arrow drops to 20, still at height
  // 20 in the parent. At the top, with a parent 600 high and y 580, y becomes 558 and the arrow
  // 64; the bottom is then at 516, and 516 + 64 is 580 again.
  if (static_cast<float>(half) > y) {
    // It would leave the parent at the bottom: up, the arrow down by as much.
    const int d = static_cast<int>(static_cast<float>(half) - y);
    arrowPos_ -= d;
    y += static_cast<float>(d);
  } else if (parentHeight - static_cast<float>(arrowPos_) < y) {
    // It would leave at the top: down, the arrow up.
    const int d = static_cast<int>(y - (parentHeight - static_cast<float>(arrowPos_)));
    y -= static_cast<float>(d);
    arrowPos_ += d;
  }
  const float arrowHeight = arrow_ ? arrow_->getContentSize().height : 0.0f;
  // Keeps the arrow off the menu's lower corner: an arrow 20 high gives a margin of 13, so a
  // position of 5 becomes 13.
  const int margin = static_cast<int>(3.0f + arrowHeight * 0.5f);
  if (arrowPos_ < margin) arrowPos_ = margin;
  if (static_cast<float>(arrowPos_) > parentHeight - static_cast<float>(margin)) {
    arrowPos_ = static_cast<int>(parentHeight - static_cast<float>(margin));
  }

  // The menu's anchor is its bottom left corner, so half the height is taken off to centre it on
  // y.
  setPosition(engine::Vec2(x, y - static_cast<float>(half)));
  if (arrow_) arrow_->setPositionY(static_cast<float>(arrowPos_));
  setVisible(true);
  if (listener_) listener_->setEnabled(true);
}

void FloatMenu::hideMenu() {
  setVisible(false);
  if (listener_) listener_->setEnabled(false);
}

bool FloatMenu::isShown() const { return isVisible(); }

// The callback runs before hideMenu, so a callback that shows the menu again still ends with it
// hidden, and the menu must outlive the call.
void FloatMenu::onMenuBtnClick(engine::Object* sender, int) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button && callback_) callback_(button->getTag());
  hideMenu();
}
