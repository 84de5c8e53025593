#pragma once
// A row of the filter drop list, read from "panel/FilterListCell.ccbi": in
// the container (tag 1) a label (tag 1), a radio frame (tag 2), a check mark
// (tag 3) and the row background (tag 4), found by tag.
#include <string>

#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class FilterListCell : public engine::Layer, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "panel/FilterListCell.ccbi";
  enum Tag : int { kContainerTag = 1, kLabelTag = 1, kRadioTag = 2, kCheckTag = 3, kBackgroundTag = 4 };

  static FilterListCell* createCell(const engine::Size& size);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  virtual bool getisMulyt() const { return isMulyt_; }
  virtual void setisMulyt(bool multiple) { isMulyt_ = multiple; }

  void updataCell(const std::string& text);
  void updataSelect(bool chosen, engine::FontDefinition chosenStyle, engine::FontDefinition otherStyle);
  void SetRadioShow(bool show);
  void cutBGWidth(float fraction);
  engine::Size getCellSize() const { return getContentSize(); }

  engine::Label* getLabel() const { return label_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Node* getCheckMark() const;

 private:
  bool isMulyt_ = false;
  engine::Label* label_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
};

class FilterListCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<FilterListCell>(); }
};
