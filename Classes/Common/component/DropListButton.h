#pragma once
// A drop-down selector read from a layout: it shows the chosen entry's text,
// and a click opens the drop-list tip below it (above it near the bottom of
// the window) with a row per entry. In single choice a pick selects the
// entry, reports it and closes the tip; in multiple choice the rows flip
// their entries and the chosen ids are reported, ascending, when the tip goes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Color3B.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class ControlButtonBase;

class DropListButton : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipDropListButton.ccbi";
  enum TitleAlignment : int { TitleAlignment_Left = 0, TitleAlignment_Centre = 1, TitleAlignment_Right = 2 };

  DropListButton() = default;
  static DropListButton* showUI(const engine::Size& size);
  static DropListButton* showUI(const std::string& layout, const engine::Size& size);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

  virtual std::string getOneSelectCCBIPath() const { return oneSelectPath_; }
  virtual void setOneSelectCCBIPath(std::string path) { oneSelectPath_ = std::move(path); }
  virtual std::string getMoreSelectCCBIPath() const { return moreSelectPath_; }
  virtual void setMoreSelectCCBIPath(std::string path) { moreSelectPath_ = std::move(path); }

  // A known id keeps its text and chosen flag.
  void pushCell(int32_t id, std::string text);
  void removeCell(int32_t id);
  void removeAllCell();

  void select(int32_t id, bool notify);
  void select(const std::vector<int32_t>& ids);
  void unselect(int32_t id);
  void unselect(const std::vector<int32_t>& ids);
  // Clears every chosen flag but that of `id`.
  void exclude(int32_t id);
  std::vector<int32_t> getSelectId() const;

  void setOneSelectCallBack(std::function<void(int32_t)> callback) { oneSelect_ = std::move(callback); }
  void setOneUnSelectCallBack(std::function<void(int32_t)> callback) { oneUnselect_ = std::move(callback); }
  void setSelectBack(std::function<void(std::vector<int32_t>)> callback) { selectBack_ = std::move(callback); }
  void setMoreSelect(bool more) { moreSelect_ = more; }
  bool isMoreSelect() const { return moreSelect_; }
  void setEnabled(bool enabled);
  void setTitleStyle(engine::FontDefinition style, bool shadow, engine::Color3B shadowColour);
  void setTitleHorizontalAlignment(int alignment, float margin);
  void setSelectStateSpritePos(const engine::Vec2& point);

  void refreshByClick(bool open);
  // The drop-list tip went away.
  void tabTipDidRemove();

  engine::Label* getTitleLabel() const { return titleLabel_; }
  ControlButtonBase* getClickButton() const { return clickButton_; }
  const std::map<int32_t, std::string>& getEntries() const { return entries_; }

 private:
  void onClick(engine::Object* sender, int controlEvent);

  engine::NineSliceSprite* normalBg_ = nullptr;
  engine::NineSliceSprite* lightBg_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  engine::Sprite* unSelectSp_ = nullptr;
  engine::Sprite* selectSp_ = nullptr;
  ControlButtonBase* clickButton_ = nullptr;
  std::string oneSelectPath_ = "ccbi/panel/CommonUI/TabTip/TabTipDropListOneCell.ccbi";
  std::string moreSelectPath_ = "ccbi/panel/CommonUI/TabTip/TabTipDropListMoreCell.ccbi";
  bool moreSelect_ = false;
  std::map<int32_t, std::string> entries_;
  std::map<int32_t, bool> selection_;
  std::function<void(int32_t)> oneSelect_;
  std::function<void(int32_t)> oneUnselect_;
  std::function<void(std::vector<int32_t>)> selectBack_;
};

class DropListButtonLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<DropListButton>(); }
};
