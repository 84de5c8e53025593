#pragma once
// The quick menu that opens beside a row of a list: a vertical stack of text
// buttons on a framed background with a pointer arrow at the row. It is a
// plain node, a child of the node it belongs to (its parent node), whose
// height bounds it: a menu that would leave the parent at the bottom or the
// top moves in and its arrow moves the other way, so it keeps pointing at
// the row. Choosing an entry calls the owner back once with the entry's id
// and hides the menu; a touch outside the menu hides it and still reaches
// whatever lies below (the menu claims touches without swallowing them).
// Owners create it once and per use remove the entries, push new ones and
// show it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class ControlButton;
class NineSliceSprite;
class Sprite;
class TouchListener;
}  // namespace engine

class FloatMenu : public engine::Node {
 public:
  using MenuCallBack = std::function<void(int)>;
  struct MenuItem {
    int id = 0;
    std::string text;
  };

  static constexpr float kMenuWidth = 335.0f;
  static constexpr float kRowHeight = 77.0f;
  static constexpr float kPadding = 8.0f;
  static constexpr float kButtonX = 15.0f;
  static constexpr float kArrowX = 15.5f;
  static constexpr const char* kSheet = "panel/socialContactUI.plist";
  static constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";

  // A menu attached to `parent` (added as its child), or null.
  static FloatMenu* createMenu(engine::Node* parent, MenuCallBack callback);
  ~FloatMenu() override;

  void onEnter() override;
  virtual engine::Node* getParentNode() const { return parentNode_; }
  virtual void setParentNode(engine::Node* node) { parentNode_ = node; }

  void setMenuCallBack(MenuCallBack callback) { callback_ = std::move(callback); }
  // Appends an entry; the menu is laid out again on its next showing.
  void pushMenu(int id, const std::string& text);
  void removeAllMenus();
  // Shows the menu with its arrow at `point` of `node`'s space (nothing
  // without a node or without entries).
  void showMenu(engine::Node* node, const engine::Vec2& point);
  void hideMenu();

  const std::vector<MenuItem>& getMenus() const { return items_; }
  const std::vector<engine::ControlButton*>& getMenuBtns() const { return buttons_; }
  engine::Sprite* getArrow() const { return arrow_; }
  int getArrowPos() const { return arrowPos_; }
  bool isShown() const;

 private:
  void initUI();
  void updateMenuUI();
  void removeAllMenuBtns();
  engine::ControlButton* createBtn(const std::string& text, int id);
  engine::NineSliceSprite* createBg(const engine::Size& size);
  void onMenuBtnClick(engine::Object* sender, int event);

  engine::Node* parentNode_ = nullptr;
  engine::RefPtr<engine::TouchListener> listener_;
  MenuCallBack callback_;
  int arrowPos_ = 0;
  engine::Sprite* arrow_ = nullptr;
  bool dirty_ = false;
  bool built_ = false;
  std::vector<MenuItem> items_;
  std::vector<engine::ControlButton*> buttons_;
  engine::NineSliceSprite* background_ = nullptr;
};
